// Every built-in, by name and by alias, called from formulas with awkward
// arguments through the evaluation export: no crash, no hang, and never a
// non-finite value passed off as a result.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "eval_harness.h"

namespace {

// Argument texts: zero and signs, overflow past maxreal, NaN and infinity makers, integers past
// 2^31 and 2^53, words, quoted text, number-like text in other bases, a coordinate, a bare
// operator, a free variable and bracketed or comma lists.
const std::vector<std::string> kPool = {
    "0", "-0", "1", "-1", "0.5", "2", "7", "-7.5", "74", "171", "1e300", "-1e300", "1e-300",
    "maxreal*10", "-maxreal*10", "0/0", "1/0", "sqrt(-1)", "2147483648", "9007199254740993", "1e16",
    "abc", "\"q\"", "\"\"", "FF", "#FF", ":101", "MCM", "51 30 N", "x", "+", "pi", "e", "(1,2)", "1,2", "Total"};

// A count of 0 to 4 gives a bracketed call with that many pool items, such as "name(0.5, FF)" for
// 2 or "name()" for 0. A count of 5 gives one item after a blank and no brackets.
std::string randomCall(const std::string& name, std::mt19937& random) {
    std::uniform_int_distribution<size_t> pick(0, kPool.size() - 1);
    std::uniform_int_distribution<int> count(0, 5);
    std::string formula = name;
    const int n = count(random);
    if (n == 5) return formula + " " + kPool[pick(random)];
    formula += "(";
    for (int i = 0; i < n; ++i) {
        if (i > 0) formula += ", ";
        formula += kPool[pick(random)];
    }
    return formula + ")";
}

TEST(RandomFormulas, EveryBuiltinByEverySpelling) {
    auto count = QX_BIND(DLL_FC_BISAFuncTypeCnt);
    auto nth = QX_BIND(DLL_FC_BISAFuncTypeNth);
    auto process = QX_BIND(DLL_FC_EquationProcess);
    qxtest::listenForErrors();
    // The fixed seed makes the same formulas appear in every run, so a failure can be repeated.
    std::mt19937 random(1212);
    for (int g = 1; g <= 9; ++g) {
        const std::string group = QX_BIND(DLL_FC_BISAGetFnTypeNth)(g);
        for (int i = 1; i <= count(2, group.c_str()); ++i) {
            // Kind 2 gives the name and kind 4 the alias. An entry with no alias gets only its
            // name's 80 calls.
            for (int kind : {2, 4}) {
                const char* spelling = nth(kind, group.c_str(), i);
                if (spelling == nullptr) continue;
                const std::string name = spelling;
                for (int round = 0; round < 80; ++round) {
                    const std::string formula = randomCall(name, random);
                    qxtest::errorsSeen().clear();
                    // round % 3 cycles the angle unit through 0, 1 and 2.
                    const double value = process(formula.c_str(), round % 3);
                    if (qxtest::errorsSeen().empty()) {
                        EXPECT_TRUE(std::isfinite(value)) << formula << " gave " << value;
                    } else {
                        // A reported error must come with a 0 value and error-form text. With no
                        // error the value must be finite.
                        EXPECT_EQ(value, 0) << formula;
                        EXPECT_TRUE(qxtest::isErrorText(qxtest::errorsSeen().front().text)) << formula;
                    }
                }
            }
        }
    }
}

}  // namespace
