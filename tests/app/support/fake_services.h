// Answering doubles of the services for tests: nothing blocks, every request
// is recorded, answers are queued beforehand. A message or dialog that finds
// no queued answer is recorded as unexpected, so a test fails instead of
// hanging on a modal box.
#pragma once

#include <QStringList>
#include <QUrl>

#include <deque>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace qx::app {

struct ShownMessage {
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
    QString title;
    DefaultButton defaultButton = DefaultButton::First;
};

class FakeMessageService final : public MessageService {
public:
    using MessageService::show;
    MessageAnswer show(const QString& text, MessageIcon icon, MessageButtons buttons, const QString& title,
                       DefaultButton defaultButton) override {
        shown.push_back({text, icon, buttons, title, defaultButton});
        if (whileShown) whileShown();
        if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
        if (answers.empty()) {
            ++unexpected;
            return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
        }
        const MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }

    std::vector<ShownMessage> shown;
    std::deque<MessageAnswer> answers;
    int unexpected = 0;
    // Runs while a message is up, as events delivered by its own loop would.
    std::function<void()> whileShown;
};

class FakeFileDialogService final : public FileDialogService {
public:
    QString openFile(const FileDialogRequest& request) override { return answer(request); }
    QString saveFile(const FileDialogRequest& request) override { return answer(request); }

    std::vector<FileDialogRequest> requests;
    std::deque<QString> answers;  // an empty text stands for Cancel
    int unexpected = 0;

private:
    QString answer(const FileDialogRequest& request) {
        requests.push_back(request);
        if (answers.empty()) {
            ++unexpected;
            return {};
        }
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
};

class FakeClipboardService final : public ClipboardService {
public:
    QString text() const override {
        ++reads;
        return content;
    }
    void setText(const QString& text) override { content = text; }
    QString knownText() const override { return content; }
    // The copy always follows `content`; `announced` stands for a change
    // another program made since the copy was last read.
    bool refreshKnownText() override {
        ++refreshes;
        return std::exchange(announced, false);
    }
    QString selectionText() const override { return selection; }
    QString content;
    QString selection;  // the X primary selection
    mutable int reads = 0;  // times the owner was asked
    bool announced = false;
    int refreshes = 0;
};

class FakeShellService final : public ShellService {
public:
    bool open(const QUrl& target) override {
        opened.push_back(target);
        return succeed;
    }
    std::vector<QUrl> opened;
    bool succeed = true;
};

// Answers are queued; an empty optional stands for Cancel.
class FakeColorFontDialogService final : public ColorFontDialogService {
public:
    std::optional<QColor> pickColor(const QColor& initial) override {
        colorRequests.push_back(initial);
        return next(colorAnswers);
    }
    std::optional<FontChoice> pickFont(const FontChoice& initial) override {
        fontRequests.push_back(initial);
        return next(fontAnswers);
    }

    std::vector<QColor> colorRequests;
    std::deque<std::optional<QColor>> colorAnswers;
    std::vector<FontChoice> fontRequests;
    std::deque<std::optional<FontChoice>> fontAnswers;
    int unexpected = 0;

private:
    template <typename T>
    std::optional<T> next(std::deque<std::optional<T>>& answers) {
        if (answers.empty()) {
            ++unexpected;
            return std::nullopt;
        }
        // The answer leaves its optional rather than being copied as one:
        // g++ 12 takes a copy of an optional<FontChoice> for a read of an
        // uninitialised string (a false -Wmaybe-uninitialized).
        if (!answers.front()) {
            answers.pop_front();
            return std::nullopt;
        }
        T a = std::move(*answers.front());
        answers.pop_front();
        return a;
    }
};

// Records the pages the help window was asked to show.
class FakeHelpViewService final : public HelpViewService {
public:
    void showPage(const QUrl& page) override { shown.push_back(page); }
    std::vector<QUrl> shown;
};

// The files a test says the program keeps.
class FakeKeptFilesService final : public KeptFilesService {
public:
    QStringList keptFiles() const override { return files; }
    QStringList files;
};

// All the doubles, ready to hand over as Services.
struct FakeServices {
    FakeMessageService messages;
    FakeFileDialogService fileDialogs;
    FakeClipboardService clipboard;
    FakeShellService shell;
    FakeColorFontDialogService colorFontDialogs;
    FakeHelpViewService helpView;
    FakeKeptFilesService kept;
    Services services() {
        return Services{&messages, &fileDialogs, &clipboard, &shell, &colorFontDialogs, &helpView, &kept};
    }
};

}  // namespace qx::app
