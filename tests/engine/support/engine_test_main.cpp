/*
 * Pins the locale before gtest starts or any engine loads.
 */
#include <gtest/gtest.h>

#include "pinned_locale.h"

int main(int argc, char** argv) {
    qxtest::pinLocale();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
