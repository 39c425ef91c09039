// The ordered steps of shutdown, and what they write.
#include "program/program.h"

#include "platform/file_ops.h"
#include "shell/general_settings.h"

#include <QCoreApplication>

namespace qx {

void Program::addShutdownSteps() {
    auto step = [this](const char* name, Lifecycle::Step fn) {
        lifecycle_.addShutdownStep(QString::fromLatin1(name), std::move(fn));
    };
    // Before anything ends: a command taken now would be answered and lost.
    step("CommandLinkClose", [this] { collection_->stopCommandLink(); });
    step("EngineTerm", [this] {
        FormulaBridge::UserMenuBatch batch(collection_->bridge());
        engine_.Term();
    });
    step("UnloadDialogs", [this] {
        dialogs_->unloadAll();
        findReplace_->unloadAll();
        syntax_->unloadDialog();
        if (state_.services.helpView) state_.services.helpView->closeWindow();
    });
    // The stay-on-top flags are written before the windows that carry them go.
    step("StayOnTopSave", [this] { shell_->stayOnTopSave(); });
    step("UnloadSecondaryWindows", [this] { unloadSecondaryWindows(); });
    step("SysTrayRemove", [this] { shell_->tray().remove(); });
    step("FormulaCollectionTerm", [this] { collection_->collection().formulaCollectionTerm(); });
    step("HistTerm", [this] { history_.term(); });
    // An equation whose save failed while the program ran gets its last try.
    step("SaveLastEquation", [this] { saveLastEquationAtExit(); });
    step("SaveOnScreenFlags", [this] { modes_.saveOnScreenFlags(settings_); });
    step("SaveSettings", [this] { saveSettings(); });
    step("UnloadConversion", [this] {
        conversion_->saveSettings();
        unloadForm(WindowId::Conversion);
    });
    step("UnloadFormList", [this] {
        collection_->unloadWindow();
        unloadForm(WindowId::FormList);
    });
    step("UnloadBigMac", [this] {
        syntax_->detachBigMac();
        unloadForm(WindowId::BigMac);
    });
    step("UnloadMiniBar", [this] { unloadForm(WindowId::MiniBar); });
    step("UnloadEqEdit", [this] { unloadForm(WindowId::EqEdit); });
}


bool Program::appExit(ExitCause cause) {
    if (state_.exiting || state_.shutdownDone) return false;
    reportSavesOnTheWayOut(cause);
    const bool ran = lifecycle_.appExit();
    // The box of failed saves needs the application's loop still running:
    // a loop started after exit() returns at once, and the box with it.
    saveReports_.exitEnds();
    QCoreApplication::exit(0);
    return ran;
}

void Program::reportSavesOnTheWayOut(ExitCause cause) {
    saveReports_.exitBegins(cause);
    // The settings written on the way out are told whatever was told before.
    reportSettingsFailures();
    shutdownMessages_.setUnattended(cause == ExitCause::Unattended);
}

bool Program::saveEarly() {
    if (!startedUp_ || state_.exiting || state_.shutdownDone) return false;
    // Nobody watches an end from outside: what fails goes to standard error.
    reportSavesOnTheWayOut(ExitCause::Unattended);
    {
        app::ConfigBatch settings(state_.config);
        for (WindowId id : kShownWindows)
            if (QxForm* shown = forms_.form(id)) shown->savePlacement();
        conversion_->saveSettings();
        modes_.saveOnScreenFlags(settings_);
        saveSettings();
    }
    saveLastEquationAtExit();
    history_.save();
    return true;
}

namespace {
QString lastEquationFailure(const QString& file, const QString& reason) {
    return app::saveFailureMessage(QStringLiteral("The last equation could not be saved to "), file, reason);
}
}  // namespace

void Program::saveLastEquation(const QString& text) {
    if (restoringEquation_) {
        lastEquation_.knownToHold(text);
        return;
    }
    lastEquation_.ask(text);
    if (lastEquation_.pending())
        typingPaused_.start();
    else
        typingPaused_.stop();
}

void Program::saveLastEquationWhileRunning() {
    typingPaused_.stop();
    QString error;
    if (lastEquation_.savePending(&error) || lastEquationFailureReported_) return;
    lastEquationFailureReported_ = true;
    saveReports_.failed(lastEquation_.path(), lastEquationFailure(lastEquation_.path(), error));
}

void Program::saveLastEquationAtExit() {
    typingPaused_.stop();
    QString error;
    if (lastEquation_.savePending(&error)) return;
    saveReports_.failed(lastEquation_.path(), lastEquationFailure(lastEquation_.path(), error));
}

void Program::reportSettingsFailures() {
    const QString file = state_.config.iniFile();
    state_.config.reportFirstWriteFailure(file,
                                          [this, file](const QString& message) { saveReports_.failed(file, message); });
}

void Program::commitData() {
    if (state_.shutdownDone || state_.loading) return;
    saveLastEquationWhileRunning();
    modes_.saveOnScreenFlags(settings_);
    saveSettings();
}

void Program::saveSettings() { app::SaveGeneralSettings(state_); }

}  // namespace qx
