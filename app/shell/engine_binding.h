// The program's way into the engine: the library is loaded by absolute path
// from the executable's folder (never from the data folder, the current
// directory or the library search path), and each export is bound by name on
// its first call. A missing library or export makes that call answer 0, an
// empty text or nothing, so the version check sees 0 and no call ever goes
// through a null pointer.
//
// Texts cross as Windows-1252 (one character, one byte); engine texts are
// copied at once. File paths cross in the file system's own bytes.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

#include "quandrelix.h"
#include "shell/display_options.h"
#include "shell/engine_exports.h"

namespace qx::app {

enum class EngineExport : int {
#define QX_ENUM_ENTRY(name) name,
    QX_ENGINE_EXPORTS(QX_ENUM_ENTRY)
#undef QX_ENUM_ENTRY
        Count
};

inline constexpr int kEngineExportCount = static_cast<int>(EngineExport::Count);
inline constexpr int32_t kRequiredEngineVersion = QX_INTERFACE_VERSION;

class EngineBinding {
public:
    static constexpr char kLibraryFileName[] = "libquandrelix.so";

    // Loads from the executable's folder (QCoreApplication::applicationDirPath()).
    EngineBinding();
    // Loads from `folder`; tests use it.
    explicit EngineBinding(QString folder);
    ~EngineBinding();
    EngineBinding(const EngineBinding&) = delete;
    EngineBinding& operator=(const EngineBinding&) = delete;

    QString libraryPath() const;
    // Loads the library when not yet tried; false when it cannot be loaded.
    bool load();
    const QString& loadError() const { return loadError_; }
    bool hasExport(EngineExport which);
    static const char* exportName(EngineExport which);

    // The engine's text as a program string: the engine measures and copies
    // it (DLL_FC_CStrLen, DLL_FC_CStr2VBStr); the engine keeps ownership.
    QString DllStrToVB(const char* text);

    // Lifecycle and setup
    int32_t Version();
    QString Init(const QString& storeFile);
    void Term();
    QString SetCbFn(RecordChangedCallback changed, EvalErrorCallback error);
    void Locale_Set(QChar decimalPoint, QChar listSeparator, QChar statementSeparator);
    QChar GetDPChar();
    QChar GetListSepChar();

    // Evaluation
    int32_t FunctionStartTest(StartTestResultCallback callback, const QString& text, const QString& text2,
                              int decimalPlaces, int angleUnit, int displayFormat);
    double EquationProcess(const QString& text, int angleUnit);
    bool IsNumber(const QString& text);
    QString GetSpecialCharNth(int n);

    // Records and collection; "error text" results are empty on success.
    QString NewRec(const QString& name, const QString& formula, const QString& description, int decimalPlaces,
                   int kind, int angleUnit, int displayFormat);
    QString UpdRec(const QString& name, const QString& formula, const QString& description, int decimalPlaces,
                   int kind, int angleUnit, int displayFormat);
    QString Rename(const QString& oldName, const QString& newName);
    QString Remove(const QString& name);
    QString SaveAs(bool clearAll, const QString& file);
    QString GetFormula(const QString& name);
    QString UDFDescription(const QString& name);
    struct RecordDisplay {
        QString value;
        QString description;
        DisplayOptions options{0, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL};  // all 0 until the engine answers
        int16_t kind = 0, dependantCount = 0, status = 0;
    };
    RecordDisplay GetDisplayValue(const QString& name);
    int16_t AttachCnt(const QString& name);
    QString AttachNth(const QString& name, int n, int16_t* useCount = nullptr);
    QString BISAFuncGetType(const QString& name);
    int32_t BISAFuncTypeCnt(int kind, const QString& group);
    QString BISAFuncTypeNth(int kind, const QString& group, int n);

    // Name checks, token scan and tool tips
    QString ChkNameValid(const QString& name);
    QString ChkNameExist(const QString& name);
    int16_t ParseFunctionStr(TokenCallback callback, const QString& text);
    QString ToolTip(const QString& text, int position, int selectionLength, QString* description, int16_t* kind);
    QString GetNearestFunctionName(const QString& text, int caret, int16_t* kind);
    QString GetEnclosingFunctionName(const QString& text, int caret, int16_t* kind);
    bool IsToken(QChar character);
    int32_t FindToken(const QString& text, int length);
    int32_t GetFunctionParamOptCnt(int kind, const QString& name);
    QString GetFunctionParamOptNth(int kind, const QString& name, int n, QString* alias = nullptr);

    // Strings and checksum
    int32_t CStrLen(const char* text);
    int32_t CStr2VBStr(char* destination, const char* source);
    uint32_t CRC32(const QString& text);

    // History (n = 1 is the newest entry)
    int32_t Hist_Init(const QString& file, int maxCount);
    void Hist_Term();
    QString Hist_SaveAs(const QString& file);
    int16_t Hist_GetCnt();
    QString Hist_GetNthFormula(int n);
    QString Hist_GetNth(int n, int16_t* decimalPlaces, int16_t* angleUnit, int16_t* displayFormat);
    int32_t Hist_Push(const QString& text, int decimalPlaces, int angleUnit, int displayFormat);
    QString Hist_NthPush(int n, const QString& text, int16_t* decimalPlaces, int16_t* angleUnit,
                         int16_t* displayFormat);
    int16_t Hist_NthDel(int n);
    int16_t Hist_Del(const QString& text);
    QString Hist_Rotate(int direction, const QString& text, int16_t* decimalPlaces, int16_t* angleUnit,
                        int16_t* displayFormat);

    // Built-in function and conversion tables
    QString BISAGetFnTypeNth(int n);
    QString BISAFuncChkExist(const QString& name);
    QString BISAFuncFnArgs(const QString& name);
    int16_t BISAFuncPCount(const QString& name);
    QString BISAFuncDesc(const QString& name);
    QString BISAConvUnitsDesc(const QString& tableName);

    // Currencies
    int32_t FxCount();
    QString FxNth(int n);
    QString FxCC(const QString& code);
    QString FxEMDate(const QString& code);
    QString FxEMValue(const QString& code);
    // The rates the engine takes from a comma-separated rate file's bytes.
    int32_t FxRateFileCount(const QByteArray& fileBytes);

    // Display formatting
    int16_t WordDisplayOptions(bool capitalize, bool commaSeparate);

    // Plot values and tangent
    int16_t FunctionPlotValues(PlotPointCallback callback, const QString& formula1, const QString& formula2,
                               const QString& variableName, double from, double to, double step, int angleUnit);
    double CalcTangentAtPoint(const QString& formula1, const QString& formula2, const QString& variableName,
                              double p1, double p2, double position, double left, double right, int angleUnit);

    // Editor text and selection mapping
    int32_t RTB_Xfer_Text(const QString& boxText, QString* out, int32_t* selStart, int32_t* selLength);
    int32_t Text_Xfer_RTB(QString* out, const QString& text, int32_t* selStart, int32_t* selLength);
    int32_t RTB_Mark_Text(const QString& boxText, const QString& text, int32_t* selStart, int32_t* selLength);
    int32_t Text_Mark_RTB(const QString& boxText, const QString& text, int32_t* selStart, int32_t* selLength);

private:
    enum class Slot : uint8_t { Unresolved, Bound, Missing };
    // The answer of an export that answers nothing.
    struct NoAnswer {};

    // The bound address of an export, or nullptr.
    void* resolve(EngineExport which);

    // Every export is called here: `Export` names it (the program never
    // links the engine, so the name is only read at compile time), the
    // arguments cross as the engine takes them, and the answer comes back in
    // the program's type; `fallback` when the library or the export is missing.
    template <auto Export, typename Answer, typename... Args>
    Answer call(Answer fallback, const Args&... args);

    QString folder_;
    bool folderFromApplication_ = false;
    bool loadTried_ = false;
    void* handle_ = nullptr;
    QString loadError_;
    std::array<void*, kEngineExportCount> addresses_{};
    std::array<Slot, kEngineExportCount> slots_{};
};

// A text for the engine: Windows-1252 bytes, alive for the call.
QByteArray toEngine(const QString& text);
// A text from the engine (callbacks): copied at once.
QString fromEngine(const char* text);

}  // namespace qx::app
