// Whole-word replacement in a formula text: the parameters of a user
// function by its arguments, a built-in's iteration variable by a value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Words are runs of name characters; every other character (operators,
// comparisons, separators, quotes) bounds them. Quoted text is copied as it
// is. Names match exactly, case included, and all are replaced in one pass,
// so an argument text is never searched again for another parameter.
std::string substituteWords(std::string_view text, const std::vector<std::string>& names,
                            const std::vector<std::string>& replacements);

}  // namespace qx
