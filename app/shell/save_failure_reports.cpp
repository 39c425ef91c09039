/*
 * Decides how each failed save is reported. During an unattended exit the message goes to the log.
 * A file in a folder already reported unwritable is silenced. During a user's exit messages are
 * gathered and shown once at its end; at any other time the warning is shown at once.
 */
#include "shell/save_failure_reports.h"

#include <QDir>
#include <QFileInfo>

namespace qx {

QString SaveFailureReports::folderMessage(const QString& folder, const QString& reason) {
    return QStringLiteral("The data folder ") + folder + QStringLiteral(" cannot be written: ") + reason +
           QStringLiteral(". Settings, history and the last equation will not be kept this session.");
}

void SaveFailureReports::dataFolderUnwritable(const QString& folder, const QString& reason) {
    // The cleaned path is stored so that later files can be compared against it.
    unwritableFolder_ = QDir::cleanPath(folder);
    if (warn_) warn_(folderMessage(folder, reason));
}

bool SaveFailureReports::inUnwritableFolder(const QString& file) const {
    // Only files directly in that folder match; a file in a subfolder does not.
    return !unwritableFolder_.isEmpty() && QDir::cleanPath(QFileInfo(file).absolutePath()) == unwritableFolder_;
}

void SaveFailureReports::failed(const QString& file, const QString& message) {
    // Nobody is there to answer a box: the log keeps every loss.
    if (exiting_ && cause_ == ExitCause::Unattended) {
        if (log_) log_(message);
        return;
    }
    if (inUnwritableFolder(file)) return;
    if (exiting_) {
        // A repeated message is gathered only once.
        if (!atExit_.contains(message)) atExit_ << message;
        return;
    }
    if (warn_) warn_(message);
}

void SaveFailureReports::exitBegins(ExitCause cause) {
    exiting_ = true;
    cause_ = cause;
    atExit_.clear();
}

void SaveFailureReports::exitEnds() {
    // Only a user's exit shows the gathered messages, one per line; after any other exit they are
    // dropped.
    if (exiting_ && cause_ == ExitCause::User && !atExit_.isEmpty() && warn_) warn_(atExit_.join(u'\n'));
    atExit_.clear();
    exiting_ = false;
}

}  // namespace qx
