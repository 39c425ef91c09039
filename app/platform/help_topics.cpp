/*
 * Holds two fixed tables, searched linearly: context id to help page and anchor, and window
 * objectName to context id. Both lookups fall back to the contents topic rather than fail, so an
 * unknown id or window still opens a page.
 */
#include "platform/help_topics.h"

#include <algorithm>

namespace qx::app::help {
namespace {

// Contents must stay the first entry, because topicPlace() answers kPlaces[0] for any id not
// listed. ColourPicker and SyntaxColours share the same anchor.
constexpr TopicPlace kPlaces[] = {
    {Contents, "index.html", "contents"},
    {GettingStarted, "index.html", "getting-started"},
    {Language, "language.html", "language"},
    {DisplayFormats, "formats.html", "display-formats"},
    {Editor, "windows.html", "editor"},
    {MiniBar, "windows.html", "minibar"},
    {BigMac, "windows.html", "bigmac"},
    {FormulaList, "windows.html", "formula-list"},
    {FormulaAdd, "windows.html", "formula-add"},
    {Find, "windows.html", "find"},
    {Replace, "windows.html", "replace"},
    {Collections, "collections.html", "collections"},
    {Conversion, "conversion.html", "conversion-window"},
    {CurrencySelection, "conversion.html", "forex-download"},
    {GraphSheet, "graph.html", "graph-sheet"},
    {Settings, "settings.html", "settings"},
    {ColourPicker, "settings.html", "colours"},
    {SyntaxColours, "settings.html", "colours"},
    {About, "windows.html", "about"},
    {Tray, "windows.html", "tray"},
    {HelpWindow, "windows.html", "help-window"},
    {Files, "files.html", "files"},
};

// Names compare exactly, case included. A window not listed here, or named in another case, gets
// Contents from topicOfWindow().
constexpr WindowTopic kWindows[] = {
    {"frmFormEdit", Editor},
    {"frmMiniBar", MiniBar},
    {"frmBigMac", BigMac},
    {"frmFormList", FormulaList},
    {"frmFormAdd", FormulaAdd},
    {"frmFindStr", Find},
    {"frmReplace", Replace},
    {"frmConversion", Conversion},
    {"frmSelCurrencies", CurrencySelection},
    {"frmGraphSheet", GraphSheet},
    {"frmQXSetup", Settings},
    {"FrmColorPicker", ColourPicker},
    {"frmSyntaxColorConfigure", SyntaxColours},
    {"frmFormAbout", About},
    {"frmHelp", HelpWindow},
};

}  // namespace

std::span<const TopicPlace> topicPlaces() { return kPlaces; }

const TopicPlace& topicPlace(int contextId) {
    const auto* found = std::find_if(std::begin(kPlaces), std::end(kPlaces),
                                     [contextId](const TopicPlace& p) { return p.topic == contextId; });
    // An unlisted id such as 5, which falls between DisplayFormats and Editor, gets the contents
    // page's place.
    return found != std::end(kPlaces) ? *found : kPlaces[0];
}

std::span<const WindowTopic> windowTopics() { return kWindows; }

Topic topicOfWindow(const QString& windowName) {
    for (const WindowTopic& w : kWindows)
        if (windowName == QLatin1String(w.windowName)) return w.topic;
    return Contents;
}

}  // namespace qx::app::help
