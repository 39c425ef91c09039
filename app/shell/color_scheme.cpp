/*
 * Holds the look of each colour element (fore and back colour, bold, font, size) with its factory
 * defaults, reads and writes it through the configuration under keys numbered by element, and
 * turns colour values into QColor. A ColorValue holds red in its low byte, green in the next and
 * blue in the third, or names a system colour that systemColor resolves through kSystemRoles
 * against a palette. The record lookups clamp the element index, so an out-of-range index reaches
 * the nearest end element; the name and sample lookups return an empty string instead.
 */
#include "shell/color_scheme.h"

#include <algorithm>

#include "shell/config.h"

namespace qx::app {

namespace {

struct ElementText {
    const char* name;
    const char* sample;
};

// Names and sample texts, in the same element order as kFactory.
constexpr std::array<ElementText, kColorElementCount> kElementTexts = {{
    {"Equation Edit", "sin(45) + 1.2\u00B2"},
    {"Result positive", "2.1471"},
    {"Result negative", "-2.1471"},
    {"Result information", "#L/E (List expression)"},
    {"Result warning", "#T/E Function edit"},
    {"Result error", "#D/P (no num. after DP)"},
    {"Conversion From", "Yard"},
    {"Conversion To", "Metre"},
    {"Keypad Numbers", "1"},
    {"Keypad Symbols", "+"},
}};

constexpr ColorValue k3DLight = 0x80000016u;  // system colour 22

struct Factory {
    ColorValue fore;
    ColorValue back;
    bool bold;
    int16_t size;
};

// Factory looks by element: fore colour, back colour, bold and point size. Every element uses
// kFactoryFont.
constexpr std::array<Factory, kColorElementCount> kFactory = {{
    {0x400000, 0xFFFFC0, true, 12},
    {0x000000, k3DLight, true, 14},
    {0xFF0000, k3DLight, true, 14},
    {0xFFFF00, k3DLight, true, 14},
    {0xFF00FF, k3DLight, true, 14},
    {0x0000FF, k3DLight, true, 14},
    {0x000000, 0x80FFFF, false, 10},
    {0x000000, 0x80FFFF, false, 10},
    {0x000000, 0xFF80FF, true, 14},
    {0x000000, 0x80FF80, true, 12},
}};

constexpr char kFactoryFont[] = "Arial";

// GetSysColor's indexes and the palette roles that stand in for them here.
struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Indexed by the system colour number; a number past the last entry gives black in systemColor.
constexpr std::array<SystemRole, 31> kSystemRoles = {{
    {QPalette::Active, QPalette::Button},           // 0 scroll bar
    {QPalette::Active, QPalette::Dark},             // 1 desktop
    {QPalette::Active, QPalette::Highlight},        // 2 active caption
    {QPalette::Inactive, QPalette::Mid},            // 3 inactive caption
    {QPalette::Active, QPalette::Window},           // 4 menu
    {QPalette::Active, QPalette::Base},             // 5 window
    {QPalette::Active, QPalette::Shadow},           // 6 window frame
    {QPalette::Active, QPalette::WindowText},       // 7 menu text
    {QPalette::Active, QPalette::Text},             // 8 window text
    {QPalette::Active, QPalette::HighlightedText},  // 9 caption text
    {QPalette::Active, QPalette::Button},           // 10 active border
    {QPalette::Inactive, QPalette::Button},         // 11 inactive border
    {QPalette::Active, QPalette::Mid},              // 12 application workspace
    {QPalette::Active, QPalette::Highlight},        // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},  // 14 highlighted text
    {QPalette::Active, QPalette::Button},           // 15 button face
    {QPalette::Active, QPalette::Mid},              // 16 button shadow
    {QPalette::Disabled, QPalette::Text},           // 17 grey text
    {QPalette::Active, QPalette::ButtonText},       // 18 button text
    {QPalette::Inactive, QPalette::Text},           // 19 inactive caption text
    {QPalette::Active, QPalette::Light},            // 20 button highlight
    {QPalette::Active, QPalette::Shadow},           // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},         // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},      // 23 tool-tip text
    {QPalette::Active, QPalette::ToolTipBase},      // 24 tool-tip background
    {QPalette::Active, QPalette::NoRole},           // 25 unused: black
    {QPalette::Active, QPalette::Link},             // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},        // 27 active caption gradient
    {QPalette::Inactive, QPalette::Mid},            // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},        // 29 menu highlight
    {QPalette::Active, QPalette::Window},           // 30 menu bar
}};

int clampElement(int element) { return std::clamp(element, 0, kColorElementCount - 1); }

}  // namespace

QColor systemColor(int index, const QPalette& palette) {
    // An out-of-range index and the unused entry 25 both give black.
    if (index < 0 || index >= static_cast<int>(kSystemRoles.size())) return QColor(0, 0, 0);
    const SystemRole& r = kSystemRoles[static_cast<std::size_t>(index)];
    if (r.role == QPalette::NoRole) return QColor(0, 0, 0);
    return palette.color(r.group, r.role);
}

QColor toQColor(ColorValue value, const QPalette& palette) {
    // For a system colour, the low 24 bits pick the table entry: k3DLight gives entry 22, which is
    // the palette's Active Midlight colour.
    if (isSystemColor(value)) return systemColor(static_cast<int>(value & 0x00FFFFFFu), palette);
    // A plain value of 0x0000FF gives red 255, green 0 and blue 0.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

ColorValue fromQColor(const QColor& color) {
    // The colour is converted to RGB first, so a colour held in another spec still gives its RGB
    // components; the alpha is dropped.
    const QColor c = color.toRgb();
    return static_cast<ColorValue>(c.red()) | (static_cast<ColorValue>(c.green()) << 8) |
           (static_cast<ColorValue>(c.blue()) << 16);
}

void ColorSplitRgb(ColorValue value, const QPalette& palette, int& red, int& green, int& blue) {
    const QColor c = toQColor(value, palette);
    red = c.red();
    green = c.green();
    blue = c.blue();
}

QString ColorElementName(int element) {
    if (element < 0 || element >= kColorElementCount) return {};
    return QString::fromUtf8(kElementTexts[static_cast<std::size_t>(element)].name);
}

QString ColorElementSample(int element) {
    if (element < 0 || element >= kColorElementCount) return {};
    return QString::fromUtf8(kElementTexts[static_cast<std::size_t>(element)].sample);
}

int ResultColorElement(const QString& resultText, int status) {
    // A result without a leading '#' is negative for status -1 and positive otherwise. With '#',
    // status 50 gives a warning, 100 an error, and any other status information; "#L/E" with
    // status 0 gives information.
    if (!resultText.startsWith(u'#')) return status == -1 ? kResultNegative : kResultPositive;
    switch (status) {
    case 50:
        return kResultWarning;
    case 100:
        return kResultError;
    default:
        return kResultInformation;
    }
}

// colorKey("BackStr", 3) gives "BackStr3".
QString colorKey(const char* word, int element) { return QLatin1String(word) + QString::number(element); }

ColorScheme::ColorScheme() {
    // Every element keeps its factory look until ColorLoad reads the file.
    for (int e = 0; e < kColorElementCount; ++e) records_[static_cast<std::size_t>(e)] = factoryRecord(e);
}

ColorRecord ColorScheme::factoryRecord(int element) {
    // The clamp makes -1 read element 0 and any index past the end read the last element.
    const Factory& f = kFactory[static_cast<std::size_t>(clampElement(element))];
    return ColorRecord{f.fore, f.back, f.bold, QString::fromLatin1(kFactoryFont), f.size};
}

const ColorRecord& ColorScheme::record(int element) const {
    return records_[static_cast<std::size_t>(clampElement(element))];
}

ColorRecord& ColorScheme::record(int element) { return records_[static_cast<std::size_t>(clampElement(element))]; }

ColorValue ColorScheme::ColorRecordGet(int element, ColorValue& back, bool& bold, QString& fontName,
                                       int16_t& size) const {
    // The fore colour is the return value; the other parts go out through the references.
    const ColorRecord& r = record(element);
    back = r.Back;
    bold = r.Bold;
    fontName = r.FontName;
    size = r.Size;
    return r.Fore;
}

ColorValue ColorScheme::ResultColorGet(const QString& resultText, int status, ColorValue& back, bool& bold,
                                       QString& fontName, int16_t& size, int& valueFlag) const {
    // valueFlag is 1 for a plain result and 0 for one that starts with '#'.
    valueFlag = resultText.startsWith(u'#') ? 0 : 1;
    return ColorRecordGet(ResultColorElement(resultText, status), back, bold, fontName, size);
}

void ColorScheme::ColorLoad(Config& config, int element, bool factoryOnly) {
    ColorRecord& r = record(element);
    // The record is reset to the factory look first, so a key absent from the file gives the
    // factory value rather than the one held before.
    r = factoryRecord(element);
    if (factoryOnly) return;
    // System colours are stored as signed 32-bit numbers (0x80000016 is
    // -2147483626), so they read back through the Long conversion.
    r.Back = static_cast<ColorValue>(config.IniGetLong(colorKey("BackStr", element), static_cast<int32_t>(r.Back)));
    r.Fore = static_cast<ColorValue>(config.IniGetLong(colorKey("ForeStr", element), static_cast<int32_t>(r.Fore)));
    r.Bold = config.IniGetBool(colorKey("BoldStr", element), r.Bold);
    r.FontName = config.IniGetString(colorKey("FontStr", element), r.FontName);
    // A hand-edited size the font picker would refuse draws unreadable text.
    const int size = config.IniGetInt(colorKey("SizeStr", element), r.Size);
    // A size outside the picker's bounds leaves the factory size in place.
    if (size >= kMinColorFontSize && size <= kMaxColorFontSize) r.Size = static_cast<int16_t>(size);
}

void ColorScheme::ColorLoadAll(Config& config, bool factoryOnly) {
    for (int e = 0; e < kColorElementCount; ++e) ColorLoad(config, e, factoryOnly);
}

void ColorScheme::ColorSave(Config& config, int element) const {
    const ColorRecord& r = record(element);
    // Colours are written as signed 32-bit numbers, to match the Long read in ColorLoad.
    config.IniPutLong(colorKey("BackStr", element), static_cast<int32_t>(r.Back));
    config.IniPutLong(colorKey("ForeStr", element), static_cast<int32_t>(r.Fore));
    config.IniPutBool(colorKey("BoldStr", element), r.Bold);
    config.IniPutString(colorKey("FontStr", element), r.FontName);
    config.IniPutInt(colorKey("SizeStr", element), r.Size);
}

void ColorScheme::ColorSaveAll(Config& config) const {
    // One ConfigBatch spans the puts for all elements.
    ConfigBatch batch(config);
    for (int e = 0; e < kColorElementCount; ++e) ColorSave(config, e);
}

}  // namespace qx::app
