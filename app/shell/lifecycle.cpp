/*
 * Keeps two ordered lists of named steps and runs each list in insertion order, passing each name
 * to trace just before its step. Duplicate names are kept as separate steps. Shutdown is guarded
 * by two flags in the shared AppState so that it runs at most once. It runs inside a ConfigBatch
 * over the shared config.
 */
#include "shell/lifecycle.h"

namespace qx {

void Lifecycle::addStartupStep(const QString& name, Step step) {
    startup_.push_back({name, std::move(step)});
}

void Lifecycle::addShutdownStep(const QString& name, Step step) {
    shutdown_.push_back({name, std::move(step)});
}

std::vector<QString> Lifecycle::startupOrder() const {
    std::vector<QString> names;
    for (const Named& n : startup_) names.push_back(n.name);
    return names;
}

std::vector<QString> Lifecycle::shutdownOrder() const {
    std::vector<QString> names;
    for (const Named& n : shutdown_) names.push_back(n.name);
    return names;
}

void Lifecycle::run(const std::vector<Named>& steps) {
    for (const Named& n : steps) {
        if (trace) trace(n.name);
        try {
            // An empty step is skipped, and any exception is swallowed so the steps after it still
            // run.
            if (n.step) n.step();
        } catch (...) {
        }
    }
}

void Lifecycle::startup() { run(startup_); }

bool Lifecycle::appExit() {
    // shutdownDone is never cleared, so every call after the first returns false, even once
    // exiting is false again.
    if (state_.exiting || state_.shutdownDone) return false;
    state_.shutdownDone = true;
    state_.exiting = true;
    {
        // The settings every window and area stores on the way out are
        // written in one rewrite of the file.
        app::ConfigBatch settings(state_.config);
        run(shutdown_);
    }
    // exiting is true only while the shutdown steps are running.
    state_.exiting = false;
    return true;
}

}  // namespace qx
