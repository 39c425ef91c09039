// The colour scheme: ten display elements, each with a fore and a back
// colour, a bold flag, a font name and a size, loaded from and saved to the
// settings, and the choice of element for a result.
//
// A colour value is 0x00BBGGRR (red in the low byte: 0xFF0000 is blue), or
// with the top bit set, 0x800000nn, system colour nn, which follows the
// desktop's palette. Values are converted explicitly, never through Qt's
// 0xAARRGGBB order, and a system colour is kept as such through every
// load, capture and save.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <array>
#include <cstdint>

namespace qx::app {

class Config;

using ColorValue = uint32_t;

inline constexpr ColorValue kSystemColorFlag = 0x80000000u;

enum ColorElement : int {
    kEquationEdit = 0,
    kResultPositive,
    kResultNegative,
    kResultInformation,
    kResultWarning,
    kResultError,
    kConversionFrom,
    kConversionTo,
    kKeypadNumbers,
    kKeypadSymbols,
};
inline constexpr int kColorElementCount = 10;

// The font sizes an element may take, as the font picker allows them.
inline constexpr int kMinColorFontSize = 2;
inline constexpr int kMaxColorFontSize = 16;

struct ColorRecord {
    ColorValue Fore = 0;
    ColorValue Back = 0;
    bool Bold = false;
    QString FontName;
    int16_t Size = 0;

    bool operator==(const ColorRecord&) const = default;
};

inline constexpr bool isSystemColor(ColorValue v) { return (v & kSystemColorFlag) != 0; }
inline constexpr ColorValue systemColorValue(int index) { return kSystemColorFlag | static_cast<ColorValue>(index); }

// The colour of system colour `index` in `palette`; an unknown index is black.
QColor systemColor(int index, const QPalette& palette);
// A colour value as a colour; system colours resolve through the palette.
QColor toQColor(ColorValue value, const QPalette& palette);
// A colour as a fixed colour value 0x00BBGGRR.
ColorValue fromQColor(const QColor& color);
// The three components; a system colour is resolved first.
void ColorSplitRgb(ColorValue value, const QPalette& palette, int& red, int& green, int& blue);

QString ColorElementName(int element);
QString ColorElementSample(int element);

// The element a result text is shown in: a text beginning with "#" takes
// "Result information", "Result warning" or "Result error" for status 0, 50
// or 100 (information for any other status); any other text "Result
// negative" for status -1, else "Result positive".
int ResultColorElement(const QString& resultText, int status);

class ColorScheme {
public:
    ColorScheme();

    static ColorRecord factoryRecord(int element);

    const ColorRecord& record(int element) const;
    ColorRecord& record(int element);

    // The element's fore colour, the rest through the out-arguments.
    ColorValue ColorRecordGet(int element, ColorValue& back, bool& bold, QString& fontName, int16_t& size) const;

    // The record for a result; valueFlag 1 for a value (right-aligned), 0 for
    // a text beginning with "#".
    ColorValue ResultColorGet(const QString& resultText, int status, ColorValue& back, bool& bold,
                              QString& fontName, int16_t& size, int& valueFlag) const;

    // The factory values and, unless `factoryOnly`, the stored keys over them.
    // Missing keys read as the factory values and are not written.
    void ColorLoad(Config& config, int element, bool factoryOnly);
    void ColorLoadAll(Config& config, bool factoryOnly);
    // Writes the element's five keys; applying the scheme to the windows is
    // the caller's next step.
    void ColorSave(Config& config, int element) const;
    void ColorSaveAll(Config& config) const;

    // The copy of one element that the colour picker restores on Cancel.
    ColorRecord edited;

private:
    std::array<ColorRecord, kColorElementCount> records_;
};

// The five keys of an element: "BackStr3" and so on.
QString colorKey(const char* word, int element);

}  // namespace qx::app
