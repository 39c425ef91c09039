#pragma once
// Plot files: everything of one graph (both modes' formulas and ranges, the
// limit, mode, angle unit, tab, switches and the graph control's own
// settings) in a profile file with one section "Plotter", read and written
// through the configuration layer switched to that file for the duration.
//
// Layout: "[Plotter]", then the control's properties in kPlotPropertyRows
// order, the four fonts (eight keys each: the value's word followed by the
// font's prefix) after "PlotTrackMode", "PlotAxesThru0Show",
// "PlotAxesThru0Color", then the sheet's own keys (kPlotSheetKeys order).
// A file that is not a regular text file of lines "[section]", "key=value"
// or ";comment", or that has sections but no "Plotter", is not a plot file:
// it is refused with a message and never written.

#include "graph/plot_readout.h"
#include "platform/services.h"
#include "shell/config.h"

#include <functional>

namespace qx {

inline constexpr char kPlotFileExtension[] = ".QXP";
inline constexpr char kPlotSection[] = "Plotter";
// A value's longest text: the equation's limit, so a formula is kept whole.
inline constexpr int kPlotTextLength = 32767;
inline constexpr char kPlotFileNameKey[] = "QXPlotFileName";
inline const QString kPlotDefaultBaseName = QStringLiteral("Graph Data");
inline const QString kPlotFontPrefixes[kPlotFontCount] = {
    QStringLiteral("PlotTrackMode"), QStringLiteral("PlotTickFont"), QStringLiteral("PlotTitleFont"),
    QStringLiteral("PlotIdentFont")};

// Why the file at `path` is not a plot file; empty when it is one, or does
// not exist yet.
QString PlotFileProblem(const QString& path);

struct PlotFileParts {
    app::Config* config = nullptr;
    IPlotForm* form = nullptr;
    PlotLogic* plot = nullptr;
    PlotReadout* readout = nullptr;
    PlotModel* control = nullptr;
    app::MessageService* messages = nullptr;
    app::FileDialogService* dialogs = nullptr;
    QString programFolder;
    QString programName = QStringLiteral("Quandrelix");
    std::function<void()> applyPlotMode;
};

class PlotFile {
public:
    explicit PlotFile(PlotFileParts parts);

    QString PlotFileName;  // the current plot file
    QString defaultFile() const;

    // Fills the sheet from the file and replots. A file that is not a plot
    // file is reported and changes nothing; false then.
    bool PlotFileLoad(const QString& path);
    // False when nothing could be written (`report`: with a message).
    bool PlotFileSave(const QString& path, bool report = true);
    // The window's load: the named file, else the default file, else the
    // default texts in the boxes (a name that cannot be read gives defaults).
    void loadOrDefaults(const QString& path);
    void PlotFontLoad(const QString& prefix, int font);
    void PlotFontSave(const QString& prefix, int font);

    // The three dialogs of the File menu.
    void QXPlotProperties_Load();
    void NewPlotFile();
    void SavePlotFileAs();

private:
    QString askName(const QString& title);
    bool confirmOverwrite(const QString& name);
    void refuse(const QString& problem);
    void readSheetKeys();
    void readControlKeys();
    void writeControlKeys();
    void writeSheetKeys();
    void showFileInCaption(const QString& path);
    // A value of the file being read; one too long keeps `fallback` and is
    // named in the load's message.
    QString readText(const QString& key, const QString& fallback);
    QStringList tooLong_;

    PlotFileParts p_;
};

}  // namespace qx
