/*
 * Loads the engine's shared library once from an absolute path and resolves each export by name on
 * first use, caching the address or its absence. Every typed method goes through call, which
 * converts the arguments and the answer and returns the caller's fallback when the library or the
 * export is missing. Texts cross as Windows-1252, file paths in file-system bytes, characters as
 * one byte and Booleans as -1 or 0. Returned C strings are copied with the engine's own CStrLen
 * and CStr2VBStr. Out-parameters go to locals and are copied to the caller's pointers only when
 * those are given.
 */
#include "shell/engine_binding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

#include <type_traits>

#include "platform/cp1252.h"

namespace qx::app {

namespace {

// Built from the same export list as EngineExport, so each enum value indexes its own name.
constexpr std::array<const char*, kEngineExportCount> kExportNames = {
#define QX_NAME_ENTRY(name) #name,
    QX_ENGINE_EXPORTS(QX_NAME_ENTRY)
#undef QX_NAME_ENTRY
};

// Uses Qt's file-name encoding rather than Windows-1252.
QByteArray enginePath(const QString& path) { return QFile::encodeName(path); }

// The engine's Booleans: -1 for true.
int32_t engineBool(bool value) { return value ? -1 : 0; }

// The byte is read as unsigned, so codes 128 to 255 come out positive.
int32_t engineChar(QChar c) {
    const QByteArray b = cp1252::encode(QStringView(&c, 1));
    return static_cast<unsigned char>(b.at(0));
}

// Only the low byte counts: an int16_t of -1 gives byte 0xFF.
QChar charFromEngine(int16_t code) {
    const char byte = static_cast<char>(code & 0xFF);
    return cp1252::decode(QByteArrayView(&byte, 1)).at(0);
}

// The mapping exports write a text that may grow by two characters for each
// statement separator, plus the terminator.
QByteArray mappingBuffer(const QByteArray& input) { return QByteArray(input.size() * 3 + 1, '\0'); }

// Stops at the first NUL, so the zero-filled tail of a mapping buffer is ignored.
QString untilNul(const QByteArray& buffer) { return cp1252::decodeText(buffer.constData()); }

// Which slot of the table an export's name stands for.
template <auto Export>
struct ExportOf;
// Maps an export's function pointer to its table slot at compile time; an export not in the list
// has no specialization, so call cannot be built for it.
#define QX_EXPORT_OF(name) \
    template <> \
    struct ExportOf<&::name> { \
        static constexpr EngineExport which = EngineExport::name; \
    };
QX_ENGINE_EXPORTS(QX_EXPORT_OF)
#undef QX_EXPORT_OF

// A text for the engine, alive until the export has returned.
struct EngineText {
    // Owns the converted bytes. As a temporary in the call's full expression, it lives until the
    // export returns.
    QByteArray bytes;
    operator const char*() const { return bytes.constData(); }
};

// A file path crosses in the file system's own bytes, not as Windows-1252.
struct FilePath {
    // Holds only a reference, so it is valid only inside the expression that builds it.
    const QString& path;
};

// Each argument as the export takes it: texts as Windows-1252 bytes,
// characters as their one byte, Booleans as the engine's -1 or 0; numbers,
// buffers and callbacks as they are.
EngineText engineArg(const QString& text) { return {cp1252::encode(text)}; }
// Chosen by overload resolution over the generic template, so a path never goes through the
// Windows-1252 conversion.
EngineText engineArg(FilePath file) { return {enginePath(file.path)}; }
// A file's bytes cross as they are.
EngineText engineArg(const QByteArray& bytes) { return {bytes}; }
int32_t engineArg(QChar c) { return engineChar(c); }
int32_t engineArg(bool value) { return engineBool(value); }
// Numbers, pointers, buffers and callbacks pass as they are; the export's parameter types apply
// any conversion at the call.
template <typename T>
const T& engineArg(const T& value) {
    return value;
}

}  // namespace

template <auto Export, typename Answer, typename... Args>
Answer EngineBinding::call(Answer fallback, const Args&... args) {
    using Fn = decltype(Export);
    // The table's address is cast to the export's declared type, so the signature comes from the
    // engine's header.
    const auto bound = reinterpret_cast<Fn>(resolve(ExportOf<Export>::which));
    if (bound == nullptr) return fallback;
    using Raw = std::invoke_result_t<Fn, decltype(engineArg(args))...>;
    if constexpr (std::is_void_v<Raw>) {
        bound(engineArg(args)...);
        // Void exports give back the fallback, a NoAnswer for the methods that return nothing.
        return fallback;
    } else if constexpr (std::is_same_v<Raw, const char*>) {
        // Every C-string answer is copied at once through DllStrToVB, which makes two more engine
        // calls.
        return DllStrToVB(bound(engineArg(args)...));
    } else if constexpr (std::is_same_v<Answer, QChar>) {
        // The character test comes first, so a QChar answer is decoded as one byte.
        return charFromEngine(bound(engineArg(args)...));
    } else if constexpr (std::is_same_v<Answer, bool>) {
        // Any non-zero value is true, so the engine's -1 reads as true.
        return bound(engineArg(args)...) != 0;
    } else {
        return static_cast<Answer>(bound(engineArg(args)...));
    }
}

QByteArray toEngine(const QString& text) { return cp1252::encode(text); }

QString fromEngine(const char* text) { return cp1252::decodeText(text); }

// The folder is read from the application at load time, not at construction.
EngineBinding::EngineBinding() : folderFromApplication_(true) {}

EngineBinding::EngineBinding(QString folder) : folder_(std::move(folder)) {}

// Closed only if dlopen succeeded.
EngineBinding::~EngineBinding() {
    if (handle_ != nullptr) dlclose(handle_);
}

QString EngineBinding::libraryPath() const {
    const QString folder = folderFromApplication_ ? QCoreApplication::applicationDirPath() : folder_;
    return QDir(folder).absoluteFilePath(QString::fromLatin1(kLibraryFileName));
}

// Tried only once: later calls return the first result, so a library that appears afterwards is
// not picked up, and loadError_ keeps the reason.
bool EngineBinding::load() {
    if (loadTried_) return handle_ != nullptr;
    loadTried_ = true;
    const QString path = libraryPath();
    // Only an absolute path: dlopen must not search anywhere else.
    if (!QDir::isAbsolutePath(path) || !QFileInfo(path).isFile()) {
        loadError_ = QStringLiteral("%1 not found").arg(path);
        return false;
    }
    // Clears any earlier error, so the one read after dlopen belongs to this load.
    dlerror();
    // RTLD_NOW makes an unresolved dependency fail here rather than at a later call; RTLD_LOCAL
    // keeps the engine's symbols out of the global scope.
    handle_ = dlopen(enginePath(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        loadError_ = why != nullptr ? QString::fromLocal8Bit(why) : QStringLiteral("cannot load %1").arg(path);
        return false;
    }
    return true;
}

const char* EngineBinding::exportName(EngineExport which) { return kExportNames[static_cast<std::size_t>(which)]; }

// Each slot is resolved once. A missing export is cached as Missing with a null address, so dlsym
// is not repeated for it.
void* EngineBinding::resolve(EngineExport which) {
    const auto i = static_cast<std::size_t>(which);
    if (i >= slots_.size()) return nullptr;
    if (slots_[i] == Slot::Unresolved) {
        // If the library did not load, every export becomes Missing.
        void* address = load() ? dlsym(handle_, kExportNames[i]) : nullptr;
        addresses_[i] = address;
        slots_[i] = address != nullptr ? Slot::Bound : Slot::Missing;
    }
    return addresses_[i];
}

bool EngineBinding::hasExport(EngineExport which) { return resolve(which) != nullptr; }

// With the CStrLen export missing, the length is the fallback 0, which yields an empty text. The
// engine copies into a buffer pre-filled with n spaces, and the result is decoded as Windows-1252.
QString EngineBinding::DllStrToVB(const char* text) {
    const int32_t n = CStrLen(text);
    if (n <= 0) return {};
    QByteArray buffer(n, ' ');
    CStr2VBStr(buffer.data(), text);
    return cp1252::decode(buffer);
}

// ---- Lifecycle and setup

int32_t EngineBinding::Version() { return call<&DLL_FC_Version>(int32_t{0}); }

// The store file crosses in file-system bytes.
QString EngineBinding::Init(const QString& storeFile) { return call<&DLL_FC_Init>(QString(), FilePath{storeFile}); }

void EngineBinding::Term() { call<&DLL_FC_Term>(NoAnswer{}); }

QString EngineBinding::SetCbFn(RecordChangedCallback changed, EvalErrorCallback error) {
    return call<&DLL_FC_SetCbFn>(QString(), changed, error);
}

// Each separator crosses as its one Windows-1252 byte.
void EngineBinding::Locale_Set(QChar decimalPoint, QChar listSeparator, QChar statementSeparator) {
    call<&DLL_FC_Locale_Set>(NoAnswer{}, decimalPoint, listSeparator, statementSeparator);
}

// A null QChar when the export is missing.
QChar EngineBinding::GetDPChar() { return call<&DLL_FC_GetDPChar>(QChar()); }

QChar EngineBinding::GetListSepChar() { return call<&DLL_FC_GetListSepChar>(QChar()); }

// ---- Evaluation

int32_t EngineBinding::FunctionStartTest(StartTestResultCallback callback, const QString& text, const QString& text2,
                                         int decimalPlaces, int angleUnit, int displayFormat) {
    return call<&DLL_FC_FunctionStartTest>(int32_t{0}, callback, text, text2, decimalPlaces, angleUnit,
                                           displayFormat);
}

double EngineBinding::EquationProcess(const QString& text, int angleUnit) {
    return call<&DLL_FC_EquationProcess>(0.0, text, angleUnit);
}

// False whenever the engine or the export is missing.
bool EngineBinding::IsNumber(const QString& text) { return call<&DLL_FC_IsNumber>(false, text); }

QString EngineBinding::GetSpecialCharNth(int n) { return call<&DLL_FC_GetSpecialCharNth>(QString(), n); }

// ---- Records and collection

QString EngineBinding::NewRec(const QString& name, const QString& formula, const QString& description,
                              int decimalPlaces, int kind, int angleUnit, int displayFormat) {
    return call<&DLL_FC_NewRec>(QString(), name, formula, description, decimalPlaces, kind, angleUnit,
                                displayFormat);
}

QString EngineBinding::UpdRec(const QString& name, const QString& formula, const QString& description,
                              int decimalPlaces, int kind, int angleUnit, int displayFormat) {
    return call<&DLL_FC_UpdRec>(QString(), name, formula, description, decimalPlaces, kind, angleUnit,
                                displayFormat);
}

QString EngineBinding::Rename(const QString& oldName, const QString& newName) {
    return call<&DLL_FC_Rename>(QString(), oldName, newName);
}

QString EngineBinding::Remove(const QString& name) { return call<&DLL_FC_Remove>(QString(), name); }

QString EngineBinding::SaveAs(bool clearAll, const QString& file) {
    return call<&DLL_FC_SaveAs>(QString(), clearAll, FilePath{file});
}

QString EngineBinding::GetFormula(const QString& name) { return call<&DLL_FC_GetFormula>(QString(), name); }

QString EngineBinding::UDFDescription(const QString& name) { return call<&DLL_FC_UDFDescription>(QString(), name); }

EngineBinding::RecordDisplay EngineBinding::GetDisplayValue(const QString& name) {
    RecordDisplay d;
    const char* description = nullptr;
    // The RecordDisplay fields are passed as out-pointers directly; with the export missing they
    // keep their defaults and the value is empty.
    d.value = call<&DLL_FC_GetDisplayValue>(QString(), name, &description, &d.options.decimalPlaces, &d.kind,
                                            &d.options.angleUnit, &d.options.displayFormat, &d.dependantCount,
                                            &d.status);
    // The engine's description pointer is copied at once into a QString.
    d.description = DllStrToVB(description);
    return d;
}

int16_t EngineBinding::AttachCnt(const QString& name) { return call<&DLL_FC_AttachCnt>(int16_t{0}, name); }

QString EngineBinding::AttachNth(const QString& name, int n, int16_t* useCount) {
    int16_t count = 0;
    // The count goes to a local, so useCount may be null.
    const QString text = call<&DLL_FC_AttachNth>(QString(), name, n, &count);
    if (useCount) *useCount = count;
    return text;
}

QString EngineBinding::BISAFuncGetType(const QString& name) { return call<&DLL_FC_BISAFuncGetType>(QString(), name); }

int32_t EngineBinding::BISAFuncTypeCnt(int kind, const QString& group) {
    return call<&DLL_FC_BISAFuncTypeCnt>(int32_t{0}, kind, group);
}

QString EngineBinding::BISAFuncTypeNth(int kind, const QString& group, int n) {
    return call<&DLL_FC_BISAFuncTypeNth>(QString(), kind, group, n);
}

// ---- Name checks, token scan and tool tips

QString EngineBinding::ChkNameValid(const QString& name) { return call<&DLL_FC_ChkNameValid>(QString(), name); }

QString EngineBinding::ChkNameExist(const QString& name) { return call<&DLL_FC_ChkNameExist>(QString(), name); }

int16_t EngineBinding::ParseFunctionStr(TokenCallback callback, const QString& text) {
    return call<&DLL_FC_ParseFunctionStr>(int16_t{0}, callback, text);
}

QString EngineBinding::ToolTip(const QString& text, int position, int selectionLength, QString* description,
                               int16_t* kind) {
    const char* desc = nullptr;
    int16_t k = 0;
    // Both out-values are filled only for the pointers that are given.
    const QString name = call<&DLL_FC_ToolTip>(QString(), text, position, selectionLength, &desc, &k);
    if (description) *description = DllStrToVB(desc);
    if (kind) *kind = k;
    return name;
}

QString EngineBinding::GetNearestFunctionName(const QString& text, int caret, int16_t* kind) {
    int16_t k = 0;
    const QString name = call<&DLL_FC_GetNearestFunctionName>(QString(), text, caret, &k);
    if (kind) *kind = k;
    return name;
}

QString EngineBinding::GetEnclosingFunctionName(const QString& text, int caret, int16_t* kind) {
    int16_t k = 0;
    const QString name = call<&DLL_FC_GetEnclosingFunctionName>(QString(), text, caret, &k);
    if (kind) *kind = k;
    return name;
}

// The character crosses as one byte, as in Locale_Set.
bool EngineBinding::IsToken(QChar character) { return call<&DLL_FC_IsToken>(false, character); }

int32_t EngineBinding::FindToken(const QString& text, int length) {
    return call<&DLL_FC_FindToken>(int32_t{0}, text, length);
}

int32_t EngineBinding::GetFunctionParamOptCnt(int kind, const QString& name) {
    return call<&DLL_FC_GetFunctionParamOptCnt>(int32_t{0}, kind, name);
}

QString EngineBinding::GetFunctionParamOptNth(int kind, const QString& name, int n, QString* alias) {
    const char* a = nullptr;
    // The alias pointer is copied at once, and only when the caller asked for it.
    const QString text = call<&DLL_FC_GetFunctionParamOptNth>(QString(), kind, name, n, &a);
    if (alias) *alias = DllStrToVB(a);
    return text;
}

// ---- Strings and checksum

int32_t EngineBinding::CStrLen(const char* text) { return call<&DLL_FC_CStrLen>(int32_t{0}, text); }

int32_t EngineBinding::CStr2VBStr(char* destination, const char* source) {
    return call<&DLL_FC_CStr2VBStr>(int32_t{0}, destination, source);
}

// The checksum is taken over the text's Windows-1252 bytes.
uint32_t EngineBinding::CRC32(const QString& text) { return call<&DLL_FC_CRC32>(uint32_t{0}, text); }

// ---- History

int32_t EngineBinding::Hist_Init(const QString& file, int maxCount) {
    // The history file crosses in file-system bytes.
    return call<&DLL_FC_Hist_Init>(int32_t{0}, FilePath{file}, maxCount);
}

void EngineBinding::Hist_Term() { call<&DLL_FC_Hist_Term>(NoAnswer{}); }

QString EngineBinding::Hist_SaveAs(const QString& file) { return call<&DLL_FC_Hist_SaveAs>(QString(), FilePath{file}); }

int16_t EngineBinding::Hist_GetCnt() { return call<&DLL_FC_Hist_GetCnt>(int16_t{0}); }

QString EngineBinding::Hist_GetNthFormula(int n) { return call<&DLL_FC_Hist_GetNthFormula>(QString(), n); }

QString EngineBinding::Hist_GetNth(int n, int16_t* decimalPlaces, int16_t* angleUnit, int16_t* displayFormat) {
    int16_t dp = 0, au = 0, df = 0;
    const QString text = call<&DLL_FC_Hist_GetNth>(QString(), n, &dp, &au, &df);
    if (decimalPlaces) *decimalPlaces = dp;
    if (angleUnit) *angleUnit = au;
    if (displayFormat) *displayFormat = df;
    return text;
}

int32_t EngineBinding::Hist_Push(const QString& text, int decimalPlaces, int angleUnit, int displayFormat) {
    return call<&DLL_FC_Hist_Push>(int32_t{0}, text, decimalPlaces, angleUnit, displayFormat);
}

QString EngineBinding::Hist_NthPush(int n, const QString& text, int16_t* decimalPlaces, int16_t* angleUnit,
                                    int16_t* displayFormat) {
    // In-out values: the caller's values, or 0 for a null pointer, are sent, and the engine's
    // values are copied back.
    int16_t dp = decimalPlaces ? *decimalPlaces : 0;
    int16_t au = angleUnit ? *angleUnit : 0;
    int16_t df = displayFormat ? *displayFormat : 0;
    const QString result = call<&DLL_FC_Hist_NthPush>(QString(), n, text, &dp, &au, &df);
    if (decimalPlaces) *decimalPlaces = dp;
    if (angleUnit) *angleUnit = au;
    if (displayFormat) *displayFormat = df;
    return result;
}

int16_t EngineBinding::Hist_NthDel(int n) { return call<&DLL_FC_Hist_NthDel>(int16_t{0}, n); }

int16_t EngineBinding::Hist_Del(const QString& text) { return call<&DLL_FC_Hist_Del>(int16_t{0}, text); }

QString EngineBinding::Hist_Rotate(int direction, const QString& text, int16_t* decimalPlaces, int16_t* angleUnit,
                                   int16_t* displayFormat) {
    // The same in-out handling as Hist_NthPush.
    int16_t dp = decimalPlaces ? *decimalPlaces : 0;
    int16_t au = angleUnit ? *angleUnit : 0;
    int16_t df = displayFormat ? *displayFormat : 0;
    const QString result = call<&DLL_FC_Hist_Rotate>(QString(), direction, text, &dp, &au, &df);
    if (decimalPlaces) *decimalPlaces = dp;
    if (angleUnit) *angleUnit = au;
    if (displayFormat) *displayFormat = df;
    return result;
}

// ---- Built-in function and conversion tables

QString EngineBinding::BISAGetFnTypeNth(int n) { return call<&DLL_FC_BISAGetFnTypeNth>(QString(), n); }

QString EngineBinding::BISAFuncChkExist(const QString& name) { return call<&DLL_FC_BISAFuncChkExist>(QString(), name); }

QString EngineBinding::BISAFuncFnArgs(const QString& name) { return call<&DLL_FC_BISAFuncFnArgs>(QString(), name); }

int16_t EngineBinding::BISAFuncPCount(const QString& name) { return call<&DLL_FC_BISAFuncPCount>(int16_t{0}, name); }

QString EngineBinding::BISAFuncDesc(const QString& name) { return call<&DLL_FC_BISAFuncDesc>(QString(), name); }

QString EngineBinding::BISAConvUnitsDesc(const QString& tableName) {
    return call<&DLL_FC_BISAConvUnitsDesc>(QString(), tableName);
}

// ---- Currencies

int32_t EngineBinding::FxCount() { return call<&DLL_FC_FxCount>(int32_t{0}); }

QString EngineBinding::FxNth(int n) { return call<&DLL_FC_FxNth>(QString(), n); }

QString EngineBinding::FxCC(const QString& code) { return call<&DLL_FC_FxCC>(QString(), code); }

QString EngineBinding::FxEMDate(const QString& code) { return call<&DLL_FC_FxEMDate>(QString(), code); }

QString EngineBinding::FxEMValue(const QString& code) { return call<&DLL_FC_FxEMValue>(QString(), code); }

// Raw file bytes pass through unconverted.
int32_t EngineBinding::FxRateFileCount(const QByteArray& fileBytes) {
    return call<&DLL_FC_FxRateFileCount>(int32_t{0}, fileBytes);
}

// ---- Display formatting

int16_t EngineBinding::WordDisplayOptions(bool capitalize, bool commaSeparate) {
    // Both flags cross as -1 or 0.
    return call<&DLL_FC_WordDisplayOptions>(int16_t{0}, capitalize, commaSeparate);
}

// ---- Plot values and tangent

int16_t EngineBinding::FunctionPlotValues(PlotPointCallback callback, const QString& formula1,
                                          const QString& formula2, const QString& variableName, double from,
                                          double to, double step, int angleUnit) {
    // Doubles and the callback pass through as they are.
    return call<&DLL_FC_FunctionPlotValues>(int16_t{0}, callback, formula1, formula2, variableName, from, to, step,
                                            angleUnit);
}

double EngineBinding::CalcTangentAtPoint(const QString& formula1, const QString& formula2,
                                         const QString& variableName, double p1, double p2, double position,
                                         double left, double right, int angleUnit) {
    return call<&DLL_FC_CalcTangentAtPoint>(0.0, formula1, formula2, variableName, p1, p2, position, left, right,
                                            angleUnit);
}

// ---- Editor text and selection mapping

int32_t EngineBinding::RTB_Xfer_Text(const QString& boxText, QString* out, int32_t* selStart, int32_t* selLength) {
    const QByteArray in = toEngine(boxText);
    // A 4-byte input gets a zero-filled buffer of 13 bytes.
    QByteArray buffer = mappingBuffer(in);
    // The converted input and the buffer are local byte arrays passed as raw pointers, and the
    // selection pointers pass as given. With the export missing, the buffer stays zero, out is
    // empty and 0 is returned.
    const int32_t result = call<&DLL_FC_RTB_Xfer_Text>(int32_t{0}, in.constData(), buffer.data(), selStart, selLength);
    if (out) *out = untilNul(buffer);
    return result;
}

int32_t EngineBinding::Text_Xfer_RTB(QString* out, const QString& text, int32_t* selStart, int32_t* selLength) {
    const QByteArray in = toEngine(text);
    QByteArray buffer = mappingBuffer(in);
    // The buffer comes first here, matching the reverse direction of the mapping.
    const int32_t result = call<&DLL_FC_Text_Xfer_RTB>(int32_t{0}, buffer.data(), in.constData(), selStart, selLength);
    if (out) *out = untilNul(buffer);
    return result;
}

int32_t EngineBinding::RTB_Mark_Text(const QString& boxText, const QString& text, int32_t* selStart,
                                     int32_t* selLength) {
    // Both texts go through the usual Windows-1252 conversion; no buffer is needed.
    return call<&DLL_FC_RTB_Mark_Text>(int32_t{0}, boxText, text, selStart, selLength);
}

int32_t EngineBinding::Text_Mark_RTB(const QString& boxText, const QString& text, int32_t* selStart,
                                     int32_t* selLength) {
    return call<&DLL_FC_Text_Mark_RTB>(int32_t{0}, boxText, text, selStart, selLength);
}

}  // namespace qx::app
