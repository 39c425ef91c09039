#pragma once
// Start-up and shutdown as named steps in order. A failing step is passed
// over and the sequence goes on. Shutdown runs once per process: after it
// has begun, every further request returns at once.

#include "shell/shared_state.h"

#include <QString>
#include <functional>
#include <vector>

namespace qx {

class Lifecycle {
public:
    using Step = std::function<void()>;
    explicit Lifecycle(AppState& state) : state_(state) {}

    void addStartupStep(const QString& name, Step step);
    void addShutdownStep(const QString& name, Step step);
    std::vector<QString> startupOrder() const;
    std::vector<QString> shutdownOrder() const;

    void startup();
    // The one road out; false when shutdown has already begun.
    bool appExit();

    // Sees the name of every step as it runs.
    std::function<void(const QString&)> trace;

private:
    struct Named {
        QString name;
        Step step;
    };
    void run(const std::vector<Named>& steps);

    AppState& state_;
    std::vector<Named> startup_;
    std::vector<Named> shutdown_;
};

}  // namespace qx
