// Every error text of the store and history files, once. Compare texts by
// their contents: the same text may sit at two addresses.
#pragma once

namespace qx::store {

// Whole-file writes (save as, the rewrite after a load, the history).
inline constexpr const char* kNoFileName = "No file name";
inline constexpr const char* kCannotOpenFile = "Cannot open file";
inline constexpr const char* kCannotFlushFile = "Cannot flush file to disk";
inline constexpr const char* kCannotReplaceFile = "Cannot replace file";
// The file is in place; follows its name.
inline constexpr const char* kFolderNotFlushed = "was saved, but the folder could not be flushed";

// Writing one record.
inline constexpr const char* kCannotSetPosition = "Cannot set record position in the file";
inline constexpr const char* kCannotWriteInfo = "Cannot write Info to file";
inline constexpr const char* kStringTooLong = "Text too long for the formula file (at most 65535 characters)";

// Write-through of one record.
inline constexpr const char* kCannotCreate = "Cannot open Formula file to Create";
inline constexpr const char* kCannotOpenToWrite = "Cannot open Formula file to write record";
inline constexpr const char* kCannotOpenToUpdate = "Cannot open Formula file to update record";
inline constexpr const char* kRemoveWithoutFile = "Cannot remove Formula as storage file not found";
inline constexpr const char* kPositionZero = "RecPos cannot be zero";
inline constexpr const char* kCannotReadForDelete = "Cannot read record for delete";
inline constexpr const char* kCannotWriteForDelete = "Cannot write record for delete";

// Another engine has the store open.
inline constexpr const char* kStoreInUse = "Collection is in use by another program";

// A load that mended the store's header: a notice, the collection is open.
inline constexpr const char* kHeaderRebuilt = "The formula file's header was damaged and has been rebuilt";

// Reading.
inline constexpr const char* kCannotOpenToRead = "Cannot open Formula file to read";
inline constexpr const char* kCannotReadHeader = "Cannot read UDF file header";
inline constexpr const char* kCannotReadString = "Cannot read string from file";
inline constexpr const char* kNotAStoreFile = "Not a formula store file";

// History.
inline constexpr const char* kHistoryIsStore = "The history file cannot be the formula store file";
inline constexpr const char* kStoreIsHistory = "The formula store file cannot be the history file";

}  // namespace qx::store
