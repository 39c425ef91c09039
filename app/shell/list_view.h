#pragma once
// Report-style lists (the formula list, the conversion units, the currency
// selection, the graph's points): column widths kept in the settings, sorting
// by a clicked column, finding a row by any of its texts, and the printout
// on Alt+P: a plain text table in "<base>.Lst" opened with the desktop's
// viewer. Plain logic over a copy of the list; list_view_widgets.h applies
// it to the widgets.

#include "platform/services.h"
#include "shell/config.h"

#include <QDateTime>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace qx::app {

// Column widths are stored in twips, 15 to a pixel.
inline constexpr int kListTwipsPerPixel = 15;
inline constexpr char kListFileExtension[] = ".Lst";

QString ListColumnKey(const QString& listName, const QString& caption);

// Nothing stored: font size (whole points) x characters x 12 twips. A width
// stored under the key in the current section counts, and one in the list's
// own section (key: the caption) wins over it; that section is only read.
int16_t ListColumnWidth(Config& config, const QString& listName, const QString& caption, int fontPoints,
                        int chars);
void ListViewSaveColumnWidth(Config& config, const QString& listName, const QString& caption, int16_t twips);

struct SortState {
    int column = 0;  // 0-based
    bool descending = false;
    friend bool operator==(const SortState&, const SortState&) = default;
};

// How the lists order two texts of the sorted column: without regard to
// case, as people read them ("bad1" before "Tom"); texts equal but for case
// keep a fixed order, capitals first.
bool ListTextLess(const QString& a, const QString& b);

// The sorted column clicked again turns the order round; another column
// becomes the sorted one in the order the list already had.
SortState ListViewColumnClick(SortState state, int column);

// A copy of a list: its columns (a hidden one has width 0) and its rows, the
// item text first, then the sub-item texts.
struct ListTable {
    struct Column {
        QString caption;
        bool hidden = false;
    };
    std::vector<Column> columns;
    std::vector<QStringList> rows;
};

// The first row after `current` (-1: none selected) with a text containing
// `text` regardless of case, going round past the last row to the first and
// on to `current` itself; -1 for none or for an empty text. Each search goes
// on from the last hit, so repeated searches walk round the hits.
int ListViewFindRow(const ListTable& table, const QString& text, int current = -1);

// The lines of the printout: title, header, one line per row, closing rule.
QStringList ListPrintLines(const ListTable& table, const QString& label, const QDateTime& now);

// Alt+P (shift bit 4 with the virtual key of P).
bool IsListPrintKey(int keyCode, int shift);

enum class PrintOutcome { NotAsked, Declined, Viewed, WriteFailed, NoViewer };

// The key handler's part: asks, writes `folder`/`baseName`.Lst anew and
// opens it. A file the program keeps is never replaced: the list goes
// beside it (PrintTarget), and the question says when a file of the user's
// will be. A file that cannot be written is reported and not opened, so an
// old printout never passes for the new one.
PrintOutcome PrintListView(const ListTable& table, const QString& label, const QString& baseName,
                           const QString& folder, int keyCode, int shift, Services& services,
                           const QDateTime& now = QDateTime::currentDateTime());

// Opens an existing file with the desktop's handler; a missing file is
// passed over quietly, a file no viewer takes is reported.
bool ViewTextFile(ShellService& shell, MessageService& messages, const QString& file);

}  // namespace qx::app
