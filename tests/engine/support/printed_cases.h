// Rows of a table of test cases print as their fields (through a PrintTo
// beside each row type), so a failing row says which case it is instead of
// showing its bytes.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace qxtest {

// A text in quotes, every byte outside printable ASCII as \xNN so that a
// Windows-1252 byte and a broken UTF-8 sequence show as what they are.
inline void printQuoted(std::ostream& os, std::string_view text) {
    static const char digits[] = "0123456789ABCDEF";
    os << '"';
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            os << '\\' << c;
        else if (code >= 0x20 && code < 0x7F)
            os << c;
        else
            os << "\\x" << digits[code >> 4] << digits[code & 0xF];
    }
    os << '"';
}

template <typename T>
void printField(std::ostream& os, const T& value) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        if (value == nullptr)
            os << "null";
        else
            printQuoted(os, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        os << (value ? "true" : "false");
    } else if constexpr (std::is_same_v<T, char>) {
        const auto code = static_cast<unsigned char>(value);
        if (code >= 0x20 && code < 0x7F)
            os << '\'' << value << '\'';
        else
            os << static_cast<int>(code);
    } else if constexpr (std::is_enum_v<T>) {
        os << static_cast<long long>(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        os << value;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        printQuoted(os, std::string_view(value));
    } else if constexpr (requires { value.toStdString(); }) {  // QString, QByteArray
        printQuoted(os, value.toStdString());
    } else if constexpr (std::is_array_v<T>) {
        os << '[';
        for (std::size_t i = 0; i < std::extent_v<T>; ++i) {
            if (i > 0) os << ", ";
            printField(os, value[i]);
        }
        os << ']';
    } else if constexpr (requires { os << value; }) {
        os << value;
    } else {
        os << "...";
    }
}

template <typename... Fields>
void printFields(std::ostream* os, const Fields&... fields) {
    *os << '{';
    const char* separator = "";
    ((*os << separator, printField(*os, fields), separator = ", "), ...);
    *os << '}';
}

}  // namespace qxtest
