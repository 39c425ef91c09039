/*
 * Holds the list logic that does not touch widgets: column widths read from and written to Config,
 * a case-insensitive text order, toggling of the sort state, a wrap-around row search, and the
 * Alt+P printout. The printout builds padded text lines from a ListTable and asks the user through
 * services.messages. It then writes the file atomically at the path PrintTarget gives and opens it
 * through services.shell. Each stage that stops the printout returns its own PrintOutcome.
 */
#include "shell/list_view.h"

#include "platform/file_ops.h"
#include "shell/common.h"
#include "shell/print_target.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace qx::app {

// Plain concatenation: list "lvUnits" with caption "Name" gives the key "lvUnitsName".
QString ListColumnKey(const QString& listName, const QString& caption) { return listName + caption; }

int16_t ListColumnWidth(Config& config, const QString& listName, const QString& caption, int fontPoints,
                        int chars) {
    // Computed in long long and capped at the int16 maximum so large sizes cannot overflow.
    // Example: 10 points x 20 chars x 12 = 2400 twips, while 200 x 20 x 12 = 48000 is capped at
    // 32767. Non-positive points count as 1 and negative chars as 0.
    const long long computed = static_cast<long long>(std::max(fontPoints, 1)) * std::max(chars, 0) * 12;
    const auto fallback = static_cast<int16_t>(std::min<long long>(computed, std::numeric_limits<int16_t>::max()));
    const int16_t w = config.IniGetInt(ListColumnKey(listName, caption), fallback);
    // The raw read from the list's own section takes w as its default, so it wins only when a
    // value is present there.
    return config.IniReadIntRaw(listName, caption, w);
}

void ListViewSaveColumnWidth(Config& config, const QString& listName, const QString& caption, int16_t twips) {
    // Writes only the current-section key; the list's own section is never written here.
    config.IniPutInt(ListColumnKey(listName, caption), twips);
}

bool ListTextLess(const QString& a, const QString& b) {
    const int order = a.compare(b, Qt::CaseInsensitive);
    // Texts equal under case folding fall back to QString's code-unit order, where capitals come
    // first: "Tom" sorts before "tom".
    return order != 0 ? order < 0 : a < b;
}

SortState ListViewColumnClick(SortState state, int column) {
    // Switching to another column keeps the current descending flag.
    if (state.column == column)
        state.descending = !state.descending;
    else
        state.column = column;
    return state;
}

int ListViewFindRow(const ListTable& table, const QString& text, int current) {
    if (text.isEmpty()) return -1;
    const int rows = static_cast<int>(table.rows.size());
    // A current of -1 starts at row 0, and a current past the end is clamped to rows, which the
    // modulo turns into 0. Example: with 5 rows and current 3, rows 4, 0, 1, 2 and 3 are checked.
    // With no rows the loop never runs.
    const int first = std::clamp(current + 1, 0, rows);
    for (int n = 0; n < rows; ++n) {
        const int i = (first + n) % rows;
        for (const QString& cell : table.rows[static_cast<size_t>(i)])
            if (cell.contains(text, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

QStringList ListPrintLines(const ListTable& table, const QString& label, const QDateTime& now) {
    std::vector<qsizetype> widths;
    for (size_t c = 0; c < table.columns.size(); ++c) {
        qsizetype w = table.columns[c].caption.size();
        for (const QStringList& row : table.rows)
            if (c < static_cast<size_t>(row.size())) w = std::max(w, row[c].size());
        widths.push_back(table.columns[c].hidden ? 0 : w);
    }
    auto line = [&](auto cellOf) {
        QString out;
        for (size_t c = 0; c < table.columns.size(); ++c)
            if (!table.columns[c].hidden) out += cellOf(c).leftJustified(widths[c], u' ') + QStringLiteral(" | ");
        return out;
    };
    QStringList lines;
    lines << label + QStringLiteral(" : ") + QString::number(table.rows.size()) + QStringLiteral(" formula on ") +
                 FormatTimestamp(now);
    lines << line([&](size_t c) { return table.columns[c].caption; });
    for (const QStringList& row : table.rows)
        lines << line([&](size_t c) { return c < static_cast<size_t>(row.size()) ? row[c] : QString(); });
    // The closing rule is dashes to each visible column's width.
    lines << line([&](size_t c) { return QString(widths[c], u'-'); });
    return lines;
}

bool IsListPrintKey(int keyCode, int shift) { return (shift & 4) && keyCode == 'P'; }

PrintOutcome PrintListView(const ListTable& table, const QString& label, const QString& baseName,
                           const QString& folder, int keyCode, int shift, Services& services,
                           const QDateTime& now) {
    // Without a message service nothing is asked or written.
    if (!IsListPrintKey(keyCode, shift) || !services.messages) return PrintOutcome::NotAsked;
    const QString file = baseName + QLatin1String(kListFileExtension);
    const QString wanted = QDir(folder).filePath(file);
    const QString path = PrintTarget(wanted, services);
    // Moved beside a kept file, the printout is named whole.
    const QString shown = path == wanted ? file : path;
    if (!ConfirmYesNo(*services.messages, QStringLiteral("Print (") + shown + QStringLiteral(") and View the list ") +
                                              label + ReplacedFileNote(path)))
        return PrintOutcome::Declined;
    // UTF-8 with CR LF line ends, as the other printed lists are written.
    const QByteArray text = (ListPrintLines(table, label, now).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    QString error;
    // A failed write is reported and returns before the viewer, so an older file at that path is
    // never opened as the new printout.
    if (!fileOps().writeAtomically(path, text, &error)) {
        services.messages->warn(saveFailureMessage(QStringLiteral("Cannot write "), path, error));
        return PrintOutcome::WriteFailed;
    }
    if (!services.shell) return PrintOutcome::NoViewer;
    return ViewTextFile(*services.shell, *services.messages, path) ? PrintOutcome::Viewed : PrintOutcome::NoViewer;
}

bool ViewTextFile(ShellService& shell, MessageService& messages, const QString& file) {
    // A path that is missing or is a directory returns false with no message.
    if (!QFileInfo(file).isFile()) return false;
    if (shell.open(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()))) return true;
    messages.inform(QStringLiteral("Cannot find a suitable viewer for ") + file);
    return false;
}

}  // namespace qx::app
