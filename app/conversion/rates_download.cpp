#include "conversion/rates_download.h"

#include "conversion/rates_page.h"
#include "platform/cp1252.h"
#include "platform/file_ops.h"

#include <QDir>
#include <QLocale>
#include <QStringList>
#include <QUrlQuery>

#include <array>
#include <cmath>
#include <optional>

namespace qx {
namespace {

struct ErrorText {
    NavigateError error;
    const char* text;
};

// The texts as the user has always read them, two ending in ".:".
constexpr std::array<ErrorText, 23> kErrorTexts{{
    {NavigateError::InvalidUrl, "URL string is not valid.:"},
    {NavigateError::NoSession, "No session found.:"},
    {NavigateError::CannotConnect, "Unable to connect to server."},
    {NavigateError::ResourceNotFound, "Requested resource is not found."},
    {NavigateError::ObjectNotFound, "Requested object is not found."},
    {NavigateError::DataNotAvailable, "Requested data is not available."},
    {NavigateError::DownloadFailure, "Failure occurred during download."},
    {NavigateError::AuthenticationRequired, "Requested navigation requires authentication."},
    {NavigateError::NoValidMedia, "Required media not available or valid."},
    {NavigateError::ConnectionTimeout, "Connection timed out."},
    {NavigateError::InvalidRequest, "Request is invalid."},
    {NavigateError::UnknownProtocol, "Protocol is not recognized."},
    {NavigateError::SecurityProblem, "Navigation request has encountered a security issue."},
    {NavigateError::CannotLoadData, "Unable to load data from the server."},
    {NavigateError::CannotInstantiateObject, "Unable to create an instance of the object."},
    {NavigateError::RedirectFailed, "Attempt to redirect the navigation failed."},
    {NavigateError::RedirectToDir, "Navigation redirected to a directory."},
    {NavigateError::CannotLockRequest, "Unable to lock request with the server."},
    {NavigateError::UseExtendedBinding, "Reissue request with extended binding."},
    {NavigateError::TerminatedBind, "Binding is terminated."},
    {NavigateError::CodeDownloadDeclined, "Permission to download is declined."},
    {NavigateError::ResultDispatched, "Result is dispatched."},
    {NavigateError::CannotReplaceSfpFile, "Cannot replace a protected System File Protection (SFP) file."},
}};

}  // namespace

namespace {

struct HostAndPort {
    QString host;
    int port = 443;
};

HostAndPort splitHost(const QString& configured) {
    // Parsed as an address so that "name:port" and "[::1]:port" both split.
    const QUrl url(QStringLiteral("https://") + configured.trimmed());
    return {url.host().toLower(), url.port(443)};
}

}  // namespace

QUrl RatesRequestUrl(const QString& host, const QString& selection) {
    // The query keys and their order are what the service expects; the
    // values are plain ASCII (codes and "_"), so nothing needs encoding.
    const QString query = QStringLiteral(
                              "value=1&date_fmt=us&redirected=1&lang=en&exch=USD&exch2=&expr2=&format=CSV"
                              "&dest=Get+Table&sel_list=") +
                          selection;
    const HostAndPort target = splitHost(host);
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(target.host);
    if (target.port != 443) url.setPort(target.port);
    url.setPath(QStringLiteral("/convert/fxdaily"));
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

bool NavigationAllowed(const QUrl& url, const QString& host) {
    if (!url.isValid() || url.scheme().toLower() != u"https") return false;
    const HostAndPort allowed = splitHost(host);
    if (allowed.host.isEmpty() || url.port(443) != allowed.port) return false;
    // The host itself must be the service's or lie under it: a host merely
    // named somewhere in the address is not enough.
    const QString target = url.host().toLower();
    return target == allowed.host || target.endsWith(u'.' + allowed.host);
}

QString NavigateErrorText(NavigateError error) {
    for (const ErrorText& e : kErrorTexts)
        if (e.error == error) return QString::fromLatin1(e.text);
    return QString();
}

namespace {

// Splits at the first three commas outside double quotes, as the engine
// reads a rate line; quotes around the last field are dropped.
std::optional<QStringList> rateFields(QStringView line) {
    QStringList fields{QString()};
    bool quoted = false;
    qsizetype i = 0;
    for (; i < line.size() && fields.size() < 4; ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
                fields.back() += u'"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == u',' && !quoted) {
            fields.push_back(QString());
        } else {
            fields.back() += c;
        }
    }
    if (fields.size() < 4) return std::nullopt;
    QString rest = line.mid(i).trimmed().toString();
    if (rest.size() >= 2 && rest.front() == u'"' && rest.back() == u'"') rest = rest.mid(1, rest.size() - 2);
    fields.back() = rest;
    return fields;
}

// A plain decimal number as the engine reads it: no locale, no blanks inside.
std::optional<double> plainRate(const QString& text) {
    QString t = text.trimmed();
    if (t.startsWith(u'+')) t.remove(0, 1);
    if (t.isEmpty() || t.size() > 99) return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit() && c != u'.' && c != u'-' && c != u'e' && c != u'E') return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool isCurrencyCode(const QString& code) {
    if (code.size() != 3) return false;
    for (QChar c : code)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
    return true;
}

bool readableRateLine(QStringView line) {
    const auto fields = rateFields(line);
    if (!fields || !isCurrencyCode((*fields)[1].trimmed())) return false;
    if (!(*fields)[2].trimmed().isEmpty()) {
        const auto rate = plainRate((*fields)[2]);
        return rate && *rate > 0;
    }
    const auto inverse = plainRate((*fields)[3]);
    return inverse && *inverse != 0 && std::isfinite(1 / *inverse) && 1 / *inverse > 0;
}

}  // namespace

bool RateTableHasReadableRate(const QString& table) {
    bool inRates = false;
    for (QStringView line : QStringView(table).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.front() == u';') continue;
        if (line.contains(u"Base Currency:", Qt::CaseInsensitive)) continue;
        if (line.contains(u"Currency,Code")) {
            inRates = true;
            continue;
        }
        if (inRates && readableRateLine(line)) return true;
    }
    return false;
}

RateSave SaveRateTable(const QByteArray& page, const QString& folder, QString* error) {
    const std::optional<QString> table = FindRateTable(page);
    // A NUL would end the text where the engine reads it.
    if (!table || table->contains(QChar(0))) return RateSave::NoTable;
    // Lines end in CR LF, as the rate files always have; the engine reads
    // them as Windows-1252.
    QString text = *table;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // A table the engine would refuse must not replace rates it can read.
    if (!RateTableHasReadableRate(text)) return RateSave::NoReadableRate;
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QByteArray bytes = app::cp1252::encode(text);
    bytes += "\r\n";
    const QString path = QDir(folder).filePath(kRateFileName);
    if (!app::fileOps().writeAtomically(path, bytes, error)) return RateSave::WriteFailed;
    return RateSave::Saved;
}

}  // namespace qx
