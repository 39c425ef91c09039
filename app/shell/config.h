// The configuration layer: typed reads and writes of settings in a current
// file and a current section (empty means "General"). A missing key reads as
// its default and nothing is written; only a key that stands in the file with
// an empty value gets a non-empty default written back. Strings are escaped
// so that any text, control characters and quotes included, reads back as
// written, up to 256 characters.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace qx::app {

inline constexpr int kStringSettingLength = 256;
inline constexpr char kGeneralSection[] = "General";

// Every character below 32 and the double quote become the character's
// decimal code between double quotes; the text is cut to `maxLength`
// characters (the settings' 256) first.
QString IniEscape(const QString& text, int maxLength = kStringSettingLength);

// The reverse. A code still open at the end is dropped; a code of 0 or one
// above 255 yields nothing (a NUL would cut the text in the engine); long
// digit runs saturate instead of overflowing. The result is cut to
// `maxLength` characters.
QString IniUnescape(const QString& text, int maxLength = kStringSettingLength);

class Config {
public:
    using NumberTest = std::function<bool(const QString&)>;

    // `isNumber` is the engine's plain number test; the integer reads use it.
    explicit Config(QString iniFile = {}, NumberTest isNumber = {});

    const QString& iniFile() const { return iniFile_; }
    void setIniFile(const QString& file) { iniFile_ = file; }
    void setNumberTest(NumberTest isNumber) { isNumber_ = std::move(isNumber); }
    // The engine's decimal character, accepted beside "." in double reads.
    void setDecimalPoint(QChar c) { decimalPoint_ = c; }

    void SetIniSection(const QString& section) { iniSection_ = section; }
    // The section as set, empty when it is "General" by default.
    const QString& iniSection() const { return iniSection_; }
    QString GetIniSection() const;

    // Current section.
    bool IniPutBool(const QString& key, bool value);
    int16_t IniPutInt(const QString& key, int16_t value);
    int32_t IniPutLong(const QString& key, int32_t value);
    double IniPutDouble(const QString& key, double value);
    QString IniPutString(const QString& key, const QString& text);
    void IniDeleteKey(const QString& key);
    bool IniGetBool(const QString& key, bool fallback);
    int16_t IniGetInt(const QString& key, int16_t fallback);
    int32_t IniGetLong(const QString& key, int32_t fallback);
    double IniGetDouble(const QString& key, const QString& fallback);
    QString IniGetString(const QString& key, const QString& fallback);
    // A text kept whole up to `maxLength` characters, for files whose values
    // are longer than settings (the plot file's formulas). A stored value
    // longer than that reads as nothing.
    QString IniPutText(const QString& key, const QString& text, int maxLength);
    std::optional<QString> IniGetText(const QString& key, const QString& fallback, int maxLength);

    // Named section. Writes with an empty section do nothing.
    void IniWrite(const QString& section, const QString& key, const QString& value);
    bool IniWriteBool(const QString& section, const QString& key, bool value);
    int16_t IniWriteInt(const QString& section, const QString& key, int16_t value);
    int32_t IniWriteLong(const QString& section, const QString& key, int32_t value);
    QString IniWriteString(const QString& section, const QString& key, const QString& text);
    void IniDeleteKeyIn(const QString& section, const QString& key);
    QString IniRead(const QString& section, const QString& key, const QString& fallback);
    bool IniReadBool(const QString& section, const QString& key, bool fallback);
    // Raw reads write nothing (window placement, column widths).
    QString IniReadRaw(const QString& section, const QString& key, const QString& fallback) const;
    int16_t IniReadIntRaw(const QString& section, const QString& key, int16_t fallback) const;
    int32_t IniReadLongRaw(const QString& section, const QString& key, int32_t fallback) const;

    bool isNumber(const QString& text) const { return isNumber_ && isNumber_(text); }
    int16_t SafeCInt(const QString& text) const;
    int32_t SafeCLng(const QString& text) const;

    // Writes that failed since the last call, and the last failure's text.
    int takeWriteFailures();
    // The first write to `file` that fails in this run calls `report` with
    // a message naming the file and the reason; later failures say nothing.
    void reportFirstWriteFailure(const QString& file, std::function<void(const QString& message)> report);
    const QString& lastError() const { return lastError_; }

    // While a batch is open, reads and writes of the current file go to a
    // copy in memory, written once when the outermost batch closes (see
    // ConfigBatch).
    void beginBatch();
    void endBatch();

private:
    double toDouble(const QString& text) const;
    bool batching() const { return batchDepth_ > 0 && batchUsable_ && batchFile_ == iniFile_; }
    std::optional<QString> lookup(const QString& section, const QString& key) const;
    void store(const QString& section, const QString& key, const QString& value);
    void remove(const QString& section, const QString& key);
    void fail(const QString& error);
    void failOn(const QString& file, const QString& error);

    int batchDepth_ = 0;
    bool batchUsable_ = false;
    bool batchDirty_ = false;
    QString batchFile_;
    QByteArray batchText_;

    QString iniFile_;
    QString iniSection_;
    NumberTest isNumber_;
    QChar decimalPoint_ = u'.';
    int writeFailures_ = 0;
    QString lastError_;
    QString reportedFile_;
    std::function<void(const QString&)> report_;
    bool reported_ = false;
};

// Many settings written together (the colour scheme, the shutdown's save):
// one file write instead of one per key.
class ConfigBatch {
public:
    explicit ConfigBatch(Config& config) : config_(config) { config_.beginBatch(); }
    ~ConfigBatch() { config_.endBatch(); }
    ConfigBatch(const ConfigBatch&) = delete;
    ConfigBatch& operator=(const ConfigBatch&) = delete;

private:
    Config& config_;
};

// Switches the configuration layer to another file and section for one
// load or save (the plot file, the currency selection) and puts both back.
class ConfigFileScope {
public:
    ConfigFileScope(Config& config, const QString& file, const QString& section = {});
    ~ConfigFileScope();
    ConfigFileScope(const ConfigFileScope&) = delete;
    ConfigFileScope& operator=(const ConfigFileScope&) = delete;

private:
    Config& config_;
    QString file_;
    QString section_;
};

}  // namespace qx::app
