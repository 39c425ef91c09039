#pragma once
// Where the failure of a save the program makes of its own files (settings,
// history, last equation) is told. While it runs, a message box. At an exit
// the user started, one box after the shutdown lists them all. At an exit
// nobody watches (a signal, the session's end) nothing may wait: each goes
// to standard error and the exit goes on. A data folder found unwritable at
// start-up was told once; saves that fail inside it are not told again while
// the program runs or at the user's exit.

#include <QString>
#include <QStringList>

#include <functional>

namespace qx {

enum class ExitCause {
    User,        // an exit command, the last window closed
    Unattended,  // a termination signal, the end of the session
};

class SaveFailureReports {
public:
    using Sink = std::function<void(const QString& text)>;
    // `warn` shows a message box; `log` writes one line to standard error.
    SaveFailureReports(Sink warn, Sink log) : warn_(std::move(warn)), log_(std::move(log)) {}

    // The data folder could not be written at start-up: told now, once.
    void dataFolderUnwritable(const QString& folder, const QString& reason);
    // A save of `file` failed; `message` names the file and the reason.
    void failed(const QString& file, const QString& message);

    void exitBegins(ExitCause cause);
    // After the last save of the exit: the user's exit shows what was lost.
    void exitEnds();

    static QString folderMessage(const QString& folder, const QString& reason);

private:
    bool inUnwritableFolder(const QString& file) const;

    Sink warn_;
    Sink log_;
    QString unwritableFolder_;
    bool exiting_ = false;
    ExitCause cause_ = ExitCause::User;
    QStringList atExit_;
};

}  // namespace qx
