// The help file: "Quandrelix.chm" or "Quandrelix.hlp" beside the executable,
// opened with the desktop's default handler. An outside viewer cannot be
// handed a topic number, so every request opens the file at its start.
#pragma once

#include <QString>

#include "platform/services.h"

namespace qx::app {

enum class HelpType { None = 0, WinHelp = 1, HtmlHelp = 2 };

inline constexpr char kWinHelpFile[] = "Quandrelix.hlp";
inline constexpr char kHtmlHelpFile[] = "Quandrelix.chm";

class HelpFiles {
public:
    // The HTML help wins when both exist, unless the user prefers the other.
    void select(const QString& folder, bool preferWinHelp);

    HelpType type() const { return type_; }
    const QString& file() const { return file_; }

    // Opens the help file; a missing file or a failed start is reported in a
    // message box. Answers whether a handler was started.
    bool show(ShellService& shell, MessageService& messages, int contextId = 0) const;

private:
    QString folder_;
    QString file_;
    HelpType type_ = HelpType::None;
};

}  // namespace qx::app
