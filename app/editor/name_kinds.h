#pragma once
// The kinds of name the engine reports for a token (its scan, its tool tip
// and the function around the caret), in the engine's own numbering, and
// the kind of stored formula the editor edits in place.

namespace qx {

enum TokenKind : int {
    kTokenUserVariable = 0,
    kTokenUserFunction = 1,
    kTokenBuiltin = 2,
    kTokenConversionTable = 3,
    kTokenBuiltinAlias = 4,
    kTokenLocalVariable = 5,
    kTokenBuiltinConstant = 6,
    kTokenUnit = 7,
};

// What the editor edits in place: nothing (a plain equation), a stored
// variable or a stored function.
enum StoredFormulaKind : int { kNoStoredFormula = 0, kStoredVariable = 1, kStoredFunction = 2 };

}  // namespace qx
