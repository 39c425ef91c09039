// Rows of a table of test cases print as their fields (through a PrintTo
// beside each row type), so a failing row says which case it is instead of
// showing its bytes.
#pragma once

#include <cstddef>
#include <iomanip>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace qxtest {

template <typename T>
void printField(std::ostream& os, const T& value) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        if (value == nullptr)
            os << "null";
        else
            os << std::quoted(std::string_view(value));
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
        os << std::quoted(std::string_view(value));
    } else if constexpr (requires { value.toStdString(); }) {  // QString, QByteArray
        os << std::quoted(value.toStdString());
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
