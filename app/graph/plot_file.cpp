/*
 * Reads and writes a graph's plot file through the configuration layer, which ConfigFileScope
 * points at the file's Plotter section for one load or save. PlotFileLoad and PlotFileSave both
 * run PlotFileProblem first, so a file that is not a plot file is reported and left as it is. A
 * load fills the sheet's boxes and switches, then the control's properties and fonts, then the
 * menu checks, and replots through applyPlotMode last. A save writes the control's keys before the
 * sheet's. Load and New in the File menu save the current file to itself before PlotFileName moves
 * to another.
 */
#include "graph/plot_file.h"

#include "graph/plot_numbers.h"
#include "platform/profile_file.h"
#include "shell/common.h"
#include "shell/settings_keys.h"

#include <QFileInfo>

#include <algorithm>
#include <span>

namespace qx {
namespace {

const QString kSection = QString::fromLatin1(kPlotSection);

// Ties a stored key to its input box and to the text the box gets when the file lacks the key.
struct SheetKey {
    const char* key;
    PlotBox box;
    const char* fallback;
};
// The input boxes in the order they are stored; "TrackTangent" follows the limit.
constexpr SheetKey kSingleKeys[] = {
    {"Plot1FnStr", PlotBox::Formula, "sin(x)"},     {"Plot1IndVar", PlotBox::Unk1Var, "x"},
    {"Plot1StartVal", PlotBox::Unk1Stt, "-10.0"},   {"Plot1EndVal", PlotBox::Unk1End, "10.0"},
    {"Plot1StepVal", PlotBox::Unk1Step, "0.1"},     {"PlotAbsLimitVal", PlotBox::AbsLimit, "0"},
};
// The dual mode's boxes, read and written after TrackTangent.
constexpr SheetKey kDualKeys[] = {
    {"Plot2FnXStr", PlotBox::DualX, "sin(t)"},      {"Plot2FnYStr", PlotBox::DualY, "cos(t)"},
    {"Plot2IndVar", PlotBox::Unk2Var, "t"},         {"Plot2StartVal", PlotBox::Unk2Stt, "-1.0"},
    {"Plot2EndVal", PlotBox::Unk2End, "1.0"},       {"Plot2StepVal", PlotBox::Unk2Step, "0.1"},
};

QString latin(const char* s) { return QString::fromLatin1(s); }

// Blank lines and comments pass. A section needs at least one character between its brackets, and
// a key line needs a non-empty name before its first '='; so "[]" and "=5" fail.
bool isPlotFileLine(const QString& line) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';')) return true;
    if (t.startsWith(u'[')) return t.endsWith(u']') && t.size() > 2;
    const int eq = t.indexOf(u'=');
    return eq > 0;
}

}  // namespace

QString PlotFileProblem(const QString& path) {
    // An empty path means the configuration's own file, and a missing path is a file yet to be
    // made; neither is a problem.
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    // A dangling symlink does not exist but is still checked, and it fails as not a regular file.
    if (!info.exists() && !info.isSymLink()) return {};
    if (!info.isFile()) return QStringLiteral("it is not a regular file");
    QByteArray text;
    if (app::profile::loadText(path, text) != app::profile::Load::Ok)
        return QStringLiteral("it is not a text file of settings");
    bool anySection = false, anyKey = false, plotter = false;
    // Lines are split on '\n' only; trimmed() removes a trailing '\r'.
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (!isPlotFileLine(line)) return QStringLiteral("it holds lines that are not settings");
        anyKey = anyKey || (!line.isEmpty() && !line.startsWith(u';') && !line.startsWith(u'['));
        if (line.startsWith(u'[')) {
            anySection = true;
            plotter = plotter || line.mid(1, line.size() - 2).trimmed().compare(kSection, Qt::CaseInsensitive) == 0;
        }
    }
    // An empty or comment-only file passes. Once a file has any section or key, it needs a Plotter
    // section, matched without regard to case or to spaces inside the brackets.
    if ((anySection || anyKey) && !plotter) return QStringLiteral("it has no \"Plotter\" section");
    return {};
}

// The name starts as the default file in the program folder.
PlotFile::PlotFile(PlotFileParts parts) : p_(std::move(parts)) { PlotFileName = defaultFile(); }

QString PlotFile::defaultFile() const {
    return app::AppFilePath(p_.programFolder, kPlotDefaultBaseName + latin(kPlotFileExtension));
}

// Without a message service the problem is dropped without a word.
void PlotFile::refuse(const QString& problem) {
    if (p_.messages) p_.messages->warn(problem);
}

bool PlotFile::PlotFileLoad(const QString& path) {
    if (const QString problem = PlotFileProblem(path); !problem.isEmpty()) {
        refuse(QStringLiteral("The file ") + path + QStringLiteral(" is not a plot file: ") + problem +
               QStringLiteral(". It was not loaded and is left as it is."));
        return false;
    }
    app::Config& config = *p_.config;
    // Cleared on each load, so the message names only this load's long values.
    tooLong_.clear();
    {
        // Only read: a key the file lacks takes its default and is not
        // written, so opening a file never changes it.
        app::ConfigFileScope scope(config, path.isEmpty() ? config.iniFile() : path, kSection);
        showFileInCaption(path);
        readSheetKeys();
        readControlKeys();
        // Set after readControlKeys, so the checks show the control's loaded grid and zero-axis
        // state; TrackTangent was read by readSheetKeys.
        p_.form->setMenuChecked(QStringLiteral("mnuPlotShowGrid"), p_.control->showGrid());
        p_.form->setMenuChecked(QStringLiteral("mnuPlotShowZeroAxis"), p_.control->axesThru0());
        p_.form->setMenuChecked(QStringLiteral("mnuPlotShowTangent"), p_.readout->TrackTangent);
    }
    // Reported once, after every key is read, naming each value that was too long.
    if (!tooLong_.isEmpty())
        refuse(QStringLiteral("In the plot file ") + path + QStringLiteral(", the value of ") +
               tooLong_.join(QStringLiteral(", ")) + QStringLiteral(" is longer than %1 characters and was not loaded.")
                                                        .arg(kPlotTextLength));
    // Replotting runs even when some values were too long.
    if (p_.applyPlotMode) p_.applyPlotMode();
    return true;
}

// A missing named file still loads, with every key at its fallback. If a named file is refused,
// the default file is tried. If that is refused too, only the boxes get the fallback texts, and
// PlotFileName stays on the default file.
void PlotFile::loadOrDefaults(const QString& path) {
    PlotFileName = path;
    if (PlotFileLoad(PlotFileName)) return;
    PlotFileName = defaultFile();
    // The default file is not tried twice when it was the one named.
    if (path != PlotFileName && PlotFileLoad(PlotFileName)) return;
    // The switches, angle unit and control keep the values they had.
    for (const auto& keys : {std::span<const SheetKey>(kSingleKeys), std::span<const SheetKey>(kDualKeys)})
        for (const SheetKey& k : keys) p_.form->setBoxText(k.box, latin(k.fallback));
    if (p_.applyPlotMode) p_.applyPlotMode();
}

void PlotFile::showFileInCaption(const QString& path) {
    p_.form->setCaption(p_.programName + QStringLiteral(" Graph : ") + app::FileBaseName(path));
}

QString PlotFile::readText(const QString& key, const QString& fallback) {
    // The fallback goes in escaped and capped at kPlotTextLength. An empty answer marks a stored
    // value over that length, which keeps the fallback and is listed in tooLong_.
    const std::optional<QString> text =
        p_.config->IniGetText(key, app::IniEscape(fallback, kPlotTextLength), kPlotTextLength);
    if (text) return *text;
    tooLong_ << key;
    return fallback;
}

void PlotFile::readSheetKeys() {
    app::Config& c = *p_.config;
    // The tab is clamped to 0 or 1.
    p_.form->showTab(std::clamp<int>(c.IniGetInt(QStringLiteral("PlotFormSetTab"), 0), 0, 1));
    p_.plot->plotDual = c.IniGetBool(QStringLiteral("FormStateDual"), false);
    p_.plot->plotGrid = c.IniGetBool(QStringLiteral("PlotShowGrid"), false);
    p_.plot->plotZeroAxis = c.IniGetBool(QStringLiteral("PlotShowZeroAxis"), false);
    // A missing key keeps the current angle unit, and any stored value goes through
    // clampAngleUnit.
    p_.plot->plotAngleUnit =
        app::clampAngleUnit(c.IniGetInt(QStringLiteral("PlotTrigUnits"), static_cast<int16_t>(p_.plot->plotAngleUnit)));
    auto box = [&](const SheetKey& k) {
        p_.form->setBoxText(k.box, readText(latin(k.key), latin(k.fallback)));
    };
    for (const SheetKey& k : kSingleKeys) box(k);
    // Read between the two box lists, in the same order writeSheetKeys stores them.
    p_.readout->TrackTangent = c.IniGetBool(QStringLiteral("TrackTangent"), false);
    for (const SheetKey& k : kDualKeys) box(k);
}

void PlotFile::readControlKeys() {
    app::Config& c = *p_.config;
    PlotModel& control = *p_.control;
    for (const PlotPropertyRow& row : kPlotPropertyRows) {
        const QString key = latin(row.key);
        if (key == u"PlotElement") continue;  // written for others to read
        // Each property's current text is its fallback, so a missing key leaves the control as it
        // is.
        control.setPropertyText(key, readText(key, control.propertyText(key)));
    }
    for (int font = 0; font < kPlotFontCount; ++font) PlotFontLoad(kPlotFontPrefixes[font], font);
    control.setAxesThru0(c.IniGetBool(QStringLiteral("PlotAxesThru0Show"), control.axesThru0()));
    // The colour is read as a long, with the current colour as fallback, and handed to the control
    // as text.
    control.setPropertyText(QStringLiteral("PlotAxesThru0Color"),
                            QString::number(c.IniGetLong(QStringLiteral("PlotAxesThru0Color"),
                                                         control.colourProperty(QStringLiteral("PlotAxesThru0Color")))));
}

void PlotFile::PlotFontLoad(const QString& prefix, int which) {
    PlotFont f = p_.control->font(which);
    // Each key is the word followed by the font's prefix, such as FontBoldPlotTickFont, and the
    // font's current value is the fallback.
    auto text = [&](const char* word, const QString& current) { return readText(latin(word) + prefix, current); };
    auto flag = [&](const char* word, bool current) {
        // A text PlotBoolValue cannot read keeps the current flag.
        return PlotBoolValue(text(word, PlotBoolText(current))).value_or(current);
    };
    auto whole = [&](const char* word, int current) {
        bool ok = false;
        const int v = text(word, QString::number(current)).trimmed().toInt(&ok);
        // A non-number keeps the current value.
        return ok ? v : current;
    };
    f.bold = flag("FontBold", f.bold);
    f.charset = whole("FontCharset", f.charset);
    f.italic = flag("FontItalic", f.italic);
    f.name = text("FontName", f.name);
    bool ok = false;
    // The size is written with PlotShortestText and read back as a double; an unreadable size
    // keeps the current one.
    const double size = text("FontSize", PlotShortestText(f.size)).trimmed().toDouble(&ok);
    if (ok) f.size = size;
    f.strikethrough = flag("FontStrikethrough", f.strikethrough);
    f.underline = flag("FontUnderline", f.underline);
    f.weight = whole("FontWeight", f.weight);
    p_.control->setFont(which, f);
}

void PlotFile::PlotFontSave(const QString& prefix, int which) {
    app::Config& c = *p_.config;
    const PlotFont f = p_.control->font(which);
    auto put = [&](const char* word, const QString& value) { c.IniPutText(latin(word) + prefix, value, kPlotTextLength); };
    put("FontBold", PlotBoolText(f.bold));
    put("FontCharset", QString::number(f.charset));
    put("FontItalic", PlotBoolText(f.italic));
    put("FontName", f.name);
    put("FontSize", PlotShortestText(f.size));
    put("FontStrikethrough", PlotBoolText(f.strikethrough));
    put("FontUnderline", PlotBoolText(f.underline));
    put("FontWeight", QString::number(f.weight));
}

bool PlotFile::PlotFileSave(const QString& path, bool report) {
    if (const QString problem = PlotFileProblem(path); !problem.isEmpty()) {
        if (report)
            refuse(QStringLiteral("The file ") + path + QStringLiteral(" is not a plot file: ") + problem +
                   QStringLiteral(". The graph was not saved there."));
        return false;
    }
    app::Config& config = *p_.config;
    // Failures left from earlier writes are taken first, so only this save's failures are counted.
    config.takeWriteFailures();
    {
        app::ConfigFileScope scope(config, path.isEmpty() ? config.iniFile() : path, kSection);
        app::ConfigBatch batch(config);
        // Control keys go first, then the sheet's, the order the file layout lists.
        writeControlKeys();
        writeSheetKeys();
    }
    // The save succeeds only when no write failed; otherwise the message carries the
    // configuration's last error.
    if (config.takeWriteFailures() == 0) return true;
    if (report) refuse(QStringLiteral("The graph could not be saved to ") + path + QStringLiteral(": ") + config.lastError());
    return false;
}

void PlotFile::writeControlKeys() {
    app::Config& c = *p_.config;
    const PlotModel& control = *p_.control;
    for (const PlotPropertyRow& row : kPlotPropertyRows) {
        const QString key = latin(row.key);
        // The grid switch is stored as a bool from showGrid(); every other property is stored as
        // its text.
        if (key == u"PlotShowGrid") c.IniPutBool(key, control.showGrid());
        else c.IniPutText(key, control.propertyText(key), kPlotTextLength);
    }
    for (int font = 0; font < kPlotFontCount; ++font) PlotFontSave(kPlotFontPrefixes[font], font);
    c.IniPutBool(QStringLiteral("PlotAxesThru0Show"), control.axesThru0());
    c.IniPutLong(QStringLiteral("PlotAxesThru0Color"), control.colourProperty(QStringLiteral("PlotAxesThru0Color")));
}

void PlotFile::writeSheetKeys() {
    app::Config& c = *p_.config;
    c.IniPutInt(QStringLiteral("PlotFormSetTab"), static_cast<int16_t>(p_.form->currentTab()));
    c.IniPutBool(QStringLiteral("FormStateDual"), p_.plot->plotDual);
    c.IniPutBool(QStringLiteral("PlotShowGrid"), p_.plot->plotGrid);
    c.IniPutBool(QStringLiteral("PlotShowZeroAxis"), p_.plot->plotZeroAxis);
    c.IniPutInt(QStringLiteral("PlotTrigUnits"), static_cast<int16_t>(p_.plot->plotAngleUnit));
    for (const SheetKey& k : kSingleKeys) c.IniPutText(latin(k.key), p_.form->boxText(k.box), kPlotTextLength);
    c.IniPutBool(QStringLiteral("TrackTangent"), p_.readout->TrackTangent);
    for (const SheetKey& k : kDualKeys) c.IniPutText(latin(k.key), p_.form->boxText(k.box), kPlotTextLength);
}

QString PlotFile::askName(const QString& title) {
    // Without a dialog service the current name comes back, so New and Save as stop on the
    // unchanged name.
    if (!p_.dialogs) return PlotFileName;
    app::FileDialogRequest request;
    request.caption = title;
    request.fileName = PlotFileName;
    request.folder = QFileInfo(PlotFileName).absolutePath();
    request.filter = QStringLiteral("(*.QXP) (*.QXP *.qxp)");
    // The title chooses the dialog: only a title starting with "Load" opens a file.
    const bool load = title.startsWith(u"Load");
    // New and Save as ask their own question (confirmOverwrite).
    request.dontConfirmOverwrite = !load;
    const QString chosen = load ? p_.dialogs->openFile(request) : p_.dialogs->saveFile(request);
    // A cancelled dialog answers with the name it was given.
    return chosen.isEmpty() ? PlotFileName : chosen;
}

bool PlotFile::confirmOverwrite(const QString& name) {
    // A name that does not exist needs no question; without a message service an existing file is
    // never overwritten.
    if (!app::FileExists(name)) return true;
    return p_.messages &&
           app::ConfirmYesNo(*p_.messages, QStringLiteral("File ") + name + QStringLiteral(" already exists. Overwrite"),
                             app::DefaultButton::No);
}

namespace {
QString withPlotExtension(const QString& name) {
    const QString ext = QString::fromLatin1(kPlotFileExtension);
    // Appends .QXP unless the name already ends with it in any case: "a.qxp" stays as it is, and
    // "a" becomes "a.QXP".
    return name.endsWith(ext, Qt::CaseInsensitive) ? name : name + ext;
}
}  // namespace

void PlotFile::QXPlotProperties_Load() {
    const QString chosen = askName(QStringLiteral("Load Graph from.."));
    // A blank answer stops here.
    if (chosen.trimmed().isEmpty()) return;
    // The new file is checked before the current one is left.
    if (const QString problem = PlotFileProblem(chosen); !problem.isEmpty()) {
        PlotFileLoad(chosen);  // reports, changes nothing
        return;
    }
    // The current graph is saved to its own file, whatever that save's result, before PlotFileName
    // moves on.
    PlotFileSave(PlotFileName);
    PlotFileName = chosen;
    PlotFileLoad(PlotFileName);
}

void PlotFile::NewPlotFile() {
    const QString chosen = askName(QStringLiteral("New Graph Name.."));
    if (chosen.trimmed().isEmpty()) return;
    const QString name = withPlotExtension(chosen);
    // The same name, or a refused overwrite, ends here without saving anything.
    if (name == PlotFileName || !confirmOverwrite(name)) return;
    if (const QString problem = PlotFileProblem(name); !problem.isEmpty()) {
        PlotFileSave(name);  // reports, writes nothing
        return;
    }
    // The current graph is saved under its old name first. Then only the three formula boxes are
    // cleared, and the rest, ranges and settings included, is saved as the new file.
    PlotFileSave(PlotFileName);
    PlotFileName = name;
    showFileInCaption(PlotFileName);
    for (PlotBox box : {PlotBox::Formula, PlotBox::DualX, PlotBox::DualY}) p_.form->setBoxText(box, QString());
    PlotFileSave(PlotFileName);
    // Focus goes to the first formula box of the current mode.
    p_.form->focusBox(p_.plot->plotDual ? PlotBox::DualX : PlotBox::Formula);
}

void PlotFile::SavePlotFileAs() {
    const QString chosen = askName(QStringLiteral("Save Graph as.."));
    if (chosen.trimmed().isEmpty()) return;
    const QString name = withPlotExtension(chosen);
    if (name == PlotFileName || !confirmOverwrite(name)) return;
    // PlotFileName changes only after the write succeeds; the old file is not saved again.
    if (!PlotFileSave(name)) return;
    PlotFileName = name;
    showFileInCaption(PlotFileName);
}

}  // namespace qx
