#include "shell/engine_binding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

#include "platform/cp1252.h"

namespace qx::app {

namespace {

constexpr std::array<const char*, kEngineExportCount> kExportNames = {
#define QX_NAME_ENTRY(name) #name,
    QX_ENGINE_EXPORTS(QX_NAME_ENTRY)
#undef QX_NAME_ENTRY
};

QByteArray enginePath(const QString& path) { return QFile::encodeName(path); }

// The engine's Booleans: -1 for true.
int32_t engineBool(bool value) { return value ? -1 : 0; }

int32_t engineChar(QChar c) {
    const QByteArray b = cp1252::encode(QStringView(&c, 1));
    return static_cast<unsigned char>(b.at(0));
}

QChar charFromEngine(int16_t code) {
    const char byte = static_cast<char>(code & 0xFF);
    return cp1252::decode(QByteArrayView(&byte, 1)).at(0);
}

// The mapping exports write a text that may grow by two characters for each
// statement separator, plus the terminator.
QByteArray mappingBuffer(const QByteArray& input) { return QByteArray(input.size() * 3 + 1, '\0'); }

QString untilNul(const QByteArray& buffer) { return cp1252::decodeText(buffer.constData()); }

}  // namespace

#define QX_FN(name) reinterpret_cast<decltype(&::name)>(resolve(EngineExport::name))

QByteArray toEngine(const QString& text) { return cp1252::encode(text); }

QString fromEngine(const char* text) { return cp1252::decodeText(text); }

EngineBinding::EngineBinding() : folderFromApplication_(true) {}

EngineBinding::EngineBinding(QString folder) : folder_(std::move(folder)) {}

EngineBinding::~EngineBinding() {
    if (handle_ != nullptr) dlclose(handle_);
}

QString EngineBinding::libraryPath() const {
    const QString folder = folderFromApplication_ ? QCoreApplication::applicationDirPath() : folder_;
    return QDir(folder).absoluteFilePath(QString::fromLatin1(kLibraryFileName));
}

bool EngineBinding::load() {
    if (loadTried_) return handle_ != nullptr;
    loadTried_ = true;
    const QString path = libraryPath();
    // Only an absolute path: dlopen must not search anywhere else.
    if (!QDir::isAbsolutePath(path) || !QFileInfo(path).isFile()) {
        loadError_ = QStringLiteral("%1 not found").arg(path);
        return false;
    }
    dlerror();
    handle_ = dlopen(enginePath(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        loadError_ = why != nullptr ? QString::fromLocal8Bit(why) : QStringLiteral("cannot load %1").arg(path);
        return false;
    }
    return true;
}

const char* EngineBinding::exportName(EngineExport which) { return kExportNames[static_cast<std::size_t>(which)]; }

void* EngineBinding::resolve(EngineExport which) {
    const auto i = static_cast<std::size_t>(which);
    if (i >= slots_.size()) return nullptr;
    if (slots_[i] == Slot::Unresolved) {
        void* address = load() ? dlsym(handle_, kExportNames[i]) : nullptr;
        addresses_[i] = address;
        slots_[i] = address != nullptr ? Slot::Bound : Slot::Missing;
    }
    return addresses_[i];
}

bool EngineBinding::hasExport(EngineExport which) { return resolve(which) != nullptr; }

QString EngineBinding::DllStrToVB(const char* text) {
    const int32_t n = CStrLen(text);
    if (n <= 0) return {};
    QByteArray buffer(n, ' ');
    CStr2VBStr(buffer.data(), text);
    return cp1252::decode(buffer);
}

// ---- Lifecycle and setup

int32_t EngineBinding::Version() {
    auto f = QX_FN(DLL_FC_Version);
    return f ? f() : 0;
}

QString EngineBinding::Init(const QString& storeFile) {
    auto f = QX_FN(DLL_FC_Init);
    return f ? DllStrToVB(f(enginePath(storeFile).constData())) : QString();
}

void EngineBinding::Term() {
    if (auto f = QX_FN(DLL_FC_Term)) f();
}

QString EngineBinding::SetCbFn(RecordChangedCallback changed, EvalErrorCallback error) {
    auto f = QX_FN(DLL_FC_SetCbFn);
    return f ? DllStrToVB(f(changed, error)) : QString();
}

void EngineBinding::Locale_Set(QChar decimalPoint, QChar listSeparator, QChar statementSeparator) {
    if (auto f = QX_FN(DLL_FC_Locale_Set))
        f(engineChar(decimalPoint), engineChar(listSeparator), engineChar(statementSeparator));
}

QChar EngineBinding::GetDPChar() {
    auto f = QX_FN(DLL_FC_GetDPChar);
    return f ? charFromEngine(f()) : QChar();
}

QChar EngineBinding::GetListSepChar() {
    auto f = QX_FN(DLL_FC_GetListSepChar);
    return f ? charFromEngine(f()) : QChar();
}

// ---- Evaluation

int32_t EngineBinding::FunctionStartTest(StartTestResultCallback callback, const QString& text, const QString& text2,
                                         int decimalPlaces, int angleUnit, int displayFormat) {
    auto f = QX_FN(DLL_FC_FunctionStartTest);
    return f ? f(callback, toEngine(text).constData(), toEngine(text2).constData(), decimalPlaces, angleUnit,
                 displayFormat)
             : 0;
}

double EngineBinding::EquationProcess(const QString& text, int angleUnit) {
    auto f = QX_FN(DLL_FC_EquationProcess);
    return f ? f(toEngine(text).constData(), angleUnit) : 0.0;
}

bool EngineBinding::IsNumber(const QString& text) {
    auto f = QX_FN(DLL_FC_IsNumber);
    return f ? f(toEngine(text).constData()) != 0 : false;
}

QString EngineBinding::GetSpecialCharNth(int n) {
    auto f = QX_FN(DLL_FC_GetSpecialCharNth);
    return f ? DllStrToVB(f(n)) : QString();
}

// ---- Records and collection

QString EngineBinding::NewRec(const QString& name, const QString& formula, const QString& description,
                              int decimalPlaces, int kind, int angleUnit, int displayFormat) {
    auto f = QX_FN(DLL_FC_NewRec);
    return f ? DllStrToVB(f(toEngine(name).constData(), toEngine(formula).constData(),
                            toEngine(description).constData(), decimalPlaces, kind, angleUnit, displayFormat))
             : QString();
}

QString EngineBinding::UpdRec(const QString& name, const QString& formula, const QString& description,
                              int decimalPlaces, int kind, int angleUnit, int displayFormat) {
    auto f = QX_FN(DLL_FC_UpdRec);
    return f ? DllStrToVB(f(toEngine(name).constData(), toEngine(formula).constData(),
                            toEngine(description).constData(), decimalPlaces, kind, angleUnit, displayFormat))
             : QString();
}

QString EngineBinding::Rename(const QString& oldName, const QString& newName) {
    auto f = QX_FN(DLL_FC_Rename);
    return f ? DllStrToVB(f(toEngine(oldName).constData(), toEngine(newName).constData())) : QString();
}

QString EngineBinding::Remove(const QString& name) {
    auto f = QX_FN(DLL_FC_Remove);
    return f ? DllStrToVB(f(toEngine(name).constData())) : QString();
}

QString EngineBinding::SaveAs(bool clearAll, const QString& file) {
    auto f = QX_FN(DLL_FC_SaveAs);
    return f ? DllStrToVB(f(engineBool(clearAll), enginePath(file).constData())) : QString();
}

QString EngineBinding::GetFormula(const QString& name) {
    auto f = QX_FN(DLL_FC_GetFormula);
    return f ? DllStrToVB(f(toEngine(name).constData())) : QString();
}

QString EngineBinding::UDFDescription(const QString& name) {
    auto f = QX_FN(DLL_FC_UDFDescription);
    return f ? DllStrToVB(f(toEngine(name).constData())) : QString();
}

EngineBinding::RecordDisplay EngineBinding::GetDisplayValue(const QString& name) {
    RecordDisplay d;
    auto f = QX_FN(DLL_FC_GetDisplayValue);
    if (!f) return d;
    const char* description = nullptr;
    const char* value = f(toEngine(name).constData(), &description, &d.decimalPlaces, &d.kind, &d.angleUnit,
                          &d.displayFormat, &d.dependantCount, &d.status);
    d.value = DllStrToVB(value);
    d.description = DllStrToVB(description);
    return d;
}

int16_t EngineBinding::AttachCnt(const QString& name) {
    auto f = QX_FN(DLL_FC_AttachCnt);
    return f ? f(toEngine(name).constData()) : 0;
}

QString EngineBinding::AttachNth(const QString& name, int n, int16_t* useCount) {
    auto f = QX_FN(DLL_FC_AttachNth);
    int16_t count = 0;
    const QString text = f ? DllStrToVB(f(toEngine(name).constData(), n, &count)) : QString();
    if (useCount) *useCount = count;
    return text;
}

QString EngineBinding::BISAFuncGetType(const QString& name) {
    auto f = QX_FN(DLL_FC_BISAFuncGetType);
    return f ? DllStrToVB(f(toEngine(name).constData())) : QString();
}

int32_t EngineBinding::BISAFuncTypeCnt(int kind, const QString& group) {
    auto f = QX_FN(DLL_FC_BISAFuncTypeCnt);
    return f ? f(kind, toEngine(group).constData()) : 0;
}

QString EngineBinding::BISAFuncTypeNth(int kind, const QString& group, int n) {
    auto f = QX_FN(DLL_FC_BISAFuncTypeNth);
    return f ? DllStrToVB(f(kind, toEngine(group).constData(), n)) : QString();
}

// ---- Name checks, token scan and tool tips

QString EngineBinding::ChkNameValid(const QString& name) {
    auto f = QX_FN(DLL_FC_ChkNameValid);
    return f ? DllStrToVB(f(toEngine(name).constData())) : QString();
}

QString EngineBinding::ChkNameExist(const QString& name) {
    auto f = QX_FN(DLL_FC_ChkNameExist);
    return f ? DllStrToVB(f(toEngine(name).constData())) : QString();
}

int16_t EngineBinding::ParseFunctionStr(TokenCallback callback, const QString& text) {
    auto f = QX_FN(DLL_FC_ParseFunctionStr);
    return f ? f(callback, toEngine(text).constData()) : 0;
}

QString EngineBinding::ToolTip(const QString& text, int position, int selectionLength, QString* description,
                               int16_t* kind) {
    auto f = QX_FN(DLL_FC_ToolTip);
    const char* desc = nullptr;
    int16_t k = 0;
    const QString name =
        f ? DllStrToVB(f(toEngine(text).constData(), position, selectionLength, &desc, &k)) : QString();
    if (description) *description = DllStrToVB(desc);
    if (kind) *kind = k;
    return name;
}

QString EngineBinding::GetNearestFunctionName(const QString& text, int caret, int16_t* kind) {
    auto f = QX_FN(DLL_FC_GetNearestFunctionName);
    int16_t k = 0;
    const QString name = f ? DllStrToVB(f(toEngine(text).constData(), caret, &k)) : QString();
    if (kind) *kind = k;
    return name;
}

bool EngineBinding::IsToken(QChar character) {
    auto f = QX_FN(DLL_FC_IsToken);
    return f ? f(engineChar(character)) != 0 : false;
}

int32_t EngineBinding::FindToken(const QString& text, int length) {
    auto f = QX_FN(DLL_FC_FindToken);
    return f ? f(toEngine(text).constData(), length) : 0;
}

int32_t EngineBinding::GetFunctionParamOptCnt(int kind, const QString& name) {
    auto f = QX_FN(DLL_FC_GetFunctionParamOptCnt);
    return f ? f(kind, toEngine(name).constData()) : 0;
}

QString EngineBinding::GetFunctionParamOptNth(int kind, const QString& name, int n, QString* alias) {
    auto f = QX_FN(DLL_FC_GetFunctionParamOptNth);
    const char* a = nullptr;
    const QString text = f ? DllStrToVB(f(kind, toEngine(name).constData(), n, &a)) : QString();
    if (alias) *alias = DllStrToVB(a);
    return text;
}

// ---- Strings and checksum

int32_t EngineBinding::CStrLen(const char* text) {
    auto f = QX_FN(DLL_FC_CStrLen);
    return f ? f(text) : 0;
}

int32_t EngineBinding::CStr2VBStr(char* destination, const char* source) {
    auto f = QX_FN(DLL_FC_CStr2VBStr);
    return f ? f(destination, source) : 0;
}

uint32_t EngineBinding::CRC32(const QString& text) {
    auto f = QX_FN(DLL_FC_CRC32);
    return f ? f(toEngine(text).constData()) : 0;
}

// ---- History

int32_t EngineBinding::Hist_Init(const QString& file, int maxCount) {
    auto f = QX_FN(DLL_FC_Hist_Init);
    return f ? f(enginePath(file).constData(), maxCount) : 0;
}

void EngineBinding::Hist_Term() {
    if (auto f = QX_FN(DLL_FC_Hist_Term)) f();
}

QString EngineBinding::Hist_SaveAs(const QString& file) {
    auto f = QX_FN(DLL_FC_Hist_SaveAs);
    return f ? DllStrToVB(f(enginePath(file).constData())) : QString();
}

int16_t EngineBinding::Hist_GetCnt() {
    auto f = QX_FN(DLL_FC_Hist_GetCnt);
    return f ? f() : 0;
}

QString EngineBinding::Hist_GetNthFormula(int n) {
    auto f = QX_FN(DLL_FC_Hist_GetNthFormula);
    return f ? DllStrToVB(f(n)) : QString();
}

QString EngineBinding::Hist_GetNth(int n, int16_t* decimalPlaces, int16_t* angleUnit, int16_t* displayFormat) {
    auto f = QX_FN(DLL_FC_Hist_GetNth);
    int16_t dp = 0, au = 0, df = 0;
    const QString text = f ? DllStrToVB(f(n, &dp, &au, &df)) : QString();
    if (decimalPlaces) *decimalPlaces = dp;
    if (angleUnit) *angleUnit = au;
    if (displayFormat) *displayFormat = df;
    return text;
}

int32_t EngineBinding::Hist_Push(const QString& text, int decimalPlaces, int angleUnit, int displayFormat) {
    auto f = QX_FN(DLL_FC_Hist_Push);
    return f ? f(toEngine(text).constData(), decimalPlaces, angleUnit, displayFormat) : 0;
}

QString EngineBinding::Hist_NthPush(int n, const QString& text, int16_t* decimalPlaces, int16_t* angleUnit,
                                    int16_t* displayFormat) {
    auto f = QX_FN(DLL_FC_Hist_NthPush);
    int16_t dp = decimalPlaces ? *decimalPlaces : 0;
    int16_t au = angleUnit ? *angleUnit : 0;
    int16_t df = displayFormat ? *displayFormat : 0;
    const QString result = f ? DllStrToVB(f(n, toEngine(text).constData(), &dp, &au, &df)) : QString();
    if (decimalPlaces) *decimalPlaces = dp;
    if (angleUnit) *angleUnit = au;
    if (displayFormat) *displayFormat = df;
    return result;
}

int16_t EngineBinding::Hist_NthDel(int n) {
    auto f = QX_FN(DLL_FC_Hist_NthDel);
    return f ? f(n) : 0;
}

int16_t EngineBinding::Hist_Del(const QString& text) {
    auto f = QX_FN(DLL_FC_Hist_Del);
    return f ? f(toEngine(text).constData()) : 0;
}

QString EngineBinding::Hist_Rotate(int direction, const QString& text, int16_t* decimalPlaces, int16_t* angleUnit,
                                   int16_t* displayFormat) {
    auto f = QX_FN(DLL_FC_Hist_Rotate);
    int16_t dp = decimalPlaces ? *decimalPlaces : 0;
    int16_t au = angleUnit ? *angleUnit : 0;
    int16_t df = displayFormat ? *displayFormat : 0;
    const QString result = f ? DllStrToVB(f(direction, toEngine(text).constData(), &dp, &au, &df)) : QString();
    if (decimalPlaces) *decimalPlaces = dp;
    if (angleUnit) *angleUnit = au;
    if (displayFormat) *displayFormat = df;
    return result;
}

// ---- Built-in function and conversion tables

QString EngineBinding::BISAGetFnTypeNth(int n) {
    auto f = QX_FN(DLL_FC_BISAGetFnTypeNth);
    return f ? DllStrToVB(f(n)) : QString();
}

QString EngineBinding::BISAFuncChkExist(const QString& name) {
    auto f = QX_FN(DLL_FC_BISAFuncChkExist);
    return f ? DllStrToVB(f(toEngine(name).constData())) : QString();
}

QString EngineBinding::BISAFuncFnArgs(const QString& name) {
    auto f = QX_FN(DLL_FC_BISAFuncFnArgs);
    return f ? DllStrToVB(f(toEngine(name).constData())) : QString();
}

int16_t EngineBinding::BISAFuncPCount(const QString& name) {
    auto f = QX_FN(DLL_FC_BISAFuncPCount);
    return f ? f(toEngine(name).constData()) : 0;
}

QString EngineBinding::BISAFuncDesc(const QString& name) {
    auto f = QX_FN(DLL_FC_BISAFuncDesc);
    return f ? DllStrToVB(f(toEngine(name).constData())) : QString();
}

QString EngineBinding::BISAConvUnitsDesc(const QString& tableName) {
    auto f = QX_FN(DLL_FC_BISAConvUnitsDesc);
    return f ? DllStrToVB(f(toEngine(tableName).constData())) : QString();
}

// ---- Currencies

int32_t EngineBinding::FxCount() {
    auto f = QX_FN(DLL_FC_FxCount);
    return f ? f() : 0;
}

QString EngineBinding::FxNth(int n) {
    auto f = QX_FN(DLL_FC_FxNth);
    return f ? DllStrToVB(f(n)) : QString();
}

QString EngineBinding::FxCC(const QString& code) {
    auto f = QX_FN(DLL_FC_FxCC);
    return f ? DllStrToVB(f(toEngine(code).constData())) : QString();
}

QString EngineBinding::FxEMDate(const QString& code) {
    auto f = QX_FN(DLL_FC_FxEMDate);
    return f ? DllStrToVB(f(toEngine(code).constData())) : QString();
}

QString EngineBinding::FxEMValue(const QString& code) {
    auto f = QX_FN(DLL_FC_FxEMValue);
    return f ? DllStrToVB(f(toEngine(code).constData())) : QString();
}

// ---- Display formatting

int16_t EngineBinding::WordDisplayOptions(bool capitalize, bool commaSeparate) {
    auto f = QX_FN(DLL_FC_WordDisplayOptions);
    return f ? f(engineBool(capitalize), engineBool(commaSeparate)) : 0;
}

// ---- Plot values and tangent

int16_t EngineBinding::FunctionPlotValues(PlotPointCallback callback, const QString& formula1,
                                          const QString& formula2, const QString& variableName, double from,
                                          double to, double step, int angleUnit) {
    auto f = QX_FN(DLL_FC_FunctionPlotValues);
    return f ? f(callback, toEngine(formula1).constData(), toEngine(formula2).constData(),
                 toEngine(variableName).constData(), from, to, step, angleUnit)
             : 0;
}

double EngineBinding::CalcTangentAtPoint(const QString& formula1, const QString& formula2,
                                         const QString& variableName, double p1, double p2, double position,
                                         double left, double right, int angleUnit) {
    auto f = QX_FN(DLL_FC_CalcTangentAtPoint);
    return f ? f(toEngine(formula1).constData(), toEngine(formula2).constData(),
                 toEngine(variableName).constData(), p1, p2, position, left, right, angleUnit)
             : 0.0;
}

// ---- Editor text and selection mapping

int32_t EngineBinding::RTB_Xfer_Text(const QString& boxText, QString* out, int32_t* selStart, int32_t* selLength) {
    auto f = QX_FN(DLL_FC_RTB_Xfer_Text);
    const QByteArray in = toEngine(boxText);
    QByteArray buffer = mappingBuffer(in);
    const int32_t result = f ? f(in.constData(), buffer.data(), selStart, selLength) : 0;
    if (out) *out = untilNul(buffer);
    return result;
}

int32_t EngineBinding::Text_Xfer_RTB(QString* out, const QString& text, int32_t* selStart, int32_t* selLength) {
    auto f = QX_FN(DLL_FC_Text_Xfer_RTB);
    const QByteArray in = toEngine(text);
    QByteArray buffer = mappingBuffer(in);
    const int32_t result = f ? f(buffer.data(), in.constData(), selStart, selLength) : 0;
    if (out) *out = untilNul(buffer);
    return result;
}

int32_t EngineBinding::RTB_Mark_Text(const QString& boxText, const QString& text, int32_t* selStart,
                                     int32_t* selLength) {
    auto f = QX_FN(DLL_FC_RTB_Mark_Text);
    return f ? f(toEngine(boxText).constData(), toEngine(text).constData(), selStart, selLength) : 0;
}

int32_t EngineBinding::Text_Mark_RTB(const QString& boxText, const QString& text, int32_t* selStart,
                                     int32_t* selLength) {
    auto f = QX_FN(DLL_FC_Text_Mark_RTB);
    return f ? f(toEngine(boxText).constData(), toEngine(text).constData(), selStart, selLength) : 0;
}

#undef QX_FN

}  // namespace qx::app
