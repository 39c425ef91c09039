// The display-formatting exports, through the loaded library.
#include <gtest/gtest.h>

#include "engine_loader.h"

namespace {

TEST(WordDisplayOptions, answers_whether_capitals_are_on) {
    auto options = QX_BIND(DLL_FC_WordDisplayOptions);
    EXPECT_EQ(options(1, 0), 1);
    EXPECT_EQ(options(0, 1), 0);
    EXPECT_EQ(options(-1, -1), 1);
    // Only the low 16 bits of a widened 16-bit flag count.
    EXPECT_EQ(options(0x10000, 0), 0);
}

}  // namespace
