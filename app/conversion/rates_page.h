#pragma once
// The rate table inside the page the rate service answers with. The page is
// outside input: it is only parsed (never run), its size is checked first,
// and a page without the table gives nothing.

#include <QByteArray>
#include <QString>

#include <optional>

namespace qx {

// Larger pages are refused unread; the engine refuses larger rate files too.
inline constexpr qint64 kMaxRatePageBytes = 4 * 1024 * 1024;

// The text of the first element, in document order, whose text has
// "Base currency:" starting within its first 9 characters and the header
// "Currency,Code,USD/1 Unit,Units/1 USD" starting at its 2nd to 999th
// character (both without regard to case). A <br> reads as a line break,
// and block elements (div, p, tr, li, headings...) end a line.
std::optional<QString> FindRateTable(const QByteArray& page);

}  // namespace qx
