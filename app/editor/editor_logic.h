#pragma once
// What the equation editor window's handlers forward to: display options,
// the decimal-places box, the keypad and the result box's tip. Plain logic;
// the window implements IEditorControls over its widgets.

#include "editor/display_controls.h"
#include "editor/evaluation_road.h"
#include "editor/typing_coalescer.h"

#include <functional>

namespace qx {

class IEditorControls {
public:
    virtual ~IEditorControls() = default;
    virtual QString decimalText() const = 0;
    virtual void setDecimalText(const QString& text) = 0;
    virtual void applyDecimalControls(const DecimalControls& controls) = 0;
    virtual void selectAngleUnit(int unit) = 0;
    virtual void selectDisplayFormat(int format) = 0;
    virtual void setResultToolTip(const QString& tip) = 0;
    virtual void setKeypadDecimalPoint(const QString& text) = 0;
};

class EditorLogic {
public:
    EditorLogic(AppState& state, EvaluationRoad& road, IEditorControls& controls);

    std::function<void()> saveSettings;  // the general settings, written at once
    std::function<void()> plotRefresh;   // set only while the graph sheet is loaded

    IEquationBox* editBox() const { return road_.equationBox(EditorView::Editor); }

    void equationChanged();                 // the equation box's change event
    TypingCoalescer& typing() { return typing_; }
    void decimalTextChanged();              // the decimal-places box's change event
    void changeDecimalLength(int delta);    // the step buttons
    void setDecimalPlaces(int places);
    void angleUnitClicked(int unit);
    void displayFormatClicked(int format);
    void setDisplayFormat(int format);
    void applyDisplayOptions(const DisplayOptions& options);
    void insertText(const QString& text);   // keypad keys
    void clearEquation();
    void resultChanged(const QString& resultText);
    void updateDecimalControls();

private:
    AppState& state_;
    EvaluationRoad& road_;
    IEditorControls& controls_;
    TypingCoalescer typing_;
};

}  // namespace qx
