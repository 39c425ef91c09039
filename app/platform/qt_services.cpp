#include "platform/qt_services.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPointer>

#include <optional>

namespace qx::app {

namespace {

QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QString startPath(const FileDialogRequest& r) {
    if (r.fileName.isEmpty()) return r.folder;
    return r.folder.isEmpty() ? r.fileName : QDir(r.folder).filePath(r.fileName);
}

// Runs a dialog made on the heap with a parent window: the parent may go
// while the dialog's loop runs and take the dialog with it, so the dialog is
// reached afterwards only when it still stands; `read` takes what an
// accepted one chose. The loop's result; Rejected when the dialog went.
template <class Dialog, class Read>
int runGuarded(Dialog* made, Read read) {
    const QPointer<Dialog> dialog(made);
    const int result = dialog->exec();
    if (!dialog) return QDialog::Rejected;
    if (result == QDialog::Accepted) read(*dialog);
    delete dialog.data();
    return result;
}

QString chooseFile(const FileDialogRequest& r, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode) {
    auto* dialog = new QFileDialog(QApplication::activeWindow(), r.caption, startPath(r), r.filter);
    dialog->setAcceptMode(accept);
    dialog->setFileMode(mode);
    QString chosen;
    runGuarded(dialog, [&](QFileDialog& d) { chosen = d.selectedFiles().value(0); });
    return chosen;
}

}  // namespace

MessageAnswer QtMessageService::show(const QString& text, MessageIcon icon, MessageButtons buttons,
                                     const QString& title) {
    auto* box = new QMessageBox(toQt(icon), title, text, toQt(buttons), QApplication::activeWindow());
    const int answer = runGuarded(box, [](QMessageBox&) {});
    switch (answer) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
}

QString QtFileDialogService::openFile(const FileDialogRequest& r) {
    return chooseFile(r, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString QtFileDialogService::saveFile(const FileDialogRequest& r) {
    return chooseFile(r, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

// The copy is read once here and then whenever the clipboard says it changed
// (also when this program sets it), never on the way of a keystroke.
QtClipboardService::QtClipboardService() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    known_ = clipboard->text();
    QObject::connect(clipboard, &QClipboard::dataChanged, clipboard,
                     [this, clipboard] { known_ = clipboard->text(); });
}

QString QtClipboardService::text() const { return QGuiApplication::clipboard()->text(); }

void QtClipboardService::setText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    known_ = text;
}

bool QtShellService::open(const QUrl& target) { return QDesktopServices::openUrl(target); }

std::optional<QColor> QtColorFontDialogService::pickColor(const QColor& initial) {
    auto* dialog = new QColorDialog(initial, QApplication::activeWindow());
    QColor chosen;
    runGuarded(dialog, [&](QColorDialog& d) { chosen = d.selectedColor(); });
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

std::optional<FontChoice> QtColorFontDialogService::pickFont(const FontChoice& initial) {
    QFont start(initial.family);
    if (initial.pointSize > 0) start.setPointSize(initial.pointSize);
    start.setBold(initial.bold);
    auto* dialog = new QFontDialog(start, QApplication::activeWindow());
    std::optional<QFont> chosen;
    runGuarded(dialog, [&](QFontDialog& d) { chosen = d.selectedFont(); });
    if (!chosen) return std::nullopt;
    return FontChoice{chosen->family(), chosen->pointSize(), chosen->bold()};
}

Services qtServices() {
    static QtMessageService messages;
    static QtFileDialogService fileDialogs;
    static QtClipboardService clipboard;
    static QtShellService shell;
    static QtColorFontDialogService colorFontDialogs;
    return Services{&messages, &fileDialogs, &clipboard, &shell, &colorFontDialogs};
}

}  // namespace qx::app
