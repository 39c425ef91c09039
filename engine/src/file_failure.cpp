/*
 * Tells file failures apart from the store's plain refusals and builds their display text.
 * isFileFailure compares the error with a fixed set of refusal texts, and failureText joins the
 * error, the path and, when given, strerror's reason.
 */
#include "file_failure.h"

#include <cstring>

#include "atomic_file.h"
#include "store_errors.h"

namespace qx {

bool isFileFailure(const char* error) {
    // Compared by content; any text not in this set counts as a file failure. error must not be
    // null.
    for (const char* plain : {store::kNoFileName, store::kStringTooLong, store::kPositionZero,
                              store::kCannotSetPosition, store::kStoreInUse, store::kNotAStoreFile,
                              store::kHistoryIsStore, store::kStoreIsHistory})
        if (std::strcmp(error, plain) == 0) return false;
    return true;
}

std::string failureText(const char* error, const std::string& path, int reason) {
    if (!isFileFailure(error)) return error;
    std::string text;
    // A file saved but not flushed puts the path first.
    if (savedButNotFlushed(error)) {
        text = path;
        text += ' ';
        text += error;
    } else {
        text = error;
        text += ' ';
        text += path;
    }
    if (reason != 0) {
        text += ": ";
        text += std::strerror(reason);
    }
    return text;
}

}  // namespace qx
