/*
 * Builds the two-page settings dialog, wires each control to its link, and fills the controls from
 * the scheme and the links. Every control is registered under its object name with addControl and
 * fetched again by that name through control<T>() or check(), so the names built here must match
 * those used when connecting and loading. The constructor builds, connects, restores placement and
 * loads while loading_ is held, so the toggled signals raised by loading reach no link. Colour
 * edits live only in the sample boxes until acceptColors captures and saves them, while
 * cancelColors reloads the stored scheme. closeDialog runs its work once, closing the picker
 * before the dialog dismisses itself.
 */
#include "shell/settings_dialog.h"

#include "shell/app_state.h"
#include "shell/picker_placement.h"
#include "shell/color_widgets.h"
#include "shell/common.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qx {

namespace {

// Joins name and index with an underscore, e.g. ("tbColSel", 3) gives "tbColSel_3"; building,
// connecting and loading all use it, so a row's names agree.
QString indexed(const char* name, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index); }

// One switch: name becomes the object name looked up later, caption its text, and a non-null tip
// its tooltip.
struct CheckRow {
    const char* name;
    const char* caption;
    const char* tip;
};

constexpr CheckRow kGeneralChecks[] = {
    {"CheckSysTray", "Show Quandrelix in the System Tra&y", nullptr},
    {"CheckRunAtStartup", "&Run Quandrelix at System startup", nullptr},
    {"CheckFunctionFeedback", "&Enable function feedback in main panel.",
     "In the equation edit window, the cursor position is shown in the panel. Enable function feedback allows "
     "Quandrelix to display function information in the panel as you scroll through an expression."},
};

// These names equal indexed("OptionHelpPreference", n) for n 0 and 1, which connecting and loading
// use; option 1 stands for preferWinHelp true.
constexpr CheckRow kHelpOptions[] = {
    {"OptionHelpPreference_0", "&Help window", "Help in the program's own window"},
    {"OptionHelpPreference_1", "&Web browser", "Help in your web browser"},
};

constexpr CheckRow kWordChecks[] = {
    {"CheckWordCapitalize", "Capitalize Units Words", nullptr},
    {"CheckCommaSeparate", "Comma Separate Units Sections", nullptr},
};

}  // namespace

SettingsDialog::SettingsDialog(FormContext context, SettingsDialogParts parts)
    : QxForm(kSettingsDialogName, RestoreMode::PositionOnly, false, context),
      parts_(std::move(parts)),
      context_(std::move(context)) {
    // Held through building, connecting and loading so the handlers that test loading_ ignore the
    // toggles that setting initial values causes.
    app::FlagGuard loading(loading_);
    setWindowTitle(QStringLiteral("Quandrelix Configuration "));
    buildControls();
    connectControls();
    formOpenRestore();
    loadValues();
    closeOnEscape([this] { closeDialog(); });
}

// picker_ is a QPointer, so once the picker is destroyed data() is null and this delete does
// nothing.
SettingsDialog::~SettingsDialog() { delete picker_.data(); }

QLineEdit* SettingsDialog::sampleBox(int element) const {
    return control<QLineEdit>(indexed("tbColSel", element));
}

QCheckBox* SettingsDialog::check(const char* name) const {
    return control<QCheckBox>(QString::fromLatin1(name));
}

void SettingsDialog::buildControls() {
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTabConfig"));
    addControl(tabs);
    tabs->addTab(buildColorPage(), QStringLiteral(" Configure Colors"));
    tabs->addTab(buildGeneralPage(), QStringLiteral(" General Settings"));
    setCentralWidget(tabs);
}

QWidget* SettingsDialog::buildColorPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("FrameColors"));
    addControl(frame);
    auto* grid = new QGridLayout(frame);
    // Sets the object name and registers the widget under that same name, so control<T>(name)
    // finds it later.
    auto add = [this](QWidget* w, const QString& name) {
        w->setObjectName(name);
        addControl(name, w);
        return w;
    };
    grid->addWidget(add(new QLabel(QStringLiteral("Description"), frame), QStringLiteral("SkinLabelTitleDesc")), 0, 0);
    grid->addWidget(add(new QLabel(QStringLiteral("Example"), frame), QStringLiteral("SkinLabelTitleExample")), 0, 1);
    // Grid row e + 1 because row 0 holds the two titles; column 0 is the element's name, 1 its
    // sample, 2 its Change button.
    for (int e = 0; e < app::kColorElementCount; ++e) {
        grid->addWidget(add(new QLabel(frame), indexed("SkinLabelColSel", e)), e + 1, 0);
        auto* sample = new QLineEdit(frame);
        sample->setReadOnly(true);
        sample->setMinimumWidth(320);
        grid->addWidget(add(sample, indexed("tbColSel", e)), e + 1, 1);
        auto* change = new QPushButton(QStringLiteral("Change"), frame);
        // Keeps a Change button from becoming the dialog's default button when it takes the focus.
        change->setAutoDefault(false);
        grid->addWidget(add(change, indexed("cbColSel", e)), e + 1, 2);
    }
    column->addWidget(frame);
    column->addLayout(buttonRow(
        page, {{"cbColSettingsAccept", "&Accept"}, {"cbColSettingsDefault", "&Default"}, {"cbColSettingsCancel", "&Cancel"}}));
    return page;
}

QWidget* SettingsDialog::buildGeneralPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto frame = [this, page](const char* name, const char* title) {
        auto* f = new QGroupBox(QString::fromLatin1(title), page);
        f->setObjectName(QString::fromLatin1(name));
        addControl(f);
        // The layout is parented to the frame, so it becomes f->layout(), which place() adds
        // buttons to.
        new QVBoxLayout(f);
        return f;
    };
    auto place = [this](QGroupBox* f, QAbstractButton* b, const CheckRow& row) {
        b->setObjectName(QString::fromLatin1(row.name));
        if (row.tip) b->setToolTip(QString::fromLatin1(row.tip));
        addControl(b);
        f->layout()->addWidget(b);
    };
    QGroupBox* general = frame("FrameGeneral", "General Preferences");
    for (const CheckRow& row : kGeneralChecks) place(general, new QCheckBox(QString::fromLatin1(row.caption)), row);
    // Beside the tray switch while the desktop has no tray.
    auto* noTray = new QLabel(kNoTrayNote, general);
    noTray->setObjectName(QStringLiteral("lblNoSysTray"));
    noTray->setWordWrap(true);
    noTray->hide();
    addControl(noTray);
    // The general frame's layout holds the three switches in table order; index 1 puts the note
    // straight after the tray switch, ahead of the run-at-startup one.
    static_cast<QVBoxLayout*>(general->layout())->insertWidget(1, noTray);
    QGroupBox* help = frame("FrameHelpPreference", "Help Preference");
    help->layout()->addWidget(new QLabel(QStringLiteral("Select your preferred help presentation system:")));
    for (const CheckRow& row : kHelpOptions) place(help, new QRadioButton(QString::fromLatin1(row.caption)), row);
    QGroupBox* words = frame("FrameWordDisplay", "Word Display Options");
    for (const CheckRow& row : kWordChecks) place(words, new QCheckBox(QString::fromLatin1(row.caption)), row);
    column->addWidget(general);
    column->addWidget(help);
    column->addWidget(words);
    column->addLayout(buttonRow(
        page, {{"cbFOREXUpdate", "FOREX Update.."}, {"cbSyntaxHighlightConfigure", "Syntax Highlight Configure.."}}));
    column->addStretch();
    return page;
}

void SettingsDialog::connectControls() {
    auto clicked = [this](const QString& name, auto fn) {
        connect(control<QPushButton>(name), &QPushButton::clicked, this, fn);
    };
    for (int e = 0; e < app::kColorElementCount; ++e) clicked(indexed("cbColSel", e), [this, e] { openPicker(e); });
    clicked(QStringLiteral("cbColSettingsAccept"), [this] { acceptColors(); });
    clicked(QStringLiteral("cbColSettingsDefault"), [this] { defaultColors(); });
    clicked(QStringLiteral("cbColSettingsCancel"), [this] { cancelColors(); });

    const SettingsDialogLinks& l = parts_.links;
    auto switched = [this](const char* name, auto fn) {
        // Every switch reaches its link only outside loading_; a null link makes its lambda return
        // without effect.
        connect(check(name), &QCheckBox::toggled, this, [this, fn](bool on) {
            if (!loading_) fn(on);
        });
    };
    switched("CheckSysTray", [t = l.tray](bool on) {
        if (t) t->set(on);
    });
    // The box shows the entry as it really stands after each change.
    switched("CheckRunAtStartup", [this, start = l.start](bool on) {
        // runAtStartupSet may fail, so the box is set again from runAtStartupGet; the quiet guard
        // keeps that setChecked from re-entering this handler.
        if (!start) return;
        start->runAtStartupSet(on);
        app::FlagGuard quiet(loading_);
        check("CheckRunAtStartup")->setChecked(start->runAtStartupGet());
    });
    switched("CheckFunctionFeedback", [start = l.start](bool on) {
        if (start) start->functionFeedbackSet(on);
    });
    // Both radios signal on every change; only the one turning on acts, and n > 0 means the web
    // browser option's index 1, stored as preferWinHelp true.
    for (int n : {0, 1})
        connect(control<QRadioButton>(indexed("OptionHelpPreference", n)), &QRadioButton::toggled, this,
                [this, n](bool on) {
                    if (on && !loading_ && parts_.links.preferences)
                        parts_.links.preferences->setHelpPreference(n > 0);
                });
    // Either word box stores both boxes' current states together, then has the equation evaluated
    // again.
    for (const char* name : {"CheckWordCapitalize", "CheckCommaSeparate"})
        connect(check(name), &QCheckBox::toggled, this, [this] {
            if (!loading_) wordOptionClicked();
        });
    clicked(QStringLiteral("cbFOREXUpdate"), [this] {
        // Stay-on-top is dropped first so the window opened next is not kept beneath this dialog.
        keepOnTop(false);
        if (parts_.links.views) parts_.links.views->showCurrencies();
    });
    clicked(QStringLiteral("cbSyntaxHighlightConfigure"), [this] {
        keepOnTop(false);
        if (parts_.links.views) parts_.links.views->showSyntaxColours();
    });
}

void SettingsDialog::loadValues() {
    for (int e = 0; e < app::kColorElementCount; ++e) {
        control<QLabel>(indexed("SkinLabelColSel", e))->setText(app::ColorElementName(e));
        sampleBox(e)->setText(app::ColorElementSample(e));
        // Without this the line edit would show the end of a sample wider than the box.
        sampleBox(e)->setCursorPosition(0);  // the sample's start, not its end
    }
    showSchemeOnSamples();
    // Accept starts disabled; the picker is given this button as a target, and defaultColors
    // enables it.
    control(QStringLiteral("cbColSettingsAccept"))->setEnabled(false);

    const SettingsDialogLinks& l = parts_.links;
    // With no preferences link the help window option, index 0, is checked.
    const bool winHelp = l.preferences && l.preferences->preferWinHelp();
    control<QRadioButton>(indexed("OptionHelpPreference", winHelp ? 1 : 0))->setChecked(true);
    check("CheckSysTray")->setChecked(l.tray && l.tray->showInSysTray());
    // The note shows only when a tray link exists and reports no tray; without a link it stays
    // hidden.
    control(QStringLiteral("lblNoSysTray"))->setVisible(l.tray && !l.tray->desktopHasTray());
    check("CheckRunAtStartup")->setChecked(l.start && l.start->runAtStartupGet());
    check("CheckFunctionFeedback")->setChecked(l.start && l.start->functionFeedback());
    // A null preferences link leaves both word boxes unchecked, the WordOptions defaults.
    const WordOptions words = l.preferences ? l.preferences->wordOptions() : WordOptions{};
    check("CheckWordCapitalize")->setChecked(words.capitalize);
    check("CheckCommaSeparate")->setChecked(words.commaSeparate);
    control<QTabWidget>(QStringLiteral("SSTabConfig"))->setCurrentIndex(0);
}

void SettingsDialog::showSchemeOnSamples() {
    if (!parts_.scheme) return;
    for (int e = 0; e < app::kColorElementCount; ++e) app::ColorApplyToTextBox(sampleBox(e), *parts_.scheme, e);
}

void SettingsDialog::wordOptionClicked() {
    if (parts_.links.preferences)
        parts_.links.preferences->saveWordOptions(
            {check("CheckWordCapitalize")->isChecked(), check("CheckCommaSeparate")->isChecked()});
    if (parts_.links.views) parts_.links.views->reevaluateEquation();
}

void SettingsDialog::openPicker(int element) {
    if (!parts_.scheme) return;
    // The picker that goes puts the dialog back on top: close it first.
    if (picker_) picker_->closeDialog();
    keepOnTop(false);
    ColorPickerParts parts;
    parts.scheme = parts_.scheme;
    parts.config = parts_.config;
    parts.messages = parts_.messages;
    parts.dialogs = parts_.dialogs;
    parts.noStayOnTop = parts_.noStayOnTop;
    // Clears picker_ so the next Change builds a new picker, and puts the dialog back on top
    // unless the dialog itself is closing.
    parts.closed = [this] {
        picker_ = nullptr;
        if (!closing_) keepOnTop(true);
    };
    auto* picker = new ColorPicker(context_, std::move(parts));
    picker_ = picker;
    picker->setTarget(sampleBox(element), control<QAbstractButton>(QStringLiteral("cbColSettingsAccept")));
    parts_.scheme->edited = parts_.scheme->record(element);
    picker->setWindowTitle(QStringLiteral("Quandrelix") + QStringLiteral(" Color Picker ") + app::ColorElementName(element));
    picker->setElement(element);
    QWidget* change = control(indexed("cbColSel", element));
    // The Change button's rectangle in global coordinates; its centre picks the screen, through
    // the context's hook when one is set.
    const QRect button(change->mapToGlobal(QPoint(0, 0)), change->size());
    const QRect screen =
        context_.screenFor ? context_.screenFor(button.center()) : availableScreenAt(button.center());
    // The placement is computed by the picker once it knows its frame size, from the button, this
    // dialog's frame and that screen.
    picker->placeFrameBy([button, dialog = placedFrame(), screen](const QSize& frame) {
        return colorPickerPlace(button, dialog, frame, screen);
    });
    picker->showWindow();
    // The sample's current text, which may already hold earlier unaccepted edits, seeds the
    // picker.
    picker->setSampleText(sampleBox(element)->text());
}

void SettingsDialog::acceptColors() {
    if (parts_.scheme && parts_.config) {
        // Only here do the samples' colours go back into the scheme; it is saved in full and then
        // applied to the views.
        for (int e = 0; e < app::kColorElementCount; ++e) app::ColorCaptureFromTextBox(sampleBox(e), *parts_.scheme, e);
        parts_.scheme->ColorSaveAll(*parts_.config);
        if (parts_.links.views) parts_.links.views->applyColors();
    }
    // The dialog closes even when scheme or config is missing, though nothing is then saved.
    closeDialog();
}

void SettingsDialog::defaultColors() {
    if (!parts_.scheme || !parts_.config || !parts_.messages) return;
    if (!app::ConfirmYesNo(*parts_.messages, kResetColorsPrompt)) return;
    // Passing true loads the factory scheme rather than the stored one, which cancelColors loads
    // with false.
    parts_.scheme->ColorLoadAll(*parts_.config, true);
    showSchemeOnSamples();
    // Otherwise the factory scheme could be shown but never stored.
    control(QStringLiteral("cbColSettingsAccept"))->setEnabled(true);
}

void SettingsDialog::cancelColors() {
    if (parts_.scheme && parts_.config) {
        // Reloading the stored scheme discards what the picker and Default put on the samples
        // before they are repainted.
        parts_.scheme->ColorLoadAll(*parts_.config, false);
        showSchemeOnSamples();
    }
    control(QStringLiteral("cbColSettingsAccept"))->setEnabled(false);
    closeDialog();
}

void SettingsDialog::keepOnTop(bool on) {
    // With noStayOnTop set, neither this dialog nor its callers ever change the stay-on-top flag.
    if (!parts_.noStayOnTop) setStayOnTop(on);
}

bool SettingsDialog::event(QEvent* event) {
    // The dialog comes back on top whenever the user returns to it.
    // Changing the window's flags re-creates it, so never inside its own
    // activation.
    if (event->type() == QEvent::WindowActivate)
        QMetaObject::invokeMethod(
            this, [this] {
                // Skipped while a picker is open so the picker stays above the dialog, and once
                // closing so a closed dialog is not raised again.
                if (!closing_ && !picker_) keepOnTop(true);
            },
            Qt::QueuedConnection);
    return QxForm::event(event);
}

void SettingsDialog::closeDialog() {
    // Later calls return at once; closing_ also stops the picker's closed callback and queued
    // activations from setting stay-on-top again.
    if (closing_) return;
    closing_ = true;
    if (picker_) picker_->closeDialog();
    keepOnTop(false);
    dismiss(parts_.closed);
}

}  // namespace qx
