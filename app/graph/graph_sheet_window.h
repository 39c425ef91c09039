#pragma once
// frmGraphSheet, the graph window: y = f(x) or x(t), y(t) typed in its
// boxes, the curve on the first tab, the point list on the second and the
// readout below. Built from its table of controls; its events go to the
// plotting, readout and plot-file logic.

#include "graph/plot_file.h"
#include "graph/plot_logic.h"
#include "graph/plot_readout.h"
#include "editor/editor_keys.h"
#include "editor/editor_seams.h"
#include "editor/window_seams.h"
#include "shell/forms.h"

#include <functional>
#include <memory>

class QLineEdit;
class QTabWidget;
class QTreeWidget;

namespace qx {

class PlotWidget;

inline const QString kGraphSheetName = QStringLiteral("frmGraphSheet");

// What the window's commands reach outside it; a missing one is not called.
struct GraphSheetPeers {
    IWindowCommands* program = nullptr;
    IWindowLook* look = nullptr;
    // The shared key handler of the formula boxes.
    IBoxKeys* boxKeys = nullptr;
    // The function keys in every other control.
    IFunctionKeyActions* functionKeys = nullptr;
    IBoxNudge* nudge = nullptr;
};

struct GraphSheetParts {
    app::Config* config = nullptr;
    IPlotEngine* engine = nullptr;
    app::Services services;
    QString programFolder;
    QChar decimalPoint = u'.';
    GraphSheetPeers peers;
};

class GraphSheetWindow : public QxForm, public IPlotForm {
    Q_OBJECT
public:
    GraphSheetWindow(FormContext context, GraphSheetParts parts);
    ~GraphSheetWindow() override;

    PlotLogic& plot() { return *plot_; }
    PlotReadout& readout() { return *readout_; }
    PlotFile& plotFile() { return *file_; }
    PlotWidget* plotControl() const { return plotWidget_; }
    bool loading() const { return loading_; }

    void ApplyPlotMode();
    void SetPlotAngleUnit(int unit);
    void PlotWheelStep(int step);
    void PlotNudgeBox(QLineEdit* box, int step, QWidget* up, QWidget* down);
    void QXPlotProperties_Load() { file_->QXPlotProperties_Load(); }
    // The wheel member: a positive rotation steps up, any other down.
    void Form_MouseWheel(int keys, int rotation) { (void)keys; PlotWheelStep(rotation > 0 ? 1 : -1); }
    // Stores the plot file and its name (the query unload).
    void saveState();
    // The window goes for good: its file, the name and its placement.
    void unload();

    // IPlotForm
    QString boxText(PlotBox box) const override;
    void setBoxText(PlotBox box, const QString& text) override;
    void setBoxBack(PlotBox box, unsigned colour) override;
    void setTabCaption(int tab, const QString& caption) override;
    QString panelText() const override;
    void setPanelText(const QString& text) override;
    void setMenuChecked(const QString& item, bool on) override;
    void setCaption(const QString& caption) override { setWindowTitle(caption); }
    int currentTab() const override;
    void showTab(int tab) override;
    void focusBox(PlotBox box) override;
    void pointListChanged() override;
    void pointSelectionChanged() override;

private:
    void buildMenus();
    void buildControls();
    void connectControls();
    void connectMenus();
    void connectPlotEvents();
    void load();
    void keyDown(int& keyCode, int shift);
    void updateNudgeButtons(QLineEdit* box);
    QLineEdit* edit(const char* name) const;
    QLineEdit* box(PlotBox which) const;
    QWidget* widget(const char* name) const { return control(QString::fromLatin1(name)); }

    GraphSheetParts parts_;
    QTabWidget* tabs_ = nullptr;
    PlotWidget* plotWidget_ = nullptr;
    QTreeWidget* list_ = nullptr;
    bool loading_ = false;
    std::unique_ptr<PlotLogic> plot_;
    std::unique_ptr<PlotReadout> readout_;
    std::unique_ptr<PlotFile> file_;
};

}  // namespace qx
