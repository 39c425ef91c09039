/*
 * Backs the program's service interfaces with Qt. Message boxes and file dialogs are made on the
 * heap, parented to the active window and run through runGuarded(), so a parent that closes while
 * one waits turns the answer into a rejection instead of leaving a dangling pointer. The clipboard
 * service keeps the text it last knew and a flag that Qt's change signal sets. It reads the
 * clipboard again only when refreshKnownText() is asked and the flag is up. Colour and font
 * choices pass through to pickColourDialog() and pickFontDialog().
 */
#include "platform/qt_services.h"

#include "platform/guarded_dialog.h"

#include "platform/colour_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

#include <optional>

#include <utility>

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

// With no name, the folder alone is the start; with no folder, the name is used as given. The
// folder "/tmp" and the name "a.txt" give "/tmp/a.txt".
QString startPath(const FileDialogRequest& r) {
    if (r.fileName.isEmpty()) return r.folder;
    return r.folder.isEmpty() ? r.fileName : QDir(r.folder).filePath(r.fileName);
}

QString chooseFile(const FileDialogRequest& r, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode) {
    auto* dialog = new QFileDialog(QApplication::activeWindow(), r.caption, startPath(r), r.filter);
    dialog->setAcceptMode(accept);
    dialog->setFileMode(mode);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, r.dontConfirmOverwrite);
    QString chosen;
    // chosen is set only for an accepted dialog, so cancelling, or a dialog gone with its parent,
    // returns an empty string.
    runGuarded(dialog, [&](QFileDialog& d) { chosen = d.selectedFiles().value(0); });
    return chosen;
}

}  // namespace

MessageAnswer QtMessageService::show(const QString& text, MessageIcon icon, MessageButtons buttons,
                                     const QString& title, DefaultButton defaultButton) {
    auto* box = new QMessageBox(toQt(icon), title, text, toQt(buttons), QApplication::activeWindow());
    const bool hasNo = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
    // No is made the default only when the box has a No button.
    if (hasNo && defaultButton == DefaultButton::No) box->setDefaultButton(QMessageBox::No);
    // Escape answers No where there is no Cancel to answer.
    if (buttons == MessageButtons::YesNo) box->setEscapeButton(QMessageBox::No);
    const int answer = runGuarded(box, [](QMessageBox&) {});
    switch (answer) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    // Any other code, such as Ok or the Rejected of a box gone with its parent, reads as No for a
    // Yes/No box and as Ok otherwise.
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

// The copy is read once here, then again only when something that shows it
// is about to: another program's text may take long to arrive, and the
// announcement comes in the middle of whatever the user is doing.
QtClipboardService::QtClipboardService() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Seeding known_ here gives refreshKnownText() a text to compare the first change against.
    known_ = clipboard->text();
    // The connection is kept so that the destructor can cut it, since the lambda holds this.
    announcements_ = QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [this] { stale_ = true; });
}

// The clipboard outlives a service made for a while (the tests' own).
QtClipboardService::~QtClipboardService() { QObject::disconnect(announcements_); }

// Reads the live clipboard rather than known_, and leaves the stale flag alone.
QString QtClipboardService::text() const { return QGuiApplication::clipboard()->text(); }

void QtClipboardService::setText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    // If an announcement of this change still sets stale_, the next refresh finds the same text
    // and reports nothing.
    known_ = text;
    stale_ = false;
}

bool QtClipboardService::refreshKnownText() {
    // std::exchange clears the flag and yields its old value, so the clipboard is read only after
    // an announcement. True comes back only when the text actually differs.
    if (!std::exchange(stale_, false)) return false;
    QString now = QGuiApplication::clipboard()->text();
    if (now == known_) return false;
    known_ = std::move(now);
    return true;
}

QString QtClipboardService::selectionText() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Systems without a selection clipboard answer an empty string.
    return clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
}

bool QtShellService::open(const QUrl& target) { return QDesktopServices::openUrl(target); }

std::optional<QColor> QtColorFontDialogService::pickColor(const QColor& initial) {
    return pickColourDialog(initial, QString());
}

std::optional<FontChoice> QtColorFontDialogService::pickFont(const FontChoice& initial) {
    QFont start(initial.family);
    // A size of 0 or less keeps QFont's default size.
    if (initial.pointSize > 0) start.setPointSize(initial.pointSize);
    start.setBold(initial.bold);
    const std::optional<QFont> chosen = pickFontDialog(start);
    if (!chosen) return std::nullopt;
    return FontChoice{chosen->family(), chosen->pointSize(), chosen->bold()};
}

Services qtServices() {
    // These are made on the first call, which must come after the application has been created,
    // because the clipboard service reads the clipboard in its constructor. Every call then hands
    // out the same objects.
    static QtMessageService messages;
    static QtFileDialogService fileDialogs;
    static QtClipboardService clipboard;
    static QtShellService shell;
    static QtColorFontDialogService colorFontDialogs;
    return Services{&messages, &fileDialogs, &clipboard, &shell, &colorFontDialogs};
}

}  // namespace qx::app
