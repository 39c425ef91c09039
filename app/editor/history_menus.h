#pragma once
// The equation editor's history items: its menu commands, the list of
// entries under "History L&ist", and the "Pop" button with its drop-down.

#include "editor/calculation_history.h"

#include <QObject>
#include <QPointer>

class QMainWindow;

namespace qx {

class EditorHistoryMenus : public QObject, public IHistoryView {
public:
    // `messages` is asked when it is needed, so the services in use answer.
    EditorHistoryMenus(QMainWindow* window, IEquationBox& box, CalculationHistory& history,
                       std::function<app::MessageService*()> messages);
    ~EditorHistoryMenus() override;

    void showHistory(const HistoryMenuState& state) override;
    // Fills the "Pop" button's drop-down.
    void buildPopMenu();

private:
    QPointer<QMainWindow> window_;
    IEquationBox& box_;
    CalculationHistory& history_;
    std::function<app::MessageService*()> messages_;
};

}  // namespace qx
