// The evaluation exports.
#include "display_options.h"
#include "engine.h"
#include "evaluator.h"
#include "guarded.h"
#include "quandrelix.h"
#include "text_util.h"

using namespace qx;

namespace {

// One text of the live result: evaluated and formatted in a temporary
// record; a second text runs in the same record, so it sees the locals the
// first one defined.
void startTest(StartTestResultCallback callback, const char* text, const char* text2,
               const DisplayOptions& options) {
    FormulaRecord temporary;
    temporary.kind = kTemporary;
    temporary.options = options;
    temporary.formula = text;
    DisplayResult result = evaluateAndFormat(temporary);
    // A second text runs only when it is not blank and replaces the first result, so the callback
    // hears only the last one.
    if (!isBlankText(text2)) {
        temporary.formula = text2;
        result = evaluateAndFormat(temporary);
    }
    // Both texts are evaluated even when there is no callback.
    if (callback == nullptr) return;
    Engine& e = engine();
    CallbackScope busy(e);
    callback(result.text.c_str(), result.status);
}

}  // namespace

extern "C" {

int32_t DLL_FC_FunctionStartTest(StartTestResultCallback callback, const char* text, const char* text2,
                                 int32_t decimalPlaces, int32_t angleUnit, int32_t displayFormat) {
    return guarded<int32_t>(0, [&] {
        // Blank text returns before the tooltip angle unit is touched.
        if (isBlankText(text)) return 0;
        const DisplayOptions options = clampedOptions(decimalPlaces, angleUnit, displayFormat);
        // The clamped angle unit is stored before evaluation, whatever the outcome.
        engine().toolTipAngleUnit = options.angleUnit;
        startTest(callback, text, text2, options);
        return 0;
    });
}

double DLL_FC_EquationProcess(const char* text, int32_t angleUnit) {
    return guarded<double>(0.0, [&] {
        if (isBlankText(text)) return 0.0;
        // Only the angle unit comes from the caller here, and the decimal places and display
        // format are 0.
        const DisplayOptions options = clampedOptions(0, angleUnit, 0);
        return evaluateText(text, options.angleUnit).value;
    });
}

int16_t DLL_FC_IsNumber(const char* text) {
    return guarded<int16_t>(0, [&]() -> int16_t {
        if (text == nullptr) return 0;
        return isPlainNumber(text, engine().syntax.decimalPoint) ? 1 : 0;
    });
}

const char* DLL_FC_GetSpecialCharNth(int32_t n) {
    // Only the low 16 bits count, read as signed. 0x10003 gives 3, and 0xFFFF gives -1, which
    // falls outside 1..12 and yields null.
    return guarded<const char*>(nullptr, [&] { return specialCharacterText(static_cast<int16_t>(n & 0xFFFF)); });
}

}  // extern "C"
