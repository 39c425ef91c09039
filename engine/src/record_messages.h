// The operation results of the record exports, each text once.
#pragma once

namespace qx::messages {

// Each text is a string literal, so the pointer stays valid for the whole program and callers may
// hand it out as it is.
inline constexpr const char* kNoStoreName = "No Formula storage file name";
inline constexpr const char* kNoFormula = "No formula";
inline constexpr const char* kNameNotFound = "Formula name not found";
inline constexpr const char* kCannotUpdateTest = "Cannot update test";
inline constexpr const char* kFailedToAdd = "Failed to Add Formula record";
inline constexpr const char* kFailedToUpdate = "Failed to update formula record";
inline constexpr const char* kOldNameMissing = "Old name record does not exits";
inline constexpr const char* kSameName = "Old name and new name the same";
inline constexpr const char* kNewNameTaken = "New name record already exit";
inline constexpr const char* kCannotRemove = "Cannot remove formula as name not found";
// These two follow the "#X/Y (text)" shape of the engine's error values, like "#M/Z (mod divide
// zero)".
inline constexpr const char* kFormulaNotFound = "#N/F (Formula not found)";
inline constexpr const char* kUserFunction = "#U/F (user-defined function)";
// Refusals of a new name for each owner lookupName distinguishes: a record, a built-in, a
// conversion table.
inline constexpr const char* kNameExists = "User-defined formula name exists";
inline constexpr const char* kTakenByBuiltin = "Name is taken by a built-in function";
inline constexpr const char* kTakenByConversion = "Name is taken by a conversion function";
inline constexpr const char* kEngineBusy = "Engine busy";
// Kind labels for a record, matching kFunction and kVariable, rather than results of an operation.
inline constexpr const char* kTypeFunction = "user-defined function";
inline constexpr const char* kTypeVariable = "user-defined variable";

}  // namespace qx::messages
