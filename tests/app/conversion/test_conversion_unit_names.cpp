// The unit names the conversion window writes into its formula: a name that
// holds the list separator outside square brackets gives way to an alias, so
// every unit of every table converts with a decimal comma, through the real
// engine.
#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

#include "app_test_support.h"
#include "conversion/conversion_texts.h"
#include "editor/unit_names.h"
#include "shell/engine_binding.h"

namespace {

using qx::app::EngineBinding;

struct NameCase {
    const char* label;
    const char* name;
    const char* aliases;
    char16_t listSeparator;
    const char* inserted;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class InsertableName : public testing::TestWithParam<NameCase> {};

TEST_P(InsertableName, keeps_the_arguments_apart) {
    const NameCase& c = GetParam();
    EXPECT_EQ(qx::InsertableUnitName(QString::fromUtf8(c.name), QString::fromUtf8(c.aliases), QChar(c.listSeparator)),
              QString::fromUtf8(c.inserted));
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertableName, testing::Values(
    NameCase{"plain_name", "mile", "mi, miles", u'.', "mile"},
    NameCase{"point_in_brackets_stays", "Btu [Int.]", "Btu [Int], Btu", u'.', "Btu [Int.]"},
    NameCase{"point_outside_brackets_takes_an_alias", "magn. constant (N/A\u00B2)",
             "magn constant (N/A\u00B2), magnetic constant", u'.', "magn constant (N/A\u00B2)"},
    NameCase{"aliases_with_the_separator_are_passed_over", "a.b", "c.d, ef", u'.', "ef"},
    NameCase{"no_alias_without_it_keeps_the_name", "a.b", "c.d", u'.', "a.b"},
    NameCase{"comma_separator_leaves_points_alone", "magn. constant (N/A\u00B2)", "magn constant (N/A\u00B2)", u',',
             "magn. constant (N/A\u00B2)"}),
    [](const auto& info) { return std::string(info.param.label); });

class ConversionWithDecimalComma : public testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<EngineBinding>(qxtest::builtEngineFolder());
        errors().clear();
        engine_->SetCbFn(nullptr, &recordError);
        engine_->Locale_Set(u',', u'.', u';');
    }
    void TearDown() override {
        engine_->SetCbFn(nullptr, nullptr);
        engine_.reset();
    }

    static QStringList& errors() {
        static QStringList seen;
        return seen;
    }
    static void recordError(const char*, const char* text, int32_t, int32_t) {
        errors().push_back(QString::fromLatin1(text));
    }

    std::unique_ptr<EngineBinding> engine_;
};

// The window's formula for every unit of every table, with "." between the
// arguments: names with "." in their brackets ("Btu [Int.]") and the
// magnetic constant once failed with "#A/C (too many args)".
TEST_F(ConversionWithDecimalComma, every_unit_of_every_table_converts) {
    const int tables = engine_->BISAFuncTypeCnt(3, QString());
    ASSERT_EQ(tables, 30);
    for (int t = 1; t <= tables; ++t) {
        const QString table = engine_->BISAFuncTypeNth(3, QString(), t);
        const bool twoUnits = engine_->BISAFuncFnArgs(table).contains(QStringLiteral("to)"));
        const int units = engine_->GetFunctionParamOptCnt(3, table);
        ASSERT_GT(units, 0) << table.toStdString();
        for (int n = 1; n <= units; ++n) {
            QString aliases;
            const QString name = engine_->GetFunctionParamOptNth(3, table, n, &aliases);
            const QString unit = qx::InsertableUnitName(name, aliases, u'.');
            const QString formula =
                qx::ConversionFormula(table, QStringLiteral("1,5"), u'.', unit, twoUnits ? unit : QString());
            errors().clear();
            engine_->EquationProcess(formula, 0);
            EXPECT_TRUE(errors().isEmpty()) << formula.toStdString() << " gave "
                                            << (errors().isEmpty() ? "" : errors().front().toStdString());
        }
    }
}

}  // namespace
