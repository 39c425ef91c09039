// Every built-in called with arguments drawn from awkward values: NaN,
// infinities, huge and tiny numbers, negative zero, numbers beyond the
// integer types, and texts where numbers belong. Run under the sanitizer
// build this shows no crash, no undefined behaviour and no hang.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "builtins_fake_services.h"

namespace {

const std::vector<std::string> kPool = {
    "0", "-0", "1", "-1", "0.5", "-0.5", "2", "3", "7", "-7.5", "16", "17", "74", "171", "1000",
    "1e300", "-1e300", "1e-300", "4.9e-324", "1.7976931348623157e308", "inf", "-inf", "nan",
    "2147483648", "-2147483649", "9223372036854775808", "9007199254740993", "1e16", "9999999999999998",
    "abc", "\"q\"", "\"\"", "\"", "FF", "#FF", ":101", "@17", "MCM", "51 30 N", "0 7 39 W", "+", "\\", "x",
    "99999999999999999999999999999999", std::string(289, '9'), std::string(289, 'F')};

void callWithRandomArguments(const qx::BuiltinEntry& entry, std::mt19937& random, int angleUnit) {
    std::uniform_int_distribution<size_t> pick(0, kPool.size() - 1);
    const size_t most = entry.maxArgs == 0 ? entry.minArgs + 3u : entry.maxArgs;
    std::uniform_int_distribution<size_t> count(entry.minArgs, most);
    qx::ArgumentTexts arguments(count(random));
    for (auto& a : arguments) a = kPool[pick(random)];
    qxtest::FakeServices services;
    services.options.angleUnit = angleUnit;
    services.randoms = {0, 32767, 12345};
    for (const char* name : {"x", "abc", "+", "\\"}) services.formulas[name] = [](double x) { return x * x; };
    if (entry.value != nullptr) {
        const double x = services.evalArgText(arguments.empty() ? "0" : arguments[0]);
        entry.value(services, x);
    } else {
        entry.texts(services, arguments);
    }
    if (!services.error.empty()) {
        EXPECT_EQ(services.error[0], '#') << entry.name;
    }
}

TEST(RandomArguments, EveryBuiltinCopes) {
    std::mt19937 random(20261212);
    for (const auto& group : qx::builtinGroups()) {
        for (const qx::BuiltinEntry& entry : group.entries) {
            SCOPED_TRACE(entry.name);
            for (int round = 0; round < 600; ++round) callWithRandomArguments(entry, random, round % 3);
        }
    }
}

// The floor spelling has its own handler: it gets the same treatment.
TEST(RandomArguments, FloorSpellingCopes) {
    std::mt19937 random(7);
    const qx::BuiltinEntry* floor = qx::findBuiltin("floor");
    for (int round = 0; round < 200; ++round) callWithRandomArguments(*floor, random, 0);
}

}  // namespace
