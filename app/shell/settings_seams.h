#pragma once
// What the settings dialog's switches reach, one small interface per part of
// the program that owns them.

namespace qx {

// The tray icon's switch (the tray service).
class ITraySwitch {
public:
    virtual ~ITraySwitch() = default;
    virtual bool showInSysTray() const = 0;
    // The desktop has a tray now.
    virtual bool desktopHasTray() const = 0;
    virtual void set(bool on) = 0;
};

// Running with the desktop session, and the editor's function feedback.
class IStartSwitches {
public:
    virtual ~IStartSwitches() = default;
    virtual bool runAtStartupGet() const = 0;
    // False when the entry could not be changed (already reported).
    virtual bool runAtStartupSet(bool on) = 0;
    virtual bool functionFeedback() const = 0;
    virtual void functionFeedbackSet(bool on) = 0;
};

// How a result in words is written.
struct WordOptions {
    bool capitalize = false;
    bool commaSeparate = false;
};

// The stored preferences that take effect the moment they change.
class IPreferences {
public:
    virtual ~IPreferences() = default;
    virtual bool preferWinHelp() const = 0;
    virtual void setHelpPreference(bool preferWinHelp) = 0;
    virtual WordOptions wordOptions() const = 0;
    virtual void saveWordOptions(WordOptions options) = 0;
};

// The program's windows above the shell, as the settings reach them.
class ISettingsViews {
public:
    virtual ~ISettingsViews() = default;
    // The editor's formula evaluated again, so a result in words follows.
    virtual void reevaluateEquation() = 0;
    virtual void showCurrencies() = 0;
    virtual void showSyntaxColours() = 0;
    // The stored scheme onto every window that shows it.
    virtual void applyColors() = 0;
};

}  // namespace qx
