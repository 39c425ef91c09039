/*
 * Reads the monetary conventions of a POSIX locale through nl_langinfo_l and turns each of its
 * texts into Windows-1252 bytes. readCurrencyConventions opens the locale, and readFrom rejects it
 * when any numeric layout item is out of range. readFrom then reads the symbol, separators and
 * signs through LocaleText, which decodes them by the locale's codeset. userCurrencyConventions
 * does this once for the user's locale and keeps the result.
 */
#include "currency_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <utility>

namespace qx {
namespace {

// Unicode code points of Windows-1252's bytes 0x80 to 0x9F (0: unassigned).
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The full-width signs East Asian locales use, by their ordinary forms:
// U+FFE0 cent, U+FFE1 pound, U+FFE2 not sign, U+FFE3 macron, U+FFE4 broken
// bar, U+FFE5 yen (U+FFE6, the won, has none).
constexpr char32_t kFullWidthSigns[6] = {0xA2, 0xA3, 0xAC, 0xAF, 0xA6, 0xA5};

// Full-width ASCII is folded first, so U+FF21 minus 0xFEE0 gives 'A'. The full-width signs then
// fall into the Latin-1 block, which maps byte for byte. Only the 0x80-0x9F block needs the table
// search, where U+20AC lands on 0x80.
std::optional<char> codePointTo1252(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;  // full-width ASCII
    if (c >= 0xFFE0 && c <= 0xFFE5) c = kFullWidthSigns[c - 0xFFE0];
    if (c < 0x80) return static_cast<char>(c);
    if (c == 0x202F || c == 0x2009) return '\xA0';  // narrow and thin no-break spaces
    if (c >= 0xA0 && c <= 0xFF) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == c) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

// One UTF-8 sequence from text at i; none for a malformed one.
std::optional<char32_t> decodeUtf8(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    // The lead byte sets the count of continuation bytes, and a stray continuation byte
    // (0x80-0xBF) gives -1. The mask keeps the lead's payload: for two bytes, 0x3F >> 1 is 0x1F,
    // the five low bits of 110xxxxx.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8) return std::nullopt;
    char32_t c = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return c;
}

// A numeric item is one byte; glibc answers -1 (CHAR_MAX) where the locale
// leaves it unset.
int numericItem(nl_item item, locale_t locale) {
    const char* text = nl_langinfo_l(item, locale);
    return text == nullptr ? -1 : static_cast<signed char>(text[0]);
}

// These are the POSIX ranges; an item the locale leaves unset reads as -1 and fails here.
bool validLayout(const MoneyLayout& layout) {
    return layout.separateBySpace >= 0 && layout.separateBySpace <= 2 && layout.signPosition >= 0 &&
           layout.signPosition <= 4;
}

// Keeps the codeset flags with the locale so each text item is decoded the same way. An item
// holding any character without a Windows-1252 form comes back as nullopt.
struct LocaleText {
    locale_t locale;
    bool utf8;
    bool latin9;

    std::optional<std::string> item(nl_item which) const {
        const char* text = nl_langinfo_l(which, locale);
        return localeTextTo1252(text == nullptr ? "" : text, utf8, latin9);
    }
};


// A separator with no Windows-1252 form becomes a blank.
std::string separatorOf(const LocaleText& text, nl_item which) { return text.item(which).value_or(" "); }

std::optional<CurrencyConventions> readFrom(locale_t locale) {
    const char* codeset = nl_langinfo_l(CODESET, locale);
    const std::string_view set = codeset == nullptr ? "" : codeset;
    // Any codeset other than these two is read as Latin-1, each byte taken as its code point.
    const LocaleText text{locale, set == "UTF-8", set == "ISO-8859-15"};

    CurrencyConventions c;
    c.fractionDigits = numericItem(FRAC_DIGITS, locale);
    c.positive = {numericItem(P_CS_PRECEDES, locale) == 1, numericItem(P_SEP_BY_SPACE, locale),
                  numericItem(P_SIGN_POSN, locale)};
    c.negative = {numericItem(N_CS_PRECEDES, locale) == 1, numericItem(N_SEP_BY_SPACE, locale),
                  numericItem(N_SIGN_POSN, locale)};
    if (c.fractionDigits < 0 || c.fractionDigits > 20 || !validLayout(c.positive) || !validLayout(c.negative))
        return std::nullopt;
    // When the local symbol cannot be shown, the international code is used and both layouts
    // change to suit it.
    if (std::optional<std::string> symbol = text.item(CURRENCY_SYMBOL)) {
        c.symbol = std::move(*symbol);
    } else {
        const char* code = nl_langinfo_l(INT_CURR_SYMBOL, locale);
        useInternationalCode(c, code == nullptr ? "" : code);
    }
    c.decimalPoint = separatorOf(text, MON_DECIMAL_POINT);
    c.thousandsSeparator = separatorOf(text, MON_THOUSANDS_SEP);
    const char* grouping = nl_langinfo_l(MON_GROUPING, locale);
    c.grouping = grouping == nullptr ? "" : grouping;
    c.positiveSign = text.item(POSITIVE_SIGN).value_or("");
    // The default applies only when the sign cannot be converted; a sign the locale leaves empty
    // is handled below.
    c.negativeSign = text.item(NEGATIVE_SIGN).value_or("-");
    // A locale that shows negatives without brackets needs a sign to show.
    if (c.negativeSign.empty() && c.negative.signPosition != 0) c.negativeSign.push_back('-');
    if (c.decimalPoint.empty()) c.decimalPoint.push_back('.');
    c.available = true;
    return c;
}

}  // namespace

// It is all or nothing: one character without a Windows-1252 form makes the whole text nullopt. In
// ISO-8859-15 byte 0xA4 is the euro, so it becomes U+20AC and then byte 0x80.
std::optional<std::string> localeTextTo1252(std::string_view text, bool utf8, bool latin9) {
    std::string result;
    for (size_t i = 0; i < text.size();) {
        std::optional<char32_t> c;
        if (utf8) {
            c = decodeUtf8(text, i);
        } else {
            c = static_cast<unsigned char>(text[i++]);
            if (latin9 && *c == 0xA4) c = 0x20AC;
        }
        const std::optional<char> byte = c ? codePointTo1252(*c) : std::nullopt;
        if (!byte) return std::nullopt;
        result.push_back(*byte);
    }
    return result;
}

void useInternationalCode(CurrencyConventions& c, std::string_view internationalSymbol) {
    // An international symbol such as "EUR " keeps three letters plus one blank. With the symbol
    // in front and no added space, this reads "EUR 12".
    c.symbol = std::string(internationalSymbol.substr(0, 3)) + " ";
    for (MoneyLayout* layout : {&c.positive, &c.negative}) {
        layout->symbolPrecedes = true;
        layout->separateBySpace = 0;
    }
}

std::optional<CurrencyConventions> readCurrencyConventions(const char* localeName) {
    // The character-type part is asked for too, so that CODESET answers for this locale; the
    // locale is freed whether or not its conventions could be read.
    locale_t locale = newlocale(LC_MONETARY_MASK | LC_CTYPE_MASK, localeName, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return std::nullopt;
    std::optional<CurrencyConventions> result = readFrom(locale);
    freelocale(locale);
    return result;
}

const CurrencyConventions& userCurrencyConventions() {
    // This is read once, on first use. A locale that cannot be opened or read leaves
    // default-constructed conventions.
    static const CurrencyConventions conventions = readCurrencyConventions("").value_or(CurrencyConventions{});
    return conventions;
}

}  // namespace qx
