// Random bytes and random formula fragments through the evaluation export:
// no crash, no hang, one result per non-blank text. Run under the sanitizers
// this also catches undefined behaviour on the way.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "eval_harness.h"

namespace {

// A string is blank when every byte is at or below 32. The unsigned cast keeps bytes from 128 to
// 255 counting as content.
bool blank(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) > 32) return false;
    return true;
}

void expectOneResult(const std::string& text) {
    // The angle unit varies as length mod 3 (0, 1 or 2), so each unit is exercised.
    const qxtest::Reported r = qxtest::evaluate(text.c_str(), static_cast<int>(text.size() % 3));
    // Blank texts must produce no result and every other text exactly one; the first 80 characters
    // identify a failure.
    EXPECT_EQ(r.calls, blank(text) ? 0 : 1) << text.substr(0, 80);
}

TEST(RandomInput, random_bytes) {
    std::mt19937 random(12345);
    // Bytes start at 1 so no NUL cuts the C string short; a fixed seed makes every run repeat the
    // same texts.
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> length(0, 300);
    for (int i = 0; i < 3000; ++i) {
        std::string text(static_cast<size_t>(length(random)), ' ');
        for (char& c : text) c = static_cast<char>(byte(random));
        expectOneResult(text);
    }
}

TEST(RandomInput, random_fragments) {
    static const char* const kFragments[] = {
        "1", "2.5", "1e3", "1E-2", ".5", "#FF", "#0F", ":101", "@17", "+", "-", "*", "/", "\\", "%", "@", "#",
        "&", "|", "~", "^", "!", "\xB2", "\xB3", "\xAC", "\xBC", "\xBD", "\xBE", "(", ")", ",", ";", "=", "<",
        ">", "<=", "<>", " and ", " or ", " xor ", "not ", "\"", "\"c\"", " ", "a", "b", "a=1;", "b=a*2;",
        "pi", "sin", "max(", "x", "1/0", "0", "99999999999", "1e308", "1e-308"};
    std::mt19937 random(6789);
    // Picks any fragment index from 0 to the last; up to 60 fragments are joined with no separator
    // between them.
    std::uniform_int_distribution<size_t> pick(0, std::size(kFragments) - 1);
    std::uniform_int_distribution<int> count(1, 60);
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        const int n = count(random);
        for (int k = 0; k < n; ++k) text += kFragments[pick(random)];
        expectOneResult(text);
    }
}

TEST(RandomInput, texts_of_the_longest_size) {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> byte(33, 126);
    for (int i = 0; i < 20; ++i) {
        // 32767 printable bytes fill the longest size these tests use.
        std::string text(32767, ' ');
        for (char& c : text) c = static_cast<char>(byte(random));
        expectOneResult(text);
    }
    std::string sum = "1";
    while (sum.size() + 2 <= 32767) sum += "+1";
    const qxtest::Reported r = qxtest::evaluate(sum.c_str());
    // (32767+1)/2 = 16384, the number of ones, is expected with no decimals.
    EXPECT_EQ(r.text, std::to_string((sum.size() + 1) / 2));
}

}  // namespace
