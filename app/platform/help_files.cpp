#include "platform/help_files.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace qx::app {

void HelpFiles::select(const QString& folder, bool preferWinHelp) {
    folder_ = folder;
    const QDir dir(folder);
    const QString winHelp = dir.filePath(QString::fromLatin1(kWinHelpFile));
    const QString htmlHelp = dir.filePath(QString::fromLatin1(kHtmlHelpFile));
    file_.clear();
    type_ = HelpType::None;
    if (QFileInfo(winHelp).isFile()) {
        file_ = winHelp;
        type_ = HelpType::WinHelp;
    }
    if ((!preferWinHelp || type_ == HelpType::None) && QFileInfo(htmlHelp).isFile()) {
        file_ = htmlHelp;
        type_ = HelpType::HtmlHelp;
    }
}

bool HelpFiles::show(ShellService& shell, MessageService& messages, int /*contextId*/) const {
    if (type_ == HelpType::None || !QFileInfo(file_).isFile()) {
        messages.warn(QStringLiteral("Cannot find the help file %1 or %2 in %3")
                          .arg(QLatin1String(kHtmlHelpFile), QLatin1String(kWinHelpFile),
                               QDir::toNativeSeparators(folder_)));
        return false;
    }
    if (!shell.open(QUrl::fromLocalFile(file_))) {
        messages.warn(QStringLiteral("Cannot open the help file ") + file_);
        return false;
    }
    return true;
}

}  // namespace qx::app
