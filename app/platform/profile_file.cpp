/*
 * Edits INI text as raw bytes, one line at a time, so only the line touched changes and every
 * other byte, every line break and a leading UTF-8 mark survive. splitLines() cuts the text into
 * byte ranges, parse() classifies one range, and locate() walks them for the first matching
 * section, the key's line and the offset where a new key would go. Each in-memory function splits
 * the text afresh, because any edit moves the offsets. lookup(), write() and removeKey() wrap them
 * with loadText() before and an atomic store after.
 */
#include "platform/profile_file.h"

#include <QByteArray>

#include <vector>

#include "platform/file_ops.h"

namespace qx::app::profile {

namespace {

// Grammar, one line at a time (blanks are spaces and tabs):
//   line    := blanks ( header | comment | entry | other ) blanks
//   header  := "[" name "]" anything        (a missing "]" takes the rest)
//   comment := ";" anything
//   entry   := key blanks "=" blanks value  (key: text before the first "=")
//   other   := anything else, ignored
struct Line {
    qsizetype begin = 0;  // first byte
    // next minus end is the break's length: 0 on a last line with none, 1 for \n, 2 for \r\n.
    // locate() reads end == next as a missing break.
    qsizetype end = 0;    // before the line break
    qsizetype next = 0;   // after the line break
};

enum class Kind { Blank, Header, Comment, Entry, Other };

struct Parsed {
    Kind kind = Kind::Other;
    QByteArray name;   // section name or key
    QByteArray value;  // entry value
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are trimmed, matching the grammar's blanks, so any other whitespace stays
// in the key or value.
QByteArray trimBlanks(QByteArrayView text) {
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    return text.sliced(b, e - b).toByteArray();
}

// Some editors start a file with UTF-8's byte-order mark: it is no part of
// the first line, and it stays in place when lines are rewritten.
constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

std::vector<Line> splitLines(const QByteArray& text) {
    std::vector<Line> lines;
    // Starting past the mark keeps it out of line one, so a header there still begins with '['.
    // The mark's bytes stay in the text untouched.
    qsizetype pos = text.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0;
    while (pos < text.size()) {
        qsizetype nl = text.indexOf('\n', pos);
        Line line;
        line.begin = pos;
        line.next = nl < 0 ? text.size() : nl + 1;
        line.end = nl < 0 ? text.size() : nl;
        // For "a=1\r\n" this gives begin 0, end 3 and next 5. A final break leaves no empty last
        // line, since the loop stops at text.size().
        if (line.end > line.begin && text[line.end - 1] == '\r') --line.end;
        lines.push_back(line);
        pos = line.next;
    }
    return lines;
}

Parsed parse(const QByteArray& text, const Line& line) {
    const QByteArray t = trimBlanks(QByteArrayView(text).sliced(line.begin, line.end - line.begin));
    Parsed p;
    if (t.isEmpty()) {
        p.kind = Kind::Blank;
    } else if (t[0] == '[') {
        // "[Main]" has close 5 and the name "Main". "[Main" without a ']' gives the same name, and
        // any text after ']' is ignored.
        qsizetype close = t.indexOf(']');
        p.kind = Kind::Header;
        p.name = trimBlanks(QByteArrayView(t).sliced(1, (close < 0 ? t.size() : close) - 1));
    } else if (t[0] == ';') {
        p.kind = Kind::Comment;
    } else if (qsizetype eq = t.indexOf('='); eq >= 0) {
        p.kind = Kind::Entry;
        p.name = trimBlanks(QByteArrayView(t).first(eq));
        p.value = trimBlanks(QByteArrayView(t).sliced(eq + 1));
    }
    return p;
}

bool sameName(const QByteArray& fileName, const QString& wanted) {
    return QString::fromUtf8(fileName).compare(wanted.trimmed(), Qt::CaseInsensitive) == 0;
}

// Where a key stands in a file, and where a new one would go.
struct Place {
    bool sectionFound = false;
    std::ptrdiff_t keyLine = -1;     // index into lines
    qsizetype insertAt = 0;          // byte offset for a new key
    bool needsBreakBefore = false;   // the section's last line has no line break
};

Place locate(const QByteArray& text, const std::vector<Line>& lines, const QString& section,
             const QString& key) {
    Place place;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Parsed p = parse(text, lines[i]);
        if (p.kind == Kind::Header) {
            // Once the matching section has been seen, the next header ends the search. A later
            // section with the same name is therefore never read or written, and its keys are
            // unseen.
            if (place.sectionFound) break;  // the first matching section only
            inSection = sameName(p.name, section);
            if (inSection) {
                place.sectionFound = true;
                place.insertAt = lines[i].next;
                place.needsBreakBefore = lines[i].next == lines[i].end;
            }
            continue;
        }
        if (!inSection || p.kind == Kind::Blank) continue;
        // Comments and other lines move the point too, but blank lines don't. A new key therefore
        // lands after the section's last non-blank line, ahead of any blank lines before the next
        // header.
        place.insertAt = lines[i].next;
        place.needsBreakBefore = lines[i].next == lines[i].end;
        if (p.kind == Kind::Entry && place.keyLine < 0 && sameName(p.name, key)) {
            place.keyLine = static_cast<std::ptrdiff_t>(i);
        }
    }
    return place;
}

}  // namespace

Load loadText(const QString& path, QByteArray& text) {
    switch (fileOps().readAll(path, text, kMaxFileSize)) {
    case ReadStatus::Missing:
        return Load::Missing;
    case ReadStatus::Refused:
        return Load::Refused;
    case ReadStatus::Ok:
        break;
    }
    // Readable text that holds a NUL byte is refused as well, so write() and removeKey() leave
    // such a file alone.
    return text.contains('\0') ? Load::Refused : Load::Ok;
}

namespace {

// One CRLF anywhere makes new lines CRLF. Otherwise, and in an empty text, new lines get LF.
QByteArray lineBreakOf(const QByteArray& text) { return text.contains("\r\n") ? "\r\n" : "\n"; }

// Replacing single bytes cannot break a character, because the bytes inside multi-byte UTF-8
// sequences are never \r, \n or NUL.
QByteArray oneLine(const QString& value) {
    QByteArray bytes = value.toUtf8();
    for (char& c : bytes) {
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    }
    return bytes;
}

Outcome store(const QString& path, const QByteArray& text, QString* error) {
    return fileOps().writeAtomically(path, text, error) ? Outcome::Written : Outcome::Failed;
}

bool refuse(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

// Judged after trimming, as the name is written and read back. A ']' would end the header early,
// and a line break would split the line.
bool isValidSection(const QString& section) {
    const QString s = section.trimmed();
    return !s.isEmpty() && !s.contains(u']') && !s.contains(u'\n') && !s.contains(u'\r') &&
           !s.contains(QChar(0));
}

// An '=' would split the key, and a leading '[' or ';' would make the line read back as a header
// or a comment.
bool isValidKey(const QString& key) {
    const QString k = key.trimmed();
    return !k.isEmpty() && !k.contains(u'=') && !k.startsWith(u'[') && !k.startsWith(u';') &&
           !k.contains(u'\n') && !k.contains(u'\r') && !k.contains(QChar(0));
}

std::optional<QString> lookupInText(const QByteArray& text, const QString& section, const QString& key) {
    const std::vector<Line> lines = splitLines(text);
    const Place place = locate(text, lines, section, key);
    if (place.keyLine < 0) return std::nullopt;
    return QString::fromUtf8(parse(text, lines[static_cast<std::size_t>(place.keyLine)]).value);
}

Edit writeInText(QByteArray& text, const QString& section, const QString& key, const QString& value) {
    if (!isValidSection(section) || !isValidKey(key)) return Edit::Invalid;
    const std::vector<Line> lines = splitLines(text);
    const Place place = locate(text, lines, section, key);
    const QByteArray br = lineBreakOf(text);
    // Written with no blanks around '='. The value is written untrimmed, though parse() trims it
    // when it is read back.
    const QByteArray entry = key.trimmed().toUtf8() + '=' + oneLine(value);
    if (place.keyLine >= 0) {
        const Line& line = lines[static_cast<std::size_t>(place.keyLine)];
        // Compared with the whole line as it stands. Writing 1 over "a=1" changes nothing, while
        // writing it over " a = 1" rewrites the line as "a=1".
        if (QByteArrayView(text).sliced(line.begin, line.end - line.begin) == entry) return Edit::Unchanged;
        text.replace(line.begin, line.end - line.begin, entry);
    } else if (place.sectionFound) {
        // For "[S]\na=1" with no final break, insertAt is 7 and needsBreakBefore holds, so adding
        // b=2 gives "[S]\na=1\nb=2\n".
        text.insert(place.insertAt, (place.needsBreakBefore ? br : QByteArray()) + entry + br);
    } else {
        // Empty text, or text holding only the mark, needs no leading break. Otherwise a missing
        // final break is added so the new header starts its own line.
        if (!text.isEmpty() && text != kUtf8Bom.toByteArray() && !text.endsWith('\n')) text += br;
        text += '[' + section.trimmed().toUtf8() + ']' + br + entry + br;
    }
    return Edit::Changed;
}

Edit removeInText(QByteArray& text, const QString& section, const QString& key) {
    const std::vector<Line> lines = splitLines(text);
    const Place place = locate(text, lines, section, key);
    if (place.keyLine < 0) return Edit::Unchanged;
    const Line& line = lines[static_cast<std::size_t>(place.keyLine)];
    // Removes up to next, so the line's break goes too. The header stays even when the section is
    // left empty.
    text.remove(line.begin, line.next - line.begin);
    return Edit::Changed;
}

std::optional<QString> lookup(const QString& path, const QString& section, const QString& key) {
    QByteArray text;
    if (loadText(path, text) != Load::Ok) return std::nullopt;
    return lookupInText(text, section, key);
}

QString read(const QString& path, const QString& section, const QString& key, const QString& fallback) {
    return lookup(path, section, key).value_or(fallback);
}

Outcome write(const QString& path, const QString& section, const QString& key, const QString& value,
              QString* error) {
    if (!isValidSection(section) || !isValidKey(key)) {
        refuse(error, QStringLiteral("Invalid section or key name for %1").arg(path));
        return Outcome::Failed;
    }
    QByteArray text;
    // A missing file reads as empty text, so the write creates it holding just the new section and
    // key.
    if (loadText(path, text) == Load::Refused) {
        refuse(error, QStringLiteral("%1 is not a settings file").arg(path));
        return Outcome::Failed;
    }
    if (writeInText(text, section, key, value) == Edit::Unchanged) return Outcome::Unchanged;
    return store(path, text, error);
}

Outcome removeKey(const QString& path, const QString& section, const QString& key, QString* error) {
    QByteArray text;
    const Load loaded = loadText(path, text);
    if (loaded == Load::Missing) return Outcome::Unchanged;
    if (loaded == Load::Refused) {
        refuse(error, QStringLiteral("%1 is not a settings file").arg(path));
        return Outcome::Failed;
    }
    if (removeInText(text, section, key) == Edit::Unchanged) return Outcome::Unchanged;
    return store(path, text, error);
}

}  // namespace qx::app::profile
