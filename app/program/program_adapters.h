#pragma once
// The small adapters through which the editor's logic reaches the program's
// state: the user's messages, the colour scheme and the clipboard in use.

#include "editor/editor_seams.h"
#include "shell/shared_state.h"

namespace qx {

class MessageNotifier : public INotifier {
public:
    explicit MessageNotifier(app::MessageService* messages) : messages_(messages) {}
    void information(const QString& title, const QString& text) override {
        if (messages_) messages_->inform(text, title);
    }

private:
    app::MessageService* messages_;
};

class SchemeResultColors : public IResultColors {
public:
    explicit SchemeResultColors(const app::ColorScheme& scheme) : scheme_(scheme) {}
    ResultStyle element(int index) const override {
        ResultStyle s;
        int16_t size = 0;
        s.element = index;
        s.fore = scheme_.ColorRecordGet(index, s.back, s.bold, s.fontName, size);
        s.fontSize = size;
        return s;
    }

private:
    const app::ColorScheme& scheme_;
};

// The clipboard of the services in use when it is asked, so the editor's
// commands reach whichever set the program installed.
class StateClipboard : public app::ClipboardService {
public:
    explicit StateClipboard(AppState& state) : state_(state) {}
    QString text() const override {
        return state_.services.clipboard ? state_.services.clipboard->text() : QString();
    }
    void setText(const QString& text) override {
        if (state_.services.clipboard) state_.services.clipboard->setText(text);
    }
    QString knownText() const override {
        return state_.services.clipboard ? state_.services.clipboard->knownText() : QString();
    }
    QString selectionText() const override {
        return state_.services.clipboard ? state_.services.clipboard->selectionText() : QString();
    }
    bool refreshKnownText() override {
        return state_.services.clipboard && state_.services.clipboard->refreshKnownText();
    }

private:
    AppState& state_;
};

}  // namespace qx
