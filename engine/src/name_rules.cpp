/*
 * Checks and splits formula names of the form name or name(params): checkNameRules reports the
 * first broken rule in the raw text, splitName then cuts a name that passed into its trimmed bare
 * part and its parameter list, and checkParameters vets that list.
 */
#include "name_rules.h"

#include "text_util.h"

namespace qx {

const char* checkNameRules(std::string_view name) {
    if (name.empty() || !isNameStart(name.front())) return "Name must start with an alpha or _ character";
    size_t i = 0;
    for (; i < name.size() && name[i] != '('; ++i)
        if (!isNameChar(name[i])) return "Formula name has illegal character";
    if (i == name.size()) return nullptr;
    int depth = 0;
    bool closed = false;
    for (; i < name.size(); ++i) {
        const char c = name[i];
        // Once the bracket that opened at the first "(" has closed, any further character fails:
        // "f(a)x" stops at x, while "f(a" ends with depth 1 and earns the missing-bracket message.
        if (closed) return "Illegal character after closing bracket";
        if (c == '(') {
            if (depth == 0 && i != name.find('(')) return "Formula argument brackets already set";
            ++depth;
        } else if (c == ')') {
            if (--depth == 0) closed = true;
        }
    }
    return depth > 0 ? "Missing closing bracket" : nullptr;
}

NameParts splitName(std::string_view name, char listSeparator) {
    NameParts parts;
    const size_t open = name.find('(');
    std::string_view bare = name.substr(0, open);
    // Truncation comes before trimming, so the 260 characters are counted from the name's start,
    // leading blanks included.
    if (bare.size() > kMaxBareNameLength) bare = bare.substr(0, kMaxBareNameLength);
    parts.bare = std::string(trimBlanks(bare));
    if (open == std::string_view::npos) return parts;
    parts.hasBrackets = true;
    const size_t close = name.rfind(')');
    // Takes the text between the first "(" and the last ")"; with no ")" after the "(", the rest
    // of the name is used.
    std::string_view inside =
        close != std::string_view::npos && close > open ? name.substr(open + 1, close - open - 1)
                                                        : name.substr(open + 1);
    while (true) {
        const size_t sep = inside.find(listSeparator);
        const std::string_view piece = trimBlanks(inside.substr(0, sep));
        if (!piece.empty()) parts.parameters.emplace_back(piece);
        if (sep == std::string_view::npos) break;
        inside.remove_prefix(sep + 1);
    }
    return parts;
}

const char* checkParameters(const std::vector<std::string>& parameters) {
    for (size_t i = 0; i < parameters.size(); ++i) {
        const std::string& p = parameters[i];
        if (!isNameStart(p.front())) return "Name must start with an alpha or _ character";
        for (char c : p)
            if (!isNameChar(c)) return "Formula name has illegal character";
        for (size_t j = 0; j < i; ++j)
            if (parameters[j] == p) return "Formula argument name repeated";
    }
    return nullptr;
}

bool isOperatorWord(std::string_view bare) { return equalsNoCase(bare, "not"); }

}  // namespace qx
