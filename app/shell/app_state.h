#pragma once
// Program-wide state: one object, owned by the start-up sequence and handed
// to the windows and the editor logic. Flags and counters that guard
// re-entry are raised through the scope guards below, so an early return or
// an exception can never leave the editor deaf for the rest of the run.

#include <QString>
#include <cstdint>

namespace qx {

struct DisplayOptions {
    int decimalPlaces = 4;
    int angleUnit = 0;      // 0 Rad, 1 Deg, 2 Grad
    int displayFormat = 0;  // 0 Decimal .. 10 Words

    friend bool operator==(const DisplayOptions&, const DisplayOptions&) = default;
};

inline constexpr int kMaxEditorDecimalPlaces = 14;
inline constexpr int kMaxAngleUnit = 2;
inline constexpr int kMaxDisplayFormat = 10;

// Options from files or boxes are clamped where they enter, so nothing out of
// range ever reaches the engine.
DisplayOptions clampedDisplayOptions(DisplayOptions options);
int clampedDecimalPlaces(int places);

struct AppState {
    bool loading = false;        // start-up steps 6..16
    bool exiting = false;        // while shutdown runs
    bool shutdownDone = false;   // once shutdown has begun, for the rest of the process
    int busyCount = 0;           // the program itself is writing the editor
    bool formListLoading = false;

    DisplayOptions displayOptions;
    bool autoUpdateUdf = false;
    QString historyFileName = QStringLiteral("Quandrelix");

    int resultStatus = 0;
    QString parseErrorText;
    int parseErrorCode = 0;
    bool muteParseErrors = false;

    QString decimalPoint = QStringLiteral(".");
    QString listSeparator = QStringLiteral(",");

    bool noMouseWheel = false;
    bool noStayOnTop = false;
    bool noGhost = false;

    // Change handlers of the equation boxes and option controls do nothing
    // while this holds.
    bool editorGuarded() const { return busyCount > 0 || loading; }
};

class BusyGuard {
public:
    explicit BusyGuard(int& counter) : counter_(counter) { ++counter_; }
    ~BusyGuard() { --counter_; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    int& counter_;
};

class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace qx
