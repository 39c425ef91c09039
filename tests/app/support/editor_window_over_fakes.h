#pragma once
// The equation editor window with the editor's services over fakes behind
// it, for tests that type into it and use its menu items.

#include "editor/edit_modes.h"
#include "editor/equation_editor_window.h"
#include "fake_road.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qxtest {

class EditorWindowOverFakes : public ::testing::Test, protected EditorServicesOverFakes {
protected:
    void TearDown() override { window.reset(); }
    // The window shown in the equation mode with `equation`, the caret in its box.
    void openWindow(const QString& equation = QString()) {
        qx::EditorWindowLinks links;
        links.services = &services;
        window = std::make_unique<qx::EquationEditorWindow>(qx::FormContext{}, state, road, std::move(links));
        services.modes().setEditMode(qx::kEditEquation, equation);
        window->show();
        edit = window->equationEdit();
        edit->setFocus();
    }
    // Key by key, as the user types.
    void type(const QString& text) {
        for (QChar c : text) QTest::keyClick(edit, c.toLatin1());
    }
    QAction* item(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }

    std::unique_ptr<qx::EquationEditorWindow> window;
    QLineEdit* edit = nullptr;
};

}  // namespace qxtest
