/*
 * Small path, text, message and edit routines that work on plain values and the message and shell
 * services. Paths are compared either by text or through the file system. ReplaceApply and
 * WrapSelectionInBrackets return a new text and selection instead of editing a box. The menu-array
 * pair keeps element 0 as a fixed placeholder and sorts entries from index 1 up.
 */
#include "shell/common.h"

#include <QDir>
#include <QFileInfo>
#include <QPoint>
#include <QSize>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

#include <QFile>
#include <sys/stat.h>

namespace qx::app {

QString AppFilePath(const QString& dataFolder, const QString& name) {
    if (QDir::isAbsolutePath(name)) return name;
    return QDir(dataFolder).filePath(name);
}

QString AddDefaultExtension(const QString& file, const QString& ext) {
    // Any dot counts, also one in a folder name: "v1.2/data" gets no extension.
    return file.contains(u'.') ? file : file + ext;
}

// With no "/" the whole path is the name, since lastIndexOf gives -1.
QString FileNameOnly(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

QString FileBaseName(const QString& path) {
    const QString name = FileNameOnly(path);
    // The first dot, so "a.b.txt" gives "a".
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

bool FileExists(const QString& path) {
    const QString p = path.trimmed();
    // A trailing "/" is rejected before the file system is asked.
    return !p.isEmpty() && !p.endsWith(u'/') && QFileInfo(p).isFile();
}

bool SamePath(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    // Relative paths resolve against the current folder; links are not followed, unlike SameFile.
    return QDir::cleanPath(QDir().absoluteFilePath(a)) == QDir::cleanPath(QDir().absoluteFilePath(b));
}

namespace {

// The path with every link resolved that exists so far: a file not yet
// written is named through its folder's real path.
QString canonicalPath(const QString& path) {
    const QFileInfo info(QDir().absoluteFilePath(path));
    if (info.exists()) return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    // When the folder does not exist either, the cleaned absolute path is used unresolved.
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + u'/' + info.fileName();
}

}  // namespace

bool SameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    struct stat sa {}, sb {};
    // Both must exist for the inode test; if either stat fails, the canonical paths are compared
    // instead.
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return canonicalPath(a) == canonicalPath(b);
}

QString Parenthesize(const QString& s) { return QStringLiteral("( ") + s + QStringLiteral(" )"); }

QString NumberInBrackets(long long n) { return u'(' + QString::number(n) + u')'; }

QString CountText(const QString& text, long long n) {
    // Only exactly 1 is singular: 0 gives "0 items".
    return QString::number(n) + u' ' + text + (n == 1 ? QString() : QStringLiteral("s"));
}

QString CountLabel(const QString& word, long long n) {
    return word + (n == 1 ? QString() : QStringLiteral("s")) + u' ' + NumberInBrackets(n);
}

QString LeftTen(const QString& s) { return s.left(10); }

QString FormatTimestamp(const QDateTime& when) {
    // Fixed separators: the "/" is literal, not the locale's date separator.
    return when.toString(QStringLiteral("yyyy'/'MM'/'dd'-'HH':'mm':'ss"));
}

QString GetOSName(bool) { return {}; }

bool ConfirmYesNo(MessageService& messages, const QString& prompt, DefaultButton defaultButton) {
    const MessageAnswer a = messages.show(prompt, MessageIcon::Question, MessageButtons::YesNo,
                                          QString::fromLatin1(kAppTitle), defaultButton);
    // Ok also counts as a yes, for a service that answers with Ok.
    return a == MessageAnswer::Yes || a == MessageAnswer::Ok;
}

bool ShellOpen(ShellService& shell, MessageService& messages, const QUrl& target) {
    // An invalid URL never reaches the shell; it is reported like a failed open.
    if (target.isValid() && shell.open(target)) return true;
    messages.warn(QStringLiteral("Cannot open ") + target.toDisplayString());
    return false;
}

bool OpenWebSite(ShellService& shell, MessageService& messages, const QString& host) {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    return ShellOpen(shell, messages, url);
}

bool SendFeedbackMail(ShellService& shell, MessageService& messages, const QString& address) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // The address is the path and the subject a query item, giving
    // "mailto:address?subject=Feedback".
    url.setPath(address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Feedback"));
    url.setQuery(query);
    return ShellOpen(shell, messages, url);
}

void SuppressEnterKey(int& keyCode) {
    // 13 is the carriage return and 10 the line feed.
    if (keyCode == 13 || keyCode == 10) keyCode = 0;
}

bool IsNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'$' ||
           u == u'_' || u == 162 || u == 163 || u == 165;
}

bool IsNameText(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!IsNameChar(c)) return false;
    return true;
}

TextEdit ReplaceApply(const QString& text, int scopeStart, int scopeLength, const QString& search,
                      const QString& replacement) {
    const int size = static_cast<int>(text.size());
    // Out-of-range input is clamped: a negative start becomes 0 and a length past the end is cut
    // to what remains.
    const int start = std::clamp(scopeStart, 0, size);
    const int length = std::clamp(scopeLength, 0, size - start);
    if (search.isEmpty()) return {text, start, length};
    const QString scope = text.mid(start, length);
    // A name is replaced only where it stands whole: "x" leaves "hex" alone.
    // The neighbours are read from the whole text, past the scope's ends.
    const bool wholeNames = IsNameText(search);
    // Example: in "x+hex" with search "x", the hit at 0 has "+" after it and is replaced; the hit
    // in "hex" has "e" before it and is skipped.
    auto standsWhole = [&](qsizetype hit) {
        const qsizetype at = start + hit;
        const qsizetype after = at + search.size();
        return !(at > 0 && IsNameChar(text[at - 1])) && !(after < text.size() && IsNameChar(text[after]));
    };
    QString replaced;
    qsizetype pos = 0;
    qsizetype from = 0;
    while (from < scope.size()) {
        const qsizetype hit = scope.indexOf(search, from, Qt::CaseInsensitive);
        if (hit < 0) break;
        if (wholeNames && !standsWhole(hit)) {
            // A skipped hit moves on by one character only, so an overlapping occurrence is still
            // found.
            from = hit + 1;
            continue;
        }
        replaced += QStringView(scope).sliced(pos, hit - pos);
        replaced += replacement;
        // Scanning resumes past the match inside the old scope, so the replacement text itself is
        // never searched again.
        pos = from = hit + search.size();
    }
    replaced += QStringView(scope).sliced(pos);
    // The new selection starts at the clamped start and spans the scope's new length: "x+hex" with
    // "x" replaced by "yy" gives length 6.
    return {text.left(start) + replaced + text.mid(start + length), start, static_cast<int>(replaced.size())};
}

namespace {

// True unless the "(" at 0 is closed before the last character:
// "(a)+(b)" is two groups, not one enclosed text.
bool enclosedByOnePair(const QString& s) {
    if (s.size() < 2 || !s.startsWith(u'(') || !s.endsWith(u')')) return false;
    int depth = 0;
    // The last character is left out: depth may reach 0 only there for the text to count as one
    // enclosed group.
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
        if (s[i] == u'(') ++depth;
        if (s[i] == u')' && --depth == 0) return false;
    }
    return true;
}

}  // namespace

QString WrapSelectionInBrackets(const QString& selected) {
    // "(a+b)" gives "a+b", while "(a)+(b)" is not one group and becomes "((a)+(b))".
    if (enclosedByOnePair(selected)) return selected.mid(1, selected.size() - 2);
    return u'(' + selected + u')';
}

bool IsMainWindow(const QString& windowName) {
    static const QStringList kMainWindows{QStringLiteral("frmFormEdit"), QStringLiteral("frmMiniBar"),
                                          QStringLiteral("frmBigMac"), QStringLiteral("frmFormList"),
                                          QStringLiteral("frmConversion")};
    // The match is exact and case-sensitive.
    return kMainWindows.contains(windowName);
}

int SelectComboText(const QStringList& entries, const QString& text) {
    if (entries.isEmpty()) return -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].compare(text, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    }
    return 0;
}

QPoint CenterForm(const QSize& screen, const QSize& size) {
    // Integer halves; a window larger than the screen gets a negative corner.
    return {(screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2};
}

int MenuArrayAdd(std::vector<MenuArrayEntry>& menu, int n, const QString& caption, const QString& tag, bool sorted) {
    if (n < 0) n = 0;
    // The array grows only to n + 1; any entry already at index n is overwritten by the shift or
    // the new entry.
    if (menu.size() < static_cast<std::size_t>(n) + 1) menu.resize(static_cast<std::size_t>(n) + 1);
    int at = n;
    if (sorted) {
        // The loop stops at index 1, so the placeholder is never moved. Because only a strictly
        // greater tag moves, an equal tag lands after its equals. Example: [placeholder, "b", "d"]
        // plus "c" at n = 3 moves "d" to 3 and places "c" at 2.
        while (at > 1 && menu[static_cast<std::size_t>(at) - 1].tag.compare(tag, Qt::CaseInsensitive) > 0) {
            menu[static_cast<std::size_t>(at)] = menu[static_cast<std::size_t>(at) - 1];
            --at;
        }
    }
    menu[static_cast<std::size_t>(at)] = MenuArrayEntry{caption, tag, true};
    return at;
}

void MenuArrayUnloadAll(std::vector<MenuArrayEntry>& menu) {
    // An empty array stays empty; otherwise only the placeholder is kept.
    if (menu.size() > 1) menu.resize(1);
}

}  // namespace qx::app
