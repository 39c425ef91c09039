// The rules every formula name follows: record names, new names of a rename,
// and the names of local definitions inside a formula.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Grammar:  name := start { namechar } [ "(" anything-with-balanced-brackets ")" ]
// The first message that applies, or nullptr when the name is valid:
//   "Name must start with an alpha or _ character"
//   "Formula name has illegal character"
//   "Formula argument brackets already set"
//   "Illegal character after closing bracket"
//   "Missing closing bracket"
const char* checkNameRules(std::string_view name);

struct NameParts {
    std::string bare;                     // up to "(", trimmed, at most 260 characters
    std::vector<std::string> parameters;  // the bracket's text split at the list separator
    bool hasBrackets = false;
};

// Splits a name that passed the rules. Parameters are trimmed; empty ones are dropped.
NameParts splitName(std::string_view name, char listSeparator);

// The message a record's parameter list earns, or nullptr: each parameter
// must itself be a plain name, and no two may be equal.
const char* checkParameters(const std::vector<std::string>& parameters);

// "not" (any case) in operand position is the NOT sign, so a record or local
// variable of that name could never be read: it is refused as the built-in
// names are.
bool isOperatorWord(std::string_view bare);

inline constexpr size_t kMaxBareNameLength = 260;

}  // namespace qx
