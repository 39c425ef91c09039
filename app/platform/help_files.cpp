/*
 * Turns a help context id into a local file URL with the topic's anchor as its fragment, then
 * shows that page in the program's help window or through the desktop shell. select() sets the
 * folder and viewer that the other two read.
 */
#include "platform/help_files.h"

#include <QDir>
#include <QFileInfo>

#include "platform/help_topics.h"

namespace qx::app {

void HelpFiles::select(const QString& executableFolder, bool preferBrowser) {
    folder_ = QDir(executableFolder).filePath(QString::fromLatin1(kHelpFolderName));
    viewer_ = preferBrowser ? HelpViewer::Browser : HelpViewer::Window;
}

QUrl HelpFiles::topicUrl(int contextId) const {
    const help::TopicPlace& place = help::topicPlace(contextId);
    QUrl url = QUrl::fromLocalFile(QDir(folder_).filePath(QString::fromLatin1(place.page)));
    url.setFragment(QString::fromLatin1(place.anchor));
    return url;
}

bool HelpFiles::show(ShellService& shell, MessageService& messages, HelpViewService* window, int contextId) const {
    const QUrl url = topicUrl(contextId);
    const QString page = url.toLocalFile();
    // Checked before either viewer is tried, so a missing page gets the same warning whichever
    // viewer is chosen.
    if (!QFileInfo(page).isFile()) {
        messages.warn(QStringLiteral("Cannot find the help page %1").arg(QDir::toNativeSeparators(page)));
        return false;
    }
    // With no window given, the browser is used even when the window is preferred.
    if (viewer_ == HelpViewer::Window && window != nullptr) {
        window->showPage(url);
        return true;
    }
    if (!shell.open(url)) {
        messages.warn(QStringLiteral("Cannot open the help page in the web browser: ") +
                      QDir::toNativeSeparators(page));
        return false;
    }
    return true;
}

}  // namespace qx::app
