// The three syntax characters shared by the evaluator, the scanner and the
// formatter, and where they come from.
#pragma once

namespace qx {

struct SyntaxChars {
    char decimalPoint = '.';
    char listSeparator = ',';
    char statementSeparator = ';';
    bool setByCaller = false;
};

// The first byte of the user's numeric-locale decimal separator, read without
// touching the process locale. Only '.' and ',' are taken; anything else
// (a missing locale, a multi-byte radix) reads as '.'.
char userLocaleDecimalPoint();

// Unless the caller fixed the characters, take the decimal point from the
// user's locale; a ',' decimal point moves the list separator to '.'.
void refreshFromLocale(SyntaxChars& chars);

}  // namespace qx
