// The ordered steps of start-up, and what they read.
#include "program/program.h"

#include "editor/equation_editor_window.h"
#include "collection/startup_files.h"
#include "platform/compositor.h"
#include "platform/file_ops.h"
#include "shell/general_settings.h"
#include "shell/settings_keys.h"

#include <QApplication>

namespace qx {

void Program::addStartupSteps() {
    auto step = [this](const char* name, Lifecycle::Step fn) {
        lifecycle_.addStartupStep(QString::fromLatin1(name), std::move(fn));
    };
    // The switches and the help file were taken before the engine check.
    step("AppTitle", [this] { state_.appTitle = appTitle(); });
    step("LoadSettings", [this] {
        checkDataFolder();
        app::CheckSettingsFile(state_.config, [this](const QString& message) { warnUser(message); });
        reportSettingsFailures();
        loadSettings();
    });
    step("LoadOnScreenFlags", [this] { modes_.loadOnScreenFlags(settings_); });
    step("LoadingOn", [this] { state_.loading = true; });
    step("InitLocaleChars", [this] { app::TakeEngineLocaleChars(state_, engine_); });
    step("LoadEqEdit", [this] { forms_.load(WindowId::EqEdit); });
    step("LoadMiniBar", [this] { forms_.load(WindowId::MiniBar); });
    step("LoadBigMac", [this] { forms_.load(WindowId::BigMac); });
    step("LoadFormList", [this] { forms_.load(WindowId::FormList); });
    step("SetDllCallbacks", [this] { collection_->bridge().setDllCallbacks(); });
    step("RecentCollectionsInit", [this] { collection_->collection().recentCollectionsInit(); });
    step("RepaintEditor", [this] {
        if (EquationEditorWindow* w = editor()) w->update();
    });
    // The two switches are checked against each other before either file
    // opens: one file serving as both would be destroyed by both.
    step("OpenFormulaCollection", [this] { collection_->openAtStartup(resolveStartupFiles()); });
    step("HistoryName", [this] {
        if (historyName_.isEmpty()) historyName_ = kDefaultHistoryName;
    });
    step("HistInit", [this] { history_.init(historyName_); });
    step("LoadConversion", [this] { forms_.load(WindowId::Conversion); });
    step("ColorsInit", [this] {
        state_.colors.ColorLoadAll(state_.config, false);
        applyColors();
    });
    step("StayOnTopLoad", [this] { shell_->stayOnTopLoad(); });
    step("SysTrayLoad", [this] { shell_->tray().load(); });
    step("FunctionFeedbackLoad", [this] { shell_->startControl().functionFeedbackLoad(); });
    step("LoadingOff", [this] {
        state_.loading = false;
        startedUp_ = true;
    });
    step("ShowWindowsOnScreen", [this] { modes_.showWindowsOnScreen(); });
    step("PadDotCaption", [this] {
        if (EquationEditorWindow* w = editor()) w->setKeypadDecimalPoint(QString(state_.decimalPoint));
    });
    step("SetEditMode", [this] {
        {
            // Putting the equation back writes nothing: the file holds it.
            FlagGuard restoring(restoringEquation_);
            startEquationEditing(lastEquation_.read());
        }
        collection_->showStartupReport();
    });
    step("GhostInit", [this] {
        shell_->ghostInit(editor(), ghostSupported(state_.noGhost, state_.transparencyWorks
                                                                       ? state_.transparencyWorks
                                                                       : app::compositingManagerRunning));
    });
    step("UpdateWindowMenus", [this] { modes_.updateWindowMenus(); });
    // Only now is there a collection for other programs' commands. Message
    // boxes and file, colour and font dialogs are all modal widgets, also
    // where the desktop draws the file dialog itself.
    step("CommandLinkListen", [this] {
        collection_->startCommandLink([] { return QApplication::activeModalWidget() != nullptr; });
    });
}

QString Program::resolveStartupFiles() {
    const StartupFiles files = settleStartupFiles(
        state_.commandText, state_.dataFolder, collection_->startupCollectionPath(state_.commandText),
        collection_->collection().fallbackFile(), [this](const QString& message) { warnUser(message); });
    historyName_ = files.historyName;
    return files.collection;
}

void Program::checkDataFolder() {
    QString reason;
    if (!app::fileOps().canWriteIn(state_.dataFolder, &reason)) saveReports_.dataFolderUnwritable(state_.dataFolder, reason);
}

void Program::loadSettings() {
    app::LoadGeneralSettings(state_);
    preferences_.applyStoredWordOptions();
    editorServices_->editorState().setFunctionFeedback(
        state_.config.IniGetBool(QLatin1String(app::keys::FunctionFeedback), false));
}

}  // namespace qx
