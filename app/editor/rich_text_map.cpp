/*
 * Maps positions between the equation's plain text and the coloured box's text. The box's text
 * adds line breaks of its own and shows each CR LF, CR or LF as one LF. The constructor walks both
 * strings once and records, for each shown position, the plain position it stands at; toShown and
 * toPlain search and read that table. build makes the shown text from the plain text and a list of
 * break positions. applyEdit turns an edited shown text back into plain text and rebuilds the map
 * over the edited box.
 */
#include "editor/rich_text_map.h"

#include "editor/changed_span.h"

#include <algorithm>

namespace qx {
namespace {

// Typed text loses both kinds of break before it joins the plain text.
bool isBreak(QChar c) { return c == u'\r' || c == u'\n'; }

}  // namespace

// A plain cursor i advances when the shown character matches plain[i] and stays put otherwise, so
// the table never decreases. Example: plain "a\r\nb" and shown "a\nb" give 0, 1, 3, then 4 for the
// end.
RichTextMap::RichTextMap(QString plain, QString shown) : plain_(std::move(plain)), shown_(std::move(shown)) {
    const qsizetype n = plain_.size();
    qsizetype i = 0;
    shownToPlain_.reserve(static_cast<size_t>(shown_.size()) + 1);
    for (qsizetype j = 0; j < shown_.size(); ++j) {
        shownToPlain_.push_back(static_cast<int>(i));
        const QChar c = shown_[j];
        // A shown LF for a plain CR takes the CR and any LF after it; a lone plain LF matches in
        // the next branch.
        if (c == u'\n' && i < n && plain_[i] == u'\r') {
            i += (i + 1 < n && plain_[i + 1] == u'\n') ? 2 : 1;  // the equation's own break, as one
        } else if (i < n && plain_[i] == c) {
            ++i;
        }
        // Otherwise a break of the box's own: no plain character behind it.
    }
    // The end entry answers toPlain at the shown length and keeps toShown's look-ahead at j + 1 in
    // range.
    shownToPlain_.push_back(static_cast<int>(n));
}

// Each entry equal to i adds one break, so a repeated position adds two. Entries already passed
// are skipped, so a break aimed at the LF of a CR LF is dropped: with plain "a\r\nb" and {2}, i
// jumps from 1 to 3.
RichTextMap RichTextMap::build(const QString& plain, const std::vector<int>& breaksBefore) {
    QString shown;
    shown.reserve(plain.size() + static_cast<qsizetype>(breaksBefore.size()));
    auto next = breaksBefore.begin();
    for (qsizetype i = 0; i < plain.size(); ++i) {
        while (next != breaksBefore.end() && *next <= i) {
            if (*next == i) shown += u'\n';
            ++next;
        }
        const QChar c = plain[i];
        if (c == u'\r') {
            shown += u'\n';
            if (i + 1 < plain.size() && plain[i + 1] == u'\n') ++i;
        } else {
            shown += c;
        }
    }
    return RichTextMap(plain, shown);
}

// Example: plain "ab" with a break before 1 shows "a\nb" with table 0, 1, 1, 2. lower_bound finds
// j = 1, a box break (its next entry is also 1), so the result is 2, just before 'b'. Positions
// past the end give the shown length.
int RichTextMap::toShown(int plainPosition) const {
    // The first shown position whose plain character is at or after it, past
    // the box's own breaks in front of it.
    const auto at = std::lower_bound(shownToPlain_.begin(), shownToPlain_.end(), plainPosition);
    int j = static_cast<int>(at - shownToPlain_.begin());
    while (j < shown_.size() && shown_[j] == u'\n' && shownToPlain_[static_cast<size_t>(j) + 1] == shownToPlain_[static_cast<size_t>(j)])
        ++j;
    return std::min<int>(j, static_cast<int>(shown_.size()));
}

// Clamping lets any int be asked; the end entry answers the shown length.
int RichTextMap::toPlain(int shownPosition) const {
    const int j = std::clamp<int>(shownPosition, 0, static_cast<int>(shown_.size()));
    return shownToPlain_[static_cast<size_t>(j)];
}

// Example: shown "a\nb" for plain "ab", edited to "a\nxb" with prefix 2 and suffix 1. plainFrom is
// 1 and plainTo is 1. typed is "x", so the result is "axb" and shift is 1.
QString RichTextMap::applyEdit(const QString& edited, int& start, int& length) {
    const int before = static_cast<int>(shown_.size());
    const int after = static_cast<int>(edited.size());
    const ChangedSpan span = changedSpan(shown_, edited);
    const int prefix = static_cast<int>(span.prefix);
    const int suffix = static_cast<int>(span.suffix);
    const int plainFrom = toPlain(prefix);
    const int plainTo = std::max(plainFrom, toPlain(before - suffix));
    QString typed = edited.mid(prefix, after - prefix - suffix);
    typed.removeIf(isBreak);
    const QString result = plain_.left(plainFrom) + typed + plain_.mid(plainTo);
    const int shift = static_cast<int>(typed.size()) - (plainTo - plainFrom);

    // Positions in the kept prefix map through the old table. Those in the kept suffix map from
    // the old end plus shift. Those inside the typed span map to plainFrom plus the non-break
    // characters before them.
    auto mapped = [&](int x) {
        x = std::clamp(x, 0, after);
        if (x <= prefix) return toPlain(x);
        if (x >= after - suffix) return toPlain(before - (after - x)) + shift;
        QString part = edited.mid(prefix, x - prefix);
        part.removeIf(isBreak);
        return plainFrom + static_cast<int>(part.size());
    };
    // The end is mapped first, while start still holds the old value.
    const int end = mapped(start + length);
    start = mapped(start);
    length = std::max(0, end - start);
    *this = RichTextMap(result, edited);
    return result;
}

}  // namespace qx
