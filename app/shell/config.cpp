/*
 * Typed settings are read and written by key in a current section of a current file. Booleans, 16-
 * and 32-bit integers, doubles and escaped strings are turned into text and back. Every access
 * goes through IniRead or IniWrite and then lookup, store or remove. These reach the file directly
 * through the profile functions, or, while a batch on the same file is open, an in-memory copy
 * that the outermost endBatch writes in one atomic step. Each write failure is counted and its
 * reason kept; the first one on the chosen file is reported once through a callback.
 * ConfigFileScope swaps file and section for its lifetime.
 */
#include "shell/config.h"

#include <cmath>

#include "platform/cp1252.h"
#include "platform/file_ops.h"
#include "platform/profile_file.h"
#include "shell/numbers.h"

namespace qx::app {

namespace {

// Puts write these exact words, but reads compare case-insensitively after trimming, so a
// written-back default of "True" also reads as true.
constexpr char kTrue[] = "TRUE";
constexpr char kFalse[] = "FALSE";
// The largest code IniUnescape turns back into a character; every code is one byte decoded as
// Windows-1252.
constexpr int kMaxCode = 255;

// The text a Boolean default has when it is written back: the words of the
// standard Boolean-to-text conversion, not the "TRUE"/"FALSE" of the puts.
QString defaultText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Anything else reads as false, including "False", "1", "-1" and an empty text.
bool isTrueText(const QString& text) { return text.trimmed().compare(QLatin1String(kTrue), Qt::CaseInsensitive) == 0; }

}  // namespace

// The text is cut before escaping, so the result can be longer than maxLength: "a<tab>b" becomes
// a, then "9" in quotes, then b, and a quote becomes "34" in quotes.
QString IniEscape(const QString& text, int maxLength) {
    QString out;
    for (QChar c : QStringView(text).left(maxLength)) {
        // Only characters below 32 and the quote are coded; every other character, non-Latin ones
        // included, passes through unchanged.
        if (c.unicode() < 32 || c == u'"') {
            out += u'"' + QString::number(c.unicode()) + u'"';
        } else {
            out += c;
        }
    }
    return out;
}

// escaped := ( plain | '"' digits '"' )* [ '"' digits ]   (an open code is dropped)
QString IniUnescape(const QString& text, int maxLength) {
    // inCode is true between an opening quote and its closing quote, and code accumulates the
    // decimal digits seen so far.
    QString out;
    bool inCode = false;
    int code = 0;
    for (QChar c : text) {
        // Checked before each character, so the result never exceeds maxLength; characters inside
        // a code count only once decoded.
        if (out.size() >= maxLength) break;
        if (!inCode) {
            if (c == u'"') {
                inCode = true;
                code = 0;
            } else {
                out += c;
            }
            continue;
        }
        if (c == u'"') {
            inCode = false;
            // Trace of the quoted text "65": 6 gives code 6, 5 gives 65, and the closing quote
            // decodes byte 65 as 'A'. Codes 0 and 256 yield nothing.
            if (code >= 1 && code <= kMaxCode) {
                const char byte = static_cast<char>(code);
                out += cp1252::decode(QByteArrayView(&byte, 1));
            }
            continue;
        }
        // A non-digit inside a code counts as the digit 0: the quoted text "6x" gives 6 and then
        // 60.
        const int digit = (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
        // Once code passes 255 it stays at 256, so a long digit run cannot overflow and is dropped
        // at the closing quote.
        code = code > kMaxCode ? kMaxCode + 1 : code * 10 + digit;
    }
    return out;
}

Config::Config(QString iniFile, NumberTest isNumber)
    : iniFile_(std::move(iniFile)), isNumber_(std::move(isNumber)) {}

// Never empty, so the current-section methods always reach the file; only the named-section writes
// can hit the empty-section check.
QString Config::GetIniSection() const {
    return iniSection_.isEmpty() ? QString::fromLatin1(kGeneralSection) : iniSection_;
}

bool Config::IniPutBool(const QString& key, bool value) { return IniWriteBool(GetIniSection(), key, value); }

int16_t Config::IniPutInt(const QString& key, int16_t value) { return IniWriteInt(GetIniSection(), key, value); }

int32_t Config::IniPutLong(const QString& key, int32_t value) { return IniWriteLong(GetIniSection(), key, value); }

double Config::IniPutDouble(const QString& key, double value) {
    // Written locale-free with 15 significant digits, so a file moves between
    // users with different decimal characters.
    const QString text = std::isfinite(value) ? QString::number(value, 'g', 15) : QStringLiteral("0");
    IniWrite(GetIniSection(), key, text);
    // The value is returned as it will read back: 0.1 + 0.2 is written at 15 digits as "0.3" and
    // returned as 0.3, and a non-finite value is returned as 0.
    return toDouble(text);
}

// The escaped text is returned, not the text that was passed in.
QString Config::IniPutString(const QString& key, const QString& text) {
    const QString escaped = IniEscape(text);
    IniWrite(GetIniSection(), key, escaped);
    return escaped;
}

void Config::IniDeleteKey(const QString& key) { IniDeleteKeyIn(GetIniSection(), key); }

bool Config::IniGetBool(const QString& key, bool fallback) { return IniReadBool(GetIniSection(), key, fallback); }

int16_t Config::IniGetInt(const QString& key, int16_t fallback) {
    // The fallback becomes text so that it takes the same path as a stored value; a stored value
    // that isNumber rejects reads as 0, not as the fallback.
    return SafeCInt(IniRead(GetIniSection(), key, QString::number(fallback)));
}

int32_t Config::IniGetLong(const QString& key, int32_t fallback) {
    return SafeCLng(IniRead(GetIniSection(), key, QString::number(fallback)));
}

// The fallback is text here; anything plainNumberValue cannot read, stored or fallback, gives 0.0.
double Config::IniGetDouble(const QString& key, const QString& fallback) {
    return toDouble(IniRead(GetIniSection(), key, fallback));
}

// The fallback is unescaped as well, and the result is cut to 256 characters.
QString Config::IniGetString(const QString& key, const QString& fallback) {
    return IniUnescape(IniRead(GetIniSection(), key, fallback));
}

QString Config::IniPutText(const QString& key, const QString& text, int maxLength) {
    const QString escaped = IniEscape(text, maxLength);
    IniWrite(GetIniSection(), key, escaped);
    return escaped;
}

std::optional<QString> Config::IniGetText(const QString& key, const QString& fallback, int maxLength) {
    // One character past the limit is enough to know the value is too long.
    QString text = IniUnescape(IniRead(GetIniSection(), key, fallback), maxLength + 1);
    // With maxLength 10, up to 11 characters are unescaped; a result of 11 characters means the
    // value is too long, and a too-long fallback is refused the same way.
    if (text.size() > maxLength) return std::nullopt;
    return text;
}

// Reached with an empty section only from the named-section methods.
void Config::IniWrite(const QString& section, const QString& key, const QString& value) {
    if (section.isEmpty()) return;
    store(section, key, value);
}

bool Config::IniWriteBool(const QString& section, const QString& key, bool value) {
    IniWrite(section, key, QLatin1String(value ? kTrue : kFalse));
    return value;
}

int16_t Config::IniWriteInt(const QString& section, const QString& key, int16_t value) {
    IniWrite(section, key, QString::number(value));
    return value;
}

int32_t Config::IniWriteLong(const QString& section, const QString& key, int32_t value) {
    IniWrite(section, key, QString::number(value));
    return value;
}

QString Config::IniWriteString(const QString& section, const QString& key, const QString& text) {
    IniWrite(section, key, text);
    return text;
}

void Config::IniDeleteKeyIn(const QString& section, const QString& key) { remove(section, key); }

// A missing key returns the fallback without writing anything. An empty stored value is replaced
// by a non-empty fallback, which is also written back. Otherwise the stored text is returned, even
// when it is empty. The write-back is why the Get methods are not const.
QString Config::IniRead(const QString& section, const QString& key, const QString& fallback) {
    const std::optional<QString> stored = lookup(section, key);
    if (!stored) return fallback;
    if (stored->isEmpty() && !fallback.isEmpty()) {
        IniWrite(section, key, fallback);
        return fallback;
    }
    return *stored;
}

bool Config::IniReadBool(const QString& section, const QString& key, bool fallback) {
    // The default goes through the same text test as a stored value.
    return isTrueText(IniRead(section, key, defaultText(fallback)));
}

// Both a missing key and an empty value give the fallback, and nothing is written.
QString Config::IniReadRaw(const QString& section, const QString& key, const QString& fallback) const {
    const QString stored = lookup(section, key).value_or(QString());
    return stored.isEmpty() ? fallback : stored;
}

int16_t Config::IniReadIntRaw(const QString& section, const QString& key, int16_t fallback) const {
    const QString text = IniReadRaw(section, key, QString());
    // Unlike IniGetInt, a stored non-number gives the fallback; the fallback's text goes back
    // through SafeCInt, so isNumber must accept it too.
    return SafeCInt(text.isEmpty() || !isNumber(text) ? QString::number(fallback) : text);
}

int32_t Config::IniReadLongRaw(const QString& section, const QString& key, int32_t fallback) const {
    const QString text = IniReadRaw(section, key, QString());
    return SafeCLng(text.isEmpty() || !isNumber(text) ? QString::number(fallback) : text);
}

// Gives 0 when the text is empty, when isNumber rejects it (always so when no test was given),
// when plainNumberValue cannot read it with decimalPoint_, or when roundToInt16 gives nothing.
int16_t Config::SafeCInt(const QString& text) const {
    if (text.isEmpty() || !isNumber(text)) return 0;
    const std::optional<double> value = plainNumberValue(text, decimalPoint_);
    return value ? roundToInt16(*value).value_or(0) : 0;
}

int32_t Config::SafeCLng(const QString& text) const {
    if (text.isEmpty() || !isNumber(text)) return 0;
    const std::optional<double> value = plainNumberValue(text, decimalPoint_);
    return value ? roundToInt32(*value).value_or(0) : 0;
}

// Only the count is reset; lastError_ keeps the last reason.
int Config::takeWriteFailures() {
    const int n = writeFailures_;
    writeFailures_ = 0;
    return n;
}

double Config::toDouble(const QString& text) const {
    return plainNumberValue(text, decimalPoint_).value_or(0.0);
}

// Batching also needs the batch's file to be the current one, so a ConfigFileScope that switches
// files inside a batch reads and writes the other file directly.
std::optional<QString> Config::lookup(const QString& section, const QString& key) const {
    if (batching()) return profile::lookupInText(batchText_, section, key);
    return profile::lookup(iniFile_, section, key);
}

// Inside a batch, an invalid section or key name counts as a failure, and only an edit that
// changed the text marks the batch dirty. A batch whose writes change nothing leaves the file
// unwritten.
void Config::store(const QString& section, const QString& key, const QString& value) {
    if (batching()) {
        const profile::Edit e = profile::writeInText(batchText_, section, key, value);
        if (e == profile::Edit::Invalid) fail(QStringLiteral("Invalid section or key name for %1").arg(iniFile_));
        batchDirty_ = batchDirty_ || e == profile::Edit::Changed;
        return;
    }
    QString error;
    // Outside a batch each key costs one file write.
    if (profile::write(iniFile_, section, key, value, &error) == profile::Outcome::Failed) fail(error);
}

void Config::remove(const QString& section, const QString& key) {
    if (batching()) {
        // A removal that changes nothing leaves the batch as clean as it was.
        batchDirty_ = profile::removeInText(batchText_, section, key) == profile::Edit::Changed || batchDirty_;
        return;
    }
    QString error;
    if (profile::removeKey(iniFile_, section, key, &error) == profile::Outcome::Failed) fail(error);
}

void Config::fail(const QString& error) { failOn(iniFile_, error); }

// Every failure is counted and its reason kept. The callback runs only when one is set, only for
// the registered file, and only once until the next registration.
void Config::failOn(const QString& file, const QString& error) {
    ++writeFailures_;
    lastError_ = error;
    if (!report_ || reported_ || file != reportedFile_) return;
    reported_ = true;
    report_(saveFailureMessage(QStringLiteral("The settings could not be saved to "), file, error));
}

// Clearing reported_ lets a new registration report again.
void Config::reportFirstWriteFailure(const QString& file, std::function<void(const QString&)> report) {
    reportedFile_ = file;
    report_ = std::move(report);
    reported_ = false;
}

void Config::beginBatch() {
    // Nested batches only count depth; only the outermost one loads the file.
    if (batchDepth_++ > 0) return;
    // The file is fixed for the whole batch, even if iniFile_ changes before it ends.
    batchFile_ = iniFile_;
    batchText_.clear();
    batchDirty_ = false;
    // A file that is not ours is left to the direct path, which refuses it.
    batchUsable_ = profile::loadText(batchFile_, batchText_) != profile::Load::Refused;
}

void Config::endBatch() {
    // An endBatch without an open batch is ignored, and only the outermost end writes.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    if (batchUsable_ && batchDirty_) {
        QString error;
        // The failure is charged to the batch's file, which may no longer be the current one.
        if (!fileOps().writeAtomically(batchFile_, batchText_, &error)) failOn(batchFile_, error);
    }
    // Reset so the next batch starts from the file again.
    batchUsable_ = false;
    batchDirty_ = false;
    batchText_.clear();
}

// The section is saved as set, empty rather than "General", so restoring it keeps the default
// state.
ConfigFileScope::ConfigFileScope(Config& config, const QString& file, const QString& section)
    : config_(config), file_(config.iniFile()), section_(config.iniSection()) {
    config_.setIniFile(file);
    config_.SetIniSection(section);
}

// Nested scopes unwind in reverse order, each putting back what its constructor found.
ConfigFileScope::~ConfigFileScope() {
    config_.setIniFile(file_);
    config_.SetIniSection(section_);
}

}  // namespace qx::app
