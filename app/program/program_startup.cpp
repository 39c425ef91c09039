// The ordered steps of start-up, and what they read.
#include "program/program.h"

#include "editor/equation_editor_window.h"
#include "platform/compositor.h"
#include "platform/cp1252.h"
#include "shell/command_line.h"
#include "shell/settings_file_check.h"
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
        checkSettingsFile();
        loadSettings();
    });
    step("LoadOnScreenFlags", [this] { modes_.loadOnScreenFlags(settings_); });
    step("LoadingOn", [this] { state_.loading = true; });
    step("InitLocaleChars", [this] { initLocaleChars(); });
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
    step("LoadingOff", [this] { state_.loading = false; });
    step("ShowWindowsOnScreen", [this] { modes_.showWindowsOnScreen(); });
    step("PadDotCaption", [this] {
        if (EquationEditorWindow* w = editor()) w->setKeypadDecimalPoint(QString(state_.decimalPoint));
    });
    step("SetEditMode", [this] {
        startEquationEditing(app::cp1252::decode(lastEquation_.read()));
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
    QString collection = collection_->startupCollectionPath(state_.commandText);
    historyName_ = kDefaultHistoryName;
    app::GetCommandLineSwitch(state_.commandText, QStringLiteral("History"), historyName_);
    auto historyFile = [this](const QString& name) { return historyFilePath(state_.dataFolder, name); };
    if (!app::SameFile(collection, historyFile(historyName_))) return collection;
    if (!app::SameFile(collection, historyFile(kDefaultHistoryName))) {
        warnUser(QStringLiteral("The history file ") + historyFile(historyName_) +
                 QStringLiteral(" is the formula collection's file. The history is kept in ") +
                 historyFile(kDefaultHistoryName) + QStringLiteral(" instead."));
        historyName_ = kDefaultHistoryName;
        return collection;
    }
    warnUser(QStringLiteral("The formula collection ") + collection +
             QStringLiteral(" is the history file. The default collection is opened instead."));
    return collection_->collection().fallbackFile();
}

void Program::checkSettingsFile() {
    app::Config& config = state_.config;
    if (const QString moved = app::setAsideUnreadableSettings(config.iniFile()); !moved.isEmpty()) warnUser(moved);
    config.reportFirstWriteFailure(config.iniFile(), [this](const QString& message) { warnUser(message); });
}

void Program::loadSettings() {
    app::Config& config = state_.config;
    // Out-of-range values from a hand-edited file are clamped before any
    // box or the engine sees them.
    state_.defDisplayOptions = app::LoadDefaultDisplayOptions(config);
    state_.historyFileName =
        config.IniGetString(QLatin1String(app::keys::HistoryFileName), QStringLiteral("Quandrelix"));
    state_.autoUpdateUdf = config.IniGetBool(QLatin1String(app::keys::AutoUpdateUDF), false);
    preferences_.applyStoredWordOptions();
    editorServices_->editorState().setFunctionFeedback(
        config.IniGetBool(QLatin1String(app::keys::FunctionFeedback), false));
}

void Program::initLocaleChars() {
    const QChar list = engine_.GetListSepChar();
    if (!list.isNull()) state_.listSeparator = list;
    const QChar point = engine_.GetDPChar();
    if (!point.isNull()) state_.decimalPoint = point;
    state_.config.setDecimalPoint(state_.decimalPoint);
}

}  // namespace qx
