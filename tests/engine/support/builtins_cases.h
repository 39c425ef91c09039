// One row of a built-in case table: a call, the angle unit it runs in, and
// the value it must give (within a relative tolerance) or the error it must
// raise. Rows are named for the test output.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "builtins_fake_services.h"
#include "builtins_support.h"

namespace qxtest {

inline constexpr double kInf = std::numeric_limits<double>::infinity();

struct BuiltinCase {
    const char* label;
    const char* name;
    qx::ArgumentTexts arguments;
    double expected = 0;
    const char* error = nullptr;  // the first error's text, or none
    int angleUnit = QX_ANGLE_RADIANS;
    double tolerance = 1e-12;     // relative; 0 asks for the exact value
};

inline std::ostream& operator<<(std::ostream& os, const BuiltinCase& c) { return os << c.label; }

inline std::string caseName(const testing::TestParamInfo<BuiltinCase>& info) { return info.param.label; }

inline void expectCase(const BuiltinCase& c) {
    FakeServices services;
    services.options.angleUnit = c.angleUnit;
    const double value = callBuiltin(services, c.name, c.arguments);
    if (c.error != nullptr) {
        EXPECT_EQ(services.error, c.error);
        EXPECT_EQ(services.severity, qx::kError);
        EXPECT_EQ(value, 0);
        return;
    }
    EXPECT_EQ(services.error, "") << "value " << value;
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(value)) << value;
    } else if (std::isinf(c.expected) || c.tolerance == 0) {
        EXPECT_EQ(value, c.expected);
    } else {
        EXPECT_NEAR(value, c.expected, c.tolerance * std::fmax(1.0, std::fabs(c.expected)));
    }
}

}  // namespace qxtest
