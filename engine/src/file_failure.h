// The text a failed read or write of a store or history file shows: what
// could not be done, the file, and the system's reason.
#pragma once

#include <string>

namespace qx {

// Whether the error is a failure to read or write a file, rather than a
// refused record, a store in use or a file that is no store.
bool isFileFailure(const char* error);

// "<error> <path>: <reason>" ("<path> <error>: <reason>" for a file that was
// saved all the same); without the reason when reason is 0. Texts that are
// no file failure stay as they are.
std::string failureText(const char* error, const std::string& path, int reason);

}  // namespace qx
