// The real services: Qt's message boxes, file dialogs, clipboard and
// QDesktopServices. They need a QApplication.
#pragma once

#include "platform/services.h"

#include <QString>

namespace qx::app {

// The real message box; the three-button helpers of MessageService end up here through the
// five-argument show.
class QtMessageService final : public MessageService {
public:
    using MessageService::show;
    // Declaring show here would hide the base class's four-argument overload; the using line keeps
    // it callable on this type.
    MessageAnswer show(const QString& text, MessageIcon icon, MessageButtons buttons, const QString& title,
                       DefaultButton defaultButton) override;
};

class QtFileDialogService final : public FileDialogService {
public:
    QString openFile(const FileDialogRequest& request) override;
    QString saveFile(const FileDialogRequest& request) override;
};

// Copying is deleted, so one object alone owns the announcement connection and the known_ copy it
// marks.
class QtClipboardService final : public ClipboardService {
public:
    QtClipboardService();
    ~QtClipboardService() override;
    QtClipboardService(const QtClipboardService&) = delete;
    QtClipboardService& operator=(const QtClipboardService&) = delete;
    QString text() const override;
    void setText(const QString& text) override;
    QString knownText() const override { return known_; }
    bool refreshKnownText() override;
    QString selectionText() const override;

private:
    // What knownText returns without asking the clipboard's owner.
    QString known_;
    // Set when the clipboard announces a change; refreshKnownText reads the text again only then.
    bool stale_ = false;
    QMetaObject::Connection announcements_;
};

class QtShellService final : public ShellService {
public:
    bool open(const QUrl& target) override;
};

class QtColorFontDialogService final : public ColorFontDialogService {
public:
    std::optional<QColor> pickColor(const QColor& initial) override;
    std::optional<FontChoice> pickFont(const FontChoice& initial) override;
};

// One instance of each, alive for the whole run.
Services qtServices();

}  // namespace qx::app
