/*
 * Reads the user's numeric locale through a private locale object, leaving the process locale
 * alone, and applies it to the shared syntax characters.
 */
#include "syntax_chars.h"

#include <langinfo.h>
#include <locale.h>

namespace qx {

char userLocaleDecimalPoint() {
    // The empty name asks for the locale set in the environment.
    locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (numeric == static_cast<locale_t>(0)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
    char result = '.';
    if (radix != nullptr && radix[0] == ',' && radix[1] == '\0') result = ',';
    freelocale(numeric);
    return result;
}

void refreshFromLocale(SyntaxChars& chars) {
    if (chars.setByCaller) return;
    chars.decimalPoint = userLocaleDecimalPoint();
    if (chars.decimalPoint == ',') chars.listSeparator = '.';
}

}  // namespace qx
