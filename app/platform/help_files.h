// The help: HTML pages in the folder "help" beside the executable, shown at
// a topic's anchor in the program's own help window, or in the desktop's
// web browser when the user prefers it (the setting "PreferWinHelp", kept
// under its old name).
#pragma once

#include <QString>
#include <QUrl>

#include "platform/services.h"

namespace qx::app {

inline constexpr char kHelpFolderName[] = "help";

enum class HelpViewer { Window, Browser };

class HelpFiles {
public:
    void select(const QString& executableFolder, bool preferBrowser);

    HelpViewer viewer() const { return viewer_; }
    // The folder of the pages.
    const QString& folder() const { return folder_; }
    // The page of a context id with its anchor as the fragment.
    QUrl topicUrl(int contextId) const;

    // Opens the topic's page; missing pages or a browser that did not start
    // are reported in a message box. Answers whether the page was shown.
    bool show(ShellService& shell, MessageService& messages, HelpViewService* window, int contextId) const;

private:
    QString folder_;
    HelpViewer viewer_ = HelpViewer::Window;
};

}  // namespace qx::app
