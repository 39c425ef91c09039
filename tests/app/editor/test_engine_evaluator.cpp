// The editor's evaluator over the engine binding: the options reach the
// engine under the engine's own names, a second text runs after the first,
// a request made from inside a result gets its own answer, and an engine
// without the evaluation export answers nothing.

#include "editor/engine_evaluator.h"

#include "app_test_support.h"
#include "shell/engine_binding.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "printed_cases.h"

namespace {

using namespace qx;
using qxtest::TempDir;

struct Answer {
    QString text;
    int status = 0;
};

// What one request answered; nothing when the engine never called back.
std::optional<Answer> evaluated(IEvaluator& evaluator, const QString& text, const DisplayOptions& options,
                                const QString* second = nullptr) {
    std::optional<Answer> answer;
    evaluator.startTest(text, second, options, [&answer](const QString& result, int status) {
        answer = Answer{result, status};
    });
    return answer;
}

class BuiltEngine : public ::testing::Test {
protected:
    app::EngineBinding engine_{qxtest::builtEngineFolder()};
    EngineEvaluator evaluator_{engine_};
};

struct OptionsCase {
    const char* label;
    const char* text;
    DisplayOptions options;
    const char* shown;
    int status;
};

void PrintTo(const OptionsCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class EvaluatorOptions : public BuiltEngine, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(EvaluatorOptions, reach_the_engine) {
    const OptionsCase& c = GetParam();
    const std::optional<Answer> answer = evaluated(evaluator_, QString::fromLatin1(c.text), c.options);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->text, QString::fromLatin1(c.shown));
    EXPECT_EQ(answer->status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Options, EvaluatorOptions,
    ::testing::Values(
        OptionsCase{"decimal_places", "1+2", {2, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL}, "3.00", 0},
        OptionsCase{"negative_status", "2-5", {1, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL}, "-3.0", -1},
        // sin of a right angle in each unit: 90 degrees, 100 grads, pi/2 radians.
        OptionsCase{"degrees", "sin(90)", {4, QX_ANGLE_DEGREES, QX_FORMAT_DECIMAL}, "1.0000", 0},
        OptionsCase{"grads", "sin(100)", {4, QX_ANGLE_GRADS, QX_FORMAT_DECIMAL}, "1.0000", 0},
        OptionsCase{"radians", "sin(pi/2)", {4, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL}, "1.0000", 0},
        OptionsCase{"octal", "64", {4, QX_ANGLE_RADIANS, QX_FORMAT_OCTAL}, "100", 0},
        OptionsCase{"roman", "1994", {0, QX_ANGLE_RADIANS, QX_FORMAT_ROMAN}, "MCMXCIV", 0},
        // 0.5 degrees is 30 minutes.
        OptionsCase{"dms_in_degrees", "0.5", {4, QX_ANGLE_DEGREES, QX_FORMAT_DMS}, "00,30,00,00", 0}),
    [](const ::testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.label); });

TEST_F(BuiltEngine, a_second_text_is_evaluated_after_the_first_and_answers) {
    const QString second = QStringLiteral("5*5");
    const std::optional<Answer> answer =
        evaluated(evaluator_, QStringLiteral("1+1"), {0, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL}, &second);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->text, QStringLiteral("25"));
}

TEST_F(BuiltEngine, a_request_from_inside_a_result_gets_its_own_answer_and_the_outer_one_resumes) {
    const DisplayOptions whole{0, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL};
    std::vector<QString> outer;
    std::optional<Answer> inner;
    evaluator_.startTest(QStringLiteral("1+1"), nullptr, whole, [&](const QString& result, int) {
        outer.push_back(result);
        inner = evaluated(evaluator_, QStringLiteral("2*3"), whole);
    });
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(inner->text, QStringLiteral("6"));
    EXPECT_EQ(outer, std::vector<QString>{QStringLiteral("2")});
    // The next request after both is answered as usual.
    const std::optional<Answer> after = evaluated(evaluator_, QStringLiteral("7"), whole);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->text, QStringLiteral("7"));
}

TEST_F(BuiltEngine, texts_cross_as_windows_1252) {
    // "\u00B2" is one byte (0xB2) for the engine; a UTF-8 pair would be two
    // unknown characters and an error.
    const std::optional<Answer> answer = evaluated(
        evaluator_, QString::fromUtf8("3\u00B2"), {0, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->text, QStringLiteral("9"));
}

TEST(EngineEvaluatorMissing, an_engine_without_the_evaluation_export_answers_nothing) {
    TempDir folder;
    ASSERT_TRUE(QFile::copy(QStringLiteral(QX_PARTIAL_ENGINE_LIBRARY),
                            folder.file(QString::fromLatin1(app::EngineBinding::kLibraryFileName))));
    app::EngineBinding engine(folder.path());
    EngineEvaluator evaluator(engine);
    EXPECT_EQ(engine.Version(), 12);
    EXPECT_FALSE(evaluated(evaluator, QStringLiteral("1+2"), DisplayOptions{}).has_value());
}

}  // namespace
