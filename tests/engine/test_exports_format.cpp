// The display formats through the evaluation export, as the program sees
// them: a formula, its display options under the header's names, the text
// and status reported.
#include <gtest/gtest.h>

#include <string>

#include "eval_harness.h"

#include "printed_cases.h"

namespace {

using qxtest::evaluate;

// One row of the table below. The formula is evaluated twice, first with "." and then with "," as
// decimal point, and withPoint and withComma hold the text each run must report. Both runs expect
// the same status; in these rows it is -1 exactly where the value is negative and 0 elsewhere.
struct Case {
    const char* name;
    const char* formula;
    // Digits after the point. The decimal_places_clamped row passes 400 and expects 20 digits
    // back.
    int places;
    int angleUnit;
    int format;
    const char* withPoint;  // decimal point "."
    const char* withComma;  // decimal point ",", list separator "."
    int status;
};

// Gives gtest a readable parameter in failure output: the formula, rather than a dump of the
// struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.formula; }

class FormatThroughEvaluation : public testing::TestWithParam<Case> {};

TEST_P(FormatThroughEvaluation, reports_the_formatted_text) {
    const Case& c = GetParam();
    // The syntax characters are state of the whole library and outlive a test, so each run sets
    // them before it evaluates.
    QX_BIND(DLL_FC_Locale_Set)('.', ',', ';');
    qxtest::Reported r = evaluate(c.formula, c.angleUnit, nullptr, c.places, c.format);
    EXPECT_EQ(r.text, c.withPoint);
    EXPECT_EQ(r.status, c.status);

    // Decimal comma with "." as list separator. This also swaps the grouping mark in the expected
    // text, so "1,234.57" becomes "1.234,57".
    QX_BIND(DLL_FC_Locale_Set)(',', '.', ';');
    std::string formula = c.formula;
    // Every "." is rewritten, which is right only because each formula here uses "." solely as its
    // decimal point. Formats whose text holds no point or grouping mark expect the same text from
    // both runs.
    for (char& ch : formula)
        if (ch == '.') ch = ',';
    r = evaluate(formula.c_str(), c.angleUnit, nullptr, c.places, c.format);
    EXPECT_EQ(r.text, c.withComma) << formula;
    EXPECT_EQ(r.status, c.status);
}

// The rows pin rounding and edge cases. At one place 2.2549 gives 2.3 but the tie 2.25 gives 2.2.
// 9.996 at two places carries to 10.00, and 1/10000 in decimal switches to 1.0000e-4. Hex of 200
// and of -17 print "0C8" and "FEF". A format code one past QX_FORMAT_WORDS yields empty text with
// status 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatThroughEvaluation,
    testing::Values(
        Case{"decimal_negative", "2-5", 4, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL, "-3.0000", "-3,0000", -1},
        Case{"decimal_one_rounding", "2.2549", 1, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL, "2.3", "2,3", 0},
        Case{"decimal_tie_to_even", "2.25", 1, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL, "2.2", "2,2", 0},
        Case{"decimal_small_is_scientific", "1/10000", 4, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL, "1.0000e-4", "1,0000e-4", 0},
        Case{"decimal_carry", "9.996", 2, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL, "10.00", "10,00", 0},
        Case{"decimal_places_clamped", "1/4", 400, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL, "0.25000000000000000000", "0,25000000000000000000", 0},
        Case{"fraction", "5/2", 4, QX_ANGLE_RADIANS, QX_FORMAT_FRACTION, "2 1/2", "2 1/2", 0},
        Case{"fraction_negative_proper", "0-0.5", 4, QX_ANGLE_RADIANS, QX_FORMAT_FRACTION, "- 1/2", "- 1/2", -1},
        Case{"octal", "255", 4, QX_ANGLE_RADIANS, QX_FORMAT_OCTAL, "377", "377", 0},
        Case{"hex_sign_digit", "200", 4, QX_ANGLE_RADIANS, QX_FORMAT_HEX, "0C8", "0C8", 0},
        Case{"hex_negative", "0-17", 4, QX_ANGLE_RADIANS, QX_FORMAT_HEX, "FEF", "FEF", -1},
        Case{"binary", "2", 4, QX_ANGLE_RADIANS, QX_FORMAT_BINARY, "010", "010", 0},
        Case{"scientific", "1234.5", 2, QX_ANGLE_RADIANS, QX_FORMAT_SCIENTIFIC, "1.23e+3", "1,23e+3", 0},
        // The tests run in the "C.UTF-8" locale, which has no monetary conventions.
        Case{"currency_fallback", "1234.567", 4, QX_ANGLE_RADIANS, QX_FORMAT_CURRENCY, "\xA4" "1,234.57", "\xA4" "1.234,57", 0},
        Case{"currency_fallback_negative", "0-2.675", 0, QX_ANGLE_RADIANS, QX_FORMAT_CURRENCY, "-\xA4" "2.68", "-\xA4" "2,68", -1},
        Case{"number", "1234567.891", 2, QX_ANGLE_RADIANS, QX_FORMAT_NUMBER, "1,234,567.89", "1.234.567,89", 0},
        Case{"dms_degrees", "12.5125", 4, QX_ANGLE_DEGREES, QX_FORMAT_DMS, "12,30,45,00", "12.30.45.00", 0},
        Case{"dms_grads", "100", 4, QX_ANGLE_GRADS, QX_FORMAT_DMS, "90,00,00,00", "90.00.00.00", 0},
        Case{"dms_radians", "0.5235987755982988", 4, QX_ANGLE_RADIANS, QX_FORMAT_DMS, "30,00,00,00", "30.00.00.00", 0},
        Case{"dms_negative", "0-0.5", 4, QX_ANGLE_DEGREES, QX_FORMAT_DMS, "-00,30,00,00", "-00.30.00.00", -1},
        Case{"roman", "1994", 0, QX_ANGLE_RADIANS, QX_FORMAT_ROMAN, "MCMXCIV", "MCMXCIV", 0},
        Case{"words", "0-5.25", 2, QX_ANGLE_RADIANS, QX_FORMAT_WORDS, "minus five point two five.", "minus five point two five.", -1},
        Case{"words_rounds_at_0_places", "20.5", 0, QX_ANGLE_RADIANS, QX_FORMAT_WORDS, "twenty-one.", "twenty-one.", 0},
        Case{"number_negative", "0-1234.5", 1, QX_ANGLE_RADIANS, QX_FORMAT_NUMBER, "-1,234.5", "-1.234,5", -1},
        Case{"beyond_the_formats", "1+1", 4, QX_ANGLE_RADIANS, QX_FORMAT_WORDS + 1, "", "", 0}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    const char* formula;
    int format;
    const char* error;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

// Each row evaluates once and then expects exactly one entry in errorsSeen. SetUp therefore fixes
// the decimal point and calls listenForErrors before that evaluation.
class FormatErrors : public testing::TestWithParam<ErrorCase> {
protected:
    void SetUp() override {
        QX_BIND(DLL_FC_Locale_Set)('.', ',', ';');
        qxtest::listenForErrors();
    }
};

TEST_P(FormatErrors, are_raised_as_evaluation_errors) {
    const ErrorCase& c = GetParam();
    const qxtest::Reported r = evaluate(c.formula, 0, nullptr, 2, c.format);
    EXPECT_EQ(r.text, c.error);
    // Status 100 is the severity of a format error. The last test in this file expects 50 for an
    // infinity the evaluator reported itself.
    EXPECT_EQ(r.status, 100);
    // ASSERT rather than EXPECT, so errorsSeen()[0] below is read only when the single error is
    // there.
    ASSERT_EQ(qxtest::errorsSeen().size(), 1u);
    EXPECT_EQ(qxtest::errorsSeen()[0].text, c.error);
    EXPECT_EQ(qxtest::errorsSeen()[0].severity, 100);
    EXPECT_EQ(qxtest::errorsSeen()[0].offset, 0);
}

// Roman accepts only 1 to 3999: -1 and 4000 each give their range message. Hex of 2^63 and DMS of
// 1e19 give the illegal-operation error instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatErrors,
    testing::Values(ErrorCase{"roman_not_positive", "0-1", QX_FORMAT_ROMAN, "#R/Q Roman must be > 0"},
                    ErrorCase{"roman_too_large", "4000", QX_FORMAT_ROMAN, "#R/P Roman must be < 4000"},
                    ErrorCase{"hex_beyond_64_bits", "2^63", QX_FORMAT_HEX, "#I/O (illegal operation)"},
                    ErrorCase{"dms_beyond_64_bits", "1e19", QX_FORMAT_DMS, "#I/O (illegal operation)"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(WordDisplayOptions, answers_whether_capitals_are_on) {
    auto options = QX_BIND(DLL_FC_WordDisplayOptions);
    // The first flag is the one echoed back; any nonzero value, -1 included, answers 1.
    EXPECT_EQ(options(1, 0), 1);
    EXPECT_EQ(options(0, 1), 0);
    EXPECT_EQ(options(-1, -1), 1);
    // Only the low 16 bits of a widened 16-bit flag count.
    EXPECT_EQ(options(0x10000, 0), 0);
}

TEST(WordDisplayOptions, shape_the_words_format) {
    auto options = QX_BIND(DLL_FC_WordDisplayOptions);
    // The flags stay set in the library. With both on, scale words are capitalised and commas part
    // the groups; with both off, neither happens.
    options(1, 1);
    EXPECT_EQ(evaluate("1234567", 0, nullptr, 0, 10).text,
              "one Million, two Hundred and thirty-four Thousand, five Hundred, and sixty-seven.");
    options(0, 0);
    EXPECT_EQ(evaluate("1234567", 0, nullptr, 0, 10).text,
              "one million two hundred and thirty-four thousand five hundred and sixty-seven.");
}

}  // namespace

namespace {

// An infinity the evaluator has reported keeps the evaluator's warning; the
// format adds no second error.
TEST(FormatErrors, an_infinity_already_reported_keeps_its_severity) {
    qxtest::listenForErrors();
    // Covers every format code from 0 to 10. The error list is cleared before each one, so the
    // size check counts per format.
    for (int format = 0; format <= 10; ++format) {
        qxtest::errorsSeen().clear();
        // 1e308*10 overflows the double range, so the evaluator itself reports positive infinity
        // before any format runs.
        const qxtest::Reported r = evaluate("1e308*10", 0, nullptr, 2, format);
        EXPECT_EQ(r.text, "#P/I (Positive infinity)") << format;
        EXPECT_EQ(r.status, 50) << format;
        EXPECT_EQ(qxtest::errorsSeen().size(), 1u) << format;
    }
}

}  // namespace
