/*
 * Keeps the editor's default display options in the shared AppState in step with the window's
 * controls, and starts re-evaluation through the evaluation road. The change handlers return early
 * while the editor is guarded. Writes back into the controls run under a BusyGuard on the shared
 * busy count. resultChanged ignores changes while that count is above zero.
 */
#include "editor/editor_logic.h"

#include <algorithm>

namespace qx {

EditorLogic::EditorLogic(AppState& state, EvaluationRoad& road, IEditorControls& controls)
    : state_(state), road_(road), controls_(controls), typing_([this] {
          if (IEquationBox* box = editBox()) road_.equationTextChanged(*box);
      }) {}

void EditorLogic::equationChanged() {
    if (state_.editorGuarded()) return;
    // Only the text length goes to the coalescer; the text itself is read again when the
    // coalescer's callback runs.
    if (IEquationBox* box = editBox()) typing_.changed(box->text().size());
}

void EditorLogic::decimalTextChanged() {
    if (state_.editorGuarded()) return;
    // The typed value is the one this evaluation uses, and the one saved.
    const QString text = controls_.decimalText();
    // The clamped count is stored even when the box holds something unusable, so the evaluation
    // that follows uses a value that is in range.
    const int places = clampedDecimalPlaces(decimalPlacesFromText(text));
    state_.defDisplayOptions.decimalPlaces = places;
    // An empty box is left empty. Only a non-empty value that the clamp changed is rewritten with
    // the clamped count.
    if (!text.trimmed().isEmpty() && decimalPlacesFromText(text) != places) {
        BusyGuard busy(state_.busyCount);
        controls_.setDecimalText(QString::number(places));
    }
    updateDecimalControls();
    // This path evaluates the equation at once, whereas the other handlers report a text change.
    if (IEquationBox* box = editBox()) road_.evaluateEquation(*box);
}

void EditorLogic::changeDecimalLength(int delta) {
    // The step starts from the box's text, not the stored value. A box showing 4 with delta +1
    // asks for 5, which setDecimalPlaces then clamps.
    setDecimalPlaces(decimalPlacesFromText(controls_.decimalText()) + delta);
    if (IEquationBox* box = editBox()) road_.equationTextChanged(*box);
}

void EditorLogic::setDecimalPlaces(int places) {
    state_.defDisplayOptions.decimalPlaces = clampedDecimalPlaces(places);
    {
        BusyGuard busy(state_.busyCount);
        controls_.setDecimalText(QString::number(state_.defDisplayOptions.decimalPlaces));
    }
    updateDecimalControls();
}

void EditorLogic::updateDecimalControls() {
    // The controls are derived from the box's text and the stored format; after setDecimalPlaces
    // the text and the stored count agree.
    controls_.applyDecimalControls(decimalControlsFor(decimalPlacesFromText(controls_.decimalText()),
                                                      state_.defDisplayOptions.displayFormat));
}

void EditorLogic::angleUnitClicked(int unit) {
    if (state_.editorGuarded()) return;
    // An out-of-range unit is clamped into 0..kMaxAngleUnit before it is stored and shown.
    state_.defDisplayOptions.angleUnit = std::clamp(unit, 0, kMaxAngleUnit);
    {
        BusyGuard busy(state_.busyCount);
        controls_.selectAngleUnit(state_.defDisplayOptions.angleUnit);
    }
    // Settings are saved before re-evaluation. The plot refreshes last, and only while plotRefresh
    // is set.
    if (saveSettings) saveSettings();
    if (IEquationBox* box = editBox()) road_.equationTextChanged(*box);
    if (plotRefresh) plotRefresh();
}

void EditorLogic::displayFormatClicked(int format) {
    if (state_.editorGuarded()) return;
    setDisplayFormat(format);
    if (IEquationBox* box = editBox()) road_.equationTextChanged(*box);
}

void EditorLogic::setDisplayFormat(int format) {
    // Any format outside 0..kMaxDisplayFormat, such as -1, falls back to QX_FORMAT_DECIMAL.
    if (format < 0 || format > kMaxDisplayFormat) format = QX_FORMAT_DECIMAL;
    {
        BusyGuard busy(state_.busyCount);
        controls_.selectDisplayFormat(format);
    }
    // The format is stored before updateDecimalControls runs, because that call reads it.
    state_.defDisplayOptions.displayFormat = format;
    updateDecimalControls();
}

void EditorLogic::applyDisplayOptions(const DisplayOptions& options) {
    const DisplayOptions clamped = clampedDisplayOptions(options);
    // The format is set first, so the updateDecimalControls inside setDecimalPlaces sees the new
    // format. Unlike the click handlers, this saves nothing and triggers no re-evaluation.
    setDisplayFormat(clamped.displayFormat);
    state_.defDisplayOptions.angleUnit = clamped.angleUnit;
    {
        BusyGuard busy(state_.busyCount);
        controls_.selectAngleUnit(clamped.angleUnit);
    }
    setDecimalPlaces(clamped.decimalPlaces);
}

void EditorLogic::insertText(const QString& text) {
    IEquationBox* box = editBox();
    if (!box) return;
    // The caret lands just after the inserted text with no selection: with selStart 3, inserting
    // "sin(" leaves the caret at 7.
    road_.insertEquationText(*box, text, box->selStart() + static_cast<int>(text.size()), 0);
}

void EditorLogic::clearEquation() {
    // Empties the box and puts the caret at 0 with no selection.
    if (IEquationBox* box = editBox()) road_.writeEquationBox(*box, QString(), 0, 0);
}

void EditorLogic::resultChanged(const QString& resultText) {
    // The tip is not updated while the busy count is above zero.
    if (state_.busyCount > 0) return;
    controls_.setResultToolTip(resultToolTip(state_.resultStatus, resultText));
}

}  // namespace qx
