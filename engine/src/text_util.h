// Byte-text helpers. Engine texts are Windows-1252; case is folded in ASCII
// only, so no locale can make "INCH" differ from "inch".
#pragma once

#include <string>
#include <string_view>

namespace qx {

inline char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline int compareNoCase(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(foldCase(a[i]));
        const auto y = static_cast<unsigned char>(foldCase(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

inline bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareNoCase(a, b) == 0;
}

// Blanks are the bytes 1 to 32.
inline bool isBlank(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}

inline bool isBlankText(const char* text) {
    if (text == nullptr) return true;
    for (; *text != '\0'; ++text)
        if (!isBlank(*text)) return false;
    return true;
}

inline std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Letters, digits, "$", "_", and the cent, pound and yen signs (162, 163, 165).
inline bool isNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '$' ||
           u == '_' || u == 162 || u == 163 || u == 165;
}

inline bool isNameStart(char c) { return isNameChar(c) && !(c >= '0' && c <= '9'); }

// The delimiter set: bytes 0 to 33, # % & ( ) * + - / @ \ ^ | ~, the NOT
// sign 172, superscripts 178 and 179, the fractions 188 to 190, and the
// current list separator.
inline bool isDelimiter(char c, char listSeparator) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 33) return true;
    switch (u) {
        case '#': case '%': case '&': case '(': case ')': case '*': case '+': case '-': case '/':
        case '@': case '\\': case '^': case '|': case '~': case 172: case 178: case 179: case 188:
        case 189: case 190:
            return true;
        default:
            return c == listSeparator;
    }
}

}  // namespace qx
