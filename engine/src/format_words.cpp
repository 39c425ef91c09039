// Words: a value in English words, "one million two hundred and
// thirty-four thousand five hundred and sixty-seven." The whole part is said
// from the exact digits of its integer, three at a time, so a value beyond
// 2^53 reads as the digits it holds rather than as the drift of repeated
// floating-point division.
#include <cmath>

#include "format_parts.h"

namespace qx::fmt {
namespace {

struct ScaleRow {
    int exponent;
    const char* name;
};

// Every row is the power of ten its name means. The unit row says nothing;
// Hundred takes part only as the last group's hundreds.
constexpr ScaleRow kScale[] = {
    {0, ""}, {2, "Hundred"}, {3, "Thousand"}, {6, "Million"}, {9, "Billion"}, {12, "Trillion"},
    {15, "Quadrillion"}, {18, "Quintillion"}, {21, "Sextillion"}, {24, "Septillion"},
    {27, "Octillion"}, {30, "Nonillion"}, {33, "Decillion"}, {36, "Undecillion"}, {39, "Duodecillion"},
    {42, "Tredecillion"}, {45, "Quattuordecillion"}, {48, "Quindecillion"}, {51, "Sexdecillion"},
    {54, "Septendecillion"}, {57, "Octodecillion"}, {60, "Novemdecillion"}, {63, "Vigintillion"},
    {66, "Unvigintillion"}, {69, "Duovigintillion"}, {72, "Trevigintillion"},
    {75, "Quattuorvigintillion"}, {78, "Quinvigintillion"}, {81, "Sexvigintillion"},
    {84, "Septenvigintillion"}, {87, "Octovigintillion"}, {90, "Novemvigintillion"},
    {93, "Trigintillion"}, {96, "Untrigintillion"}, {99, "Duotrigintillion"},
    {102, "Tretrigintillion"}, {105, "Quattuortrigintillion"}, {108, "Quintrigintillion"},
    {111, "Sextrigintillion"}, {114, "Septentrigintillion"}, {117, "Octotrigintillion"},
    {120, "Novemtrigintillion"}, {123, "Quadragintillion"}, {126, "Unquadragintillion"},
    {129, "Duoquadragintillion"}, {132, "Trequadragintillion"}, {135, "Quattuorquadragintillion"},
    {138, "Quinquadragintillion"}, {141, "Sexquadragintillion"}, {144, "Septenquadragintillion"},
    {147, "Octoquadragintillion"}, {150, "Novemquadragintillion"}, {153, "Quinquagintillion"},
    {156, "Unquinquagintillion"}, {159, "Duoquinquagintillion"}, {162, "Trequinquagintillion"},
    {165, "Quattuorquinquagintillion"}, {168, "Quinquinquagintillion"}, {171, "Sexquinquagintillion"},
    {174, "Septenquinquagintillion"}, {177, "Octoquinquagintillion"}, {180, "Novemquinquagintillion"},
    {183, "Sexagintillion"}, {186, "Unsexagintillion"}, {189, "Duosexagintillion"},
    {192, "Tresexagintillion"}, {195, "Quattuorsexagintillion"}, {198, "Quinsexagintillion"},
    {201, "Sexsexagintillion"}, {204, "Septsexagintillion"}, {207, "Octosexagintillion"},
    {210, "Novemsexagintillion"}, {213, "Septuagintillion"}, {216, "Unseptuagintillion"},
    {219, "Duoseptuagintillion"}, {222, "Treseptuagintillion"}, {225, "Quattuorseptuagintillion"},
    {228, "Quinseptuagintillion"}, {231, "Sexseptuagintillion"}, {234, "Septseptuagintillion"},
    {237, "Octoseptuagintillion"}, {240, "Novemseptuagintillion"}, {243, "Octogintillion"},
    {246, "Unoctogintillion"}, {249, "Duooctogintillion"}, {252, "Treoctogintillion"},
    {255, "Quattuoroctogintillion"}, {258, "Quinoctogintillion"}, {261, "Sexoctogintillion"},
    {264, "Septoctogintillion"}, {267, "Octooctogintillion"}, {270, "Novemoctogintillion"},
    {273, "Nonagintillion"}, {276, "Unnonagintillion"}, {279, "Duononagintillion"},
    {282, "Trenonagintillion"}, {285, "Duattuornonagintillion"}, {288, "Quinnonagintillion"},
    {291, "Sexnonagintillion"}, {294, "Septnonagintillion"}, {297, "Octononagintillion"},
    {300, "Novemnonagintillion"}, {303, "Centillion"}, {306, "Cenuntillion"}, {309, "Duocentillion"},
    {312, "Centretillion"}, {600, "Novenonagintacentillion"}, {603, "Ducentillion"},
};
static_assert(sizeof kScale / sizeof kScale[0] == 108);

constexpr const char* kOnes[] = {
    "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
    "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen",
};
constexpr const char* kTens[] = {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// From Thousand to Centretillion the rows run in steps of three orders, so
// the row of 10^(3k) is row k + 1.
constexpr bool stepsOfThree() {
    for (int k = 1; k <= 104; ++k)
        if (kScale[k + 1].exponent != 3 * k) return false;
    return true;
}
static_assert(stepsOfThree());

// Doubles end below 10^309, so every group has a row.
const char* scaleName(int exponent) { return kScale[exponent / 3 + 1].name; }

// Keeps the three flags between words: a comma owed after a scale name, a
// hyphen inside "thirty-four", and the "and" that leads into the last tens.
class WordWriter {
public:
    explicit WordWriter(bool commas) : commas_(commas) {}

    void append(std::string_view word) {
        if (pendingComma_) text_.push_back(',');
        pendingComma_ = false;
        if (!text_.empty()) {
            text_.push_back(hyphenNext_ ? '-' : ' ');
            if (andNext_) text_ += "and ";
            andNext_ = false;
        }
        text_ += word;
    }

    // A group of 1 to 999.
    void sayGroup(int group) {
        const int hundreds = group / 100, rest = group % 100;
        if (hundreds > 0) {
            append(kOnes[hundreds]);
            append("Hundred");
            andNext_ = true;
        }
        if (rest < 20) {
            if (rest != 0) append(kOnes[rest]);
            andNext_ = false;
            return;
        }
        append(kTens[rest / 10 - 2]);
        hyphenNext_ = true;
        andNext_ = false;
        if (rest % 10 != 0) append(kOnes[rest % 10]);
        hyphenNext_ = false;
    }

    // A group followed by its scale name, the comma owed after it.
    void sayScaled(int group, const char* name) {
        sayGroup(group);
        pendingComma_ = false;
        append(name);
        pendingComma_ = commas_;
    }

    // The last two digits, led by "and" when anything was said before.
    void sayLastTens(int group) {
        andNext_ = true;
        sayGroup(group);
        pendingComma_ = false;
    }

    void sayFraction(std::string_view digits) {
        pendingComma_ = false;
        append("point");
        for (const char d : digits) append(kOnes[d - '0']);
    }

    std::string& text() { return text_; }

private:
    std::string text_;
    bool commas_;
    bool pendingComma_ = false;
    bool hyphenNext_ = false;
    bool andNext_ = false;
};

int groupValue(std::string_view digits) {
    int value = 0;
    for (const char d : digits) value = value * 10 + (d - '0');
    return value;
}

void sayWhole(WordWriter& writer, const std::string& digits) {
    if (digits.find_first_not_of('0') == std::string::npos) {
        writer.append("zero");
        return;
    }
    const std::string padded = std::string((3 - digits.size() % 3) % 3, '0') + digits;
    const size_t groups = padded.size() / 3;
    for (size_t i = 0; i + 1 < groups; ++i) {
        const int group = groupValue(std::string_view(padded).substr(3 * i, 3));
        if (group != 0) writer.sayScaled(group, scaleName(static_cast<int>(3 * (groups - 1 - i))));
    }
    int last = groupValue(std::string_view(padded).substr(padded.size() - 3));
    if (last >= 100) {
        writer.sayScaled(last / 100, "Hundred");
        last %= 100;
    }
    if (last != 0) writer.sayLastTens(last);
}

}  // namespace

// At 0 places the whole part is rounded by adding a half (2.5 reads
// "three."); with places, the value is first rounded as its fixed text shows
// it, so 2.9999 at 2 places reads "three." with no fraction.
std::string formatWords(double value, int places, const WordOptions& options) {
    const double magnitude = std::fabs(value);
    std::string whole, fraction;
    if (places == 0) {
        whole = fixedText(std::floor(magnitude + 0.5), 0);
    } else {
        const std::string text = fixedText(magnitude, places);
        const size_t point = text.find('.');
        whole = text.substr(0, point);
        fraction = text.substr(point + 1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
    }
    WordWriter writer(options.commaSeparate);
    sayWhole(writer, whole);
    if (!fraction.empty()) writer.sayFraction(fraction);

    std::string& text = writer.text();
    if (!text.empty() && text.back() == ' ')
        text.back() = '.';
    else
        text.push_back('.');
    const bool shownZero = whole.find_first_not_of('0') == std::string::npos && fraction.empty();
    if (value < 0 && !shownZero) text.insert(0, "minus ");
    if (!options.capitalize)
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return std::move(text);
}

}  // namespace qx::fmt
