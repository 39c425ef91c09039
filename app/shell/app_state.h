// The program-wide state: one object holds what the windows share (start-up
// and exit flags, the busy counter, the current display options, the
// configuration layer, the engine binding, the colour scheme, the help file
// and the services), so there are no free mutable globals.
#pragma once

#include <QChar>
#include <QString>

#include <cstdint>
#include <functional>

#include "platform/help_files.h"
#include "platform/services.h"
#include "shell/color_scheme.h"
#include "shell/common.h"
#include "shell/config.h"
#include "shell/display_options.h"
#include "shell/engine_binding.h"

namespace qx::app {

struct AppState {
    AppState();

    // Start-up and shutdown
    bool loading = false;
    bool exiting = false;
    bool shutdownDone = false;  // once shutdown has begun, for the rest of the process
    QString appTitle;
    QString executableFolder;  // the engine library and the help files
    QString dataFolder;        // settings, collections, history, plot files
    QString commandText;       // the command line after the program's name
    bool noMouseWheel = false;
    bool noStayOnTop = false;
    bool noGhost = false;
    // Whether see-through windows show on this display; empty: ask the
    // display (tests answer it themselves).
    std::function<bool()> transparencyWorks;

    // Syntax characters the engine reports at start-up
    QChar decimalPoint = u'.';
    QChar listSeparator = u',';

    // The editor
    DisplayOptions defDisplayOptions;
    int busyCount = 0;
    int resultStatus = 0;
    int editMode = 1;
    QString parseErrorText;
    int parseErrorCode = 0;
    bool muteParseErrors = false;  // while a sub-expression is evaluated
    // Up while the editor's own equation is evaluated: only errors raised
    // then reach the status line, never those of recomputed records, lists,
    // conversions, plots or link commands.
    bool editorEvaluating = false;
    bool formListLoading = false;  // nothing is evaluated while the list loads
    bool autoUpdateUdf = false;
    bool functionFeedback = false;  // the panel shows the function at the caret
    QString historyFileName = QStringLiteral("Quandrelix");

    // Change handlers of the equation boxes and option controls do nothing
    // while this holds.
    bool editorGuarded() const { return busyCount > 0 || loading; }
    // The help at a topic, once the shell and message services are there.
    void showHelp(int contextId);
    // The help command: the topic of the window that has the focus.
    void showHelp();

    EngineBinding engine;
    Config config;
    ColorScheme colors;
    HelpFiles help;
    Services services;
    CtrlKeyFilter ctrlKeys;
};

// The one state of the program.
AppState& appState();

// Raises a counter for the length of a scope (the editor's busy counter).
class CountGuard {
public:
    explicit CountGuard(int& counter) : counter_(counter) { ++counter_; }
    ~CountGuard() { --counter_; }
    CountGuard(const CountGuard&) = delete;
    CountGuard& operator=(const CountGuard&) = delete;

private:
    int& counter_;
};

// Sets a flag for the length of a scope and puts its old value back.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag, bool value = true) : flag_(flag), old_(flag) { flag_ = value; }
    ~FlagGuard() { flag_ = old_; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
    bool old_;
};

// The editor's display options from "DefDecPlaces", "DefTrigUnits" and
// "DefDispFormat" (defaults 4, radians, decimal), clamped to 0..14 places and
// the engine's angle units and display formats
// whatever the file holds; and the save at shutdown.
DisplayOptions LoadDefaultDisplayOptions(Config& config);
void SaveDefaultDisplayOptions(Config& config, const DisplayOptions& options);

// The engine's answer to the version check: true for the version this
// program was built for; otherwise the two messages the user sees before
// the program ends.
bool CheckDllVersion(EngineBinding& engine, MessageService& messages);

}  // namespace qx::app
