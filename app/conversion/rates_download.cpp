#include "conversion/rates_download.h"

#include "conversion/rates_page.h"
#include "platform/cp1252.h"
#include "platform/file_ops.h"

#include <QDir>
#include <QUrlQuery>

#include <array>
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

RateSave SaveRateTable(const QByteArray& page, const QString& folder, const RateFileReader& reader,
                       QString* error) {
    const std::optional<QString> table = FindRateTable(page);
    // A NUL would end the text where the engine reads it.
    if (!table || table->contains(QChar(0))) return RateSave::NoTable;
    // Lines end in CR LF, as the rate files always have; the engine reads
    // them as Windows-1252.
    QString text = *table;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QByteArray bytes = app::cp1252::encode(text);
    bytes += "\r\n";
    // A table the engine would refuse must not replace rates it can read.
    if (!reader || reader(bytes) <= 0) return RateSave::NoReadableRate;
    const QString path = QDir(folder).filePath(kRateFileName);
    if (!app::fileOps().writeAtomically(path, bytes, error)) return RateSave::WriteFailed;
    return RateSave::Saved;
}

}  // namespace qx
