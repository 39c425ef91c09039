// Seams over the services that would block or reach outside a test: message
// boxes, file dialogs, the clipboard and opening files and web addresses;
// and the files the program keeps, which printouts stay clear of.
// The program installs the Qt ones (qt_services.h); tests install the
// answering doubles of tests/app/support/fake_services.h.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace qx::app {

inline constexpr char kAppTitle[] = "Quandrelix";

enum class MessageIcon { None, Information, Warning, Critical, Question };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

enum class MessageAnswer { Ok, Cancel, Yes, No };

// The button that Enter and Space answer. A question whose Yes destroys what
// the user made and cannot be undone defaults to No, so a stray key keeps
// the data; every other box keeps its first button (Yes or OK).
enum class DefaultButton { First, No };

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer show(const QString& text, MessageIcon icon, MessageButtons buttons, const QString& title,
                               DefaultButton defaultButton) = 0;
    MessageAnswer show(const QString& text, MessageIcon icon, MessageButtons buttons, const QString& title) {
        return show(text, icon, buttons, title, DefaultButton::First);
    }

    void inform(const QString& text, const QString& title = QString::fromLatin1(kAppTitle)) {
        show(text, MessageIcon::Information, MessageButtons::Ok, title);
    }
    void warn(const QString& text, const QString& title = QString::fromLatin1(kAppTitle)) {
        show(text, MessageIcon::Warning, MessageButtons::Ok, title);
    }
    void critical(const QString& text, const QString& title = QString::fromLatin1(kAppTitle)) {
        show(text, MessageIcon::Critical, MessageButtons::Ok, title);
    }
};

struct FileDialogRequest {
    QString caption;
    QString folder;       // start folder
    QString fileName;     // suggested name
    QString filter;       // Qt filter text, e.g. "Collections (*.QXC);;All files (*)"
    // The caller asks its own "already exists" question once a name is
    // chosen, so a save dialog asks none: the user is asked once.
    bool dontConfirmOverwrite = false;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen path, or an empty text when the user cancelled.
    virtual QString openFile(const FileDialogRequest& request) = 0;
    virtual QString saveFile(const FileDialogRequest& request) = 0;
};

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // Asks the clipboard's owner, which may take long or hang.
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    // A copy of the text: what a keystroke looks at, so it never waits for
    // the owner. A change the clipboard announces only marks it stale.
    virtual QString knownText() const = 0;
    // Reads the text again when a change was announced since the copy was
    // taken; true when the copy changed. For the moment the Paste tip, its
    // button or a menu is about to show, never for a keystroke.
    virtual bool refreshKnownText() = 0;
    // The text of the X primary selection, what a middle click pastes;
    // empty where there is no selection, no owner or no text.
    virtual QString selectionText() const = 0;
};

class ShellService {
public:
    virtual ~ShellService() = default;
    // Opens a file or address with the desktop's default handler; false when
    // no handler could be started.
    virtual bool open(const QUrl& target) = 0;
};

// The program's own help window: shows a help page at its anchor.
class HelpViewService {
public:
    virtual ~HelpViewService() = default;
    virtual void showPage(const QUrl& page) = 0;
    // The window goes, its place kept (at shutdown).
    virtual void closeWindow() {}
};

struct FontChoice {
    QString family;
    int pointSize = 0;
    bool bold = false;

    bool operator==(const FontChoice&) const = default;
};

// The desktop's colour and font dialogs.
class ColorFontDialogService {
public:
    virtual ~ColorFontDialogService() = default;
    // The chosen colour; nothing when the user cancelled.
    virtual std::optional<QColor> pickColor(const QColor& initial) = 0;
    // The chosen font among the screen fonts; nothing when the user cancelled.
    // The dialog cannot hold a size within bounds, so the caller checks it.
    virtual std::optional<FontChoice> pickFont(const FontChoice& initial) = 0;
};

// The files the program keeps while it runs (the open collection, the
// history, the settings, the last equation, the plot file): a printed list
// never takes their place.
class KeptFilesService {
public:
    virtual ~KeptFilesService() = default;
    virtual QStringList keptFiles() const = 0;
};

// The services in use, one set for the whole program.
struct Services {
    MessageService* messages = nullptr;
    FileDialogService* fileDialogs = nullptr;
    ClipboardService* clipboard = nullptr;
    ShellService* shell = nullptr;
    ColorFontDialogService* colorFontDialogs = nullptr;
    HelpViewService* helpView = nullptr;
    const KeptFilesService* keptFiles = nullptr;
};

}  // namespace qx::app
