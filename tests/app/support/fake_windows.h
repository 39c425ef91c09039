// Windows, a window directory, menus and a settings store that record what
// the window services do to them, for tests without widgets.
#pragma once

#include "shell/settings_store.h"
#include "shell/window_modes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace qxtest {

// A window kept as plain flags: showing, hiding, minimising and restoring set them, while raising
// and focusing only count.
struct FakeWindow : qx::IManagedWindow {
    bool visible = false;
    bool minimised = false;
    bool onTop = false;
    int raises = 0;
    int focuses = 0;
    int onTopCalls = 0;  // each real change of the stay-on-top state
    bool isVisible() const override { return visible; }
    bool isMinimised() const override { return minimised; }
    void showWindow() override { visible = true; }
    void hideWindow() override { visible = false; }
    void minimise() override { minimised = true; }
    void restoreNormal() override { minimised = false; }
    void bringToFront() override { ++raises; }
    void focusControl() override { ++focuses; }
    bool isStayOnTop() const override { return onTop; }
    void setStayOnTop(bool on) override {
        // Setting the state the window already has is not counted.
        if (on != onTop) ++onTopCalls;
        onTop = on;
    }
};

struct FakeDirectory : qx::IWindowDirectory {
    std::map<qx::WindowId, std::unique_ptr<FakeWindow>> windows;
    std::vector<qx::WindowId> loads;
    std::vector<qx::WindowId> missing;  // windows that cannot be loaded
    // loaded finds only windows already made and never creates one.
    qx::IManagedWindow* loaded(qx::WindowId id) override {
        auto it = windows.find(id);
        return it == windows.end() ? nullptr : it->second.get();
    }
    qx::IManagedWindow* load(qx::WindowId id) override {
        // An id listed in missing fails before anything is made.
        if (std::find(missing.begin(), missing.end(), id) != missing.end()) return nullptr;
        auto& w = windows[id];
        // The first load makes the window and logs its id in loads. Later loads return the same
        // window, so loads holds each id once.
        if (!w) {
            w = std::make_unique<FakeWindow>();
            loads.push_back(id);
        }
        return w.get();
    }
    // at is for ids not listed in missing, since it dereferences whatever load returns.
    FakeWindow& at(qx::WindowId id) { return *static_cast<FakeWindow*>(load(id)); }
};

struct FakeMenus : qx::IMenuItems {
    std::map<QString, bool> checked;
    std::map<QString, QString> captions;
    void setChecked(const QString& item, bool on) override { checked[item] = on; }
    void setCaption(const QString& item, const QString& c) override { captions[item] = c; }
};

// Settings are kept in one map by key alone. The section argument is ignored, so the same key in
// two sections shares one value.
struct MapStore : qx::ISettingsStore {
    std::map<QString, QString> values;
    int writes = 0;
    std::optional<QString> read(const QString&, const QString& k) const override {
        auto it = values.find(k);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void write(const QString&, const QString& k, const QString& v) override {
        values[k] = v;
        // Every write counts, even one that leaves the value unchanged.
        ++writes;
    }
};

}  // namespace qxtest
