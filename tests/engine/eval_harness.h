// Runs texts through the evaluation export and keeps what the callbacks saw.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "engine_loader.h"

namespace qxtest {

// What the result callback last delivered; calls counts the callbacks since evaluate reset it, so
// 0 means none came.
struct Reported {
    std::string text;
    int status = 0;
    int calls = 0;
};

struct ErrorSeen {
    bool hasName = false;
    std::string name;
    std::string text;
    int severity = 0;
    int offset = 0;
};

// Function-local statics, shared by every test in the process and reset only by evaluate.
inline Reported& lastResult() {
    static Reported r;
    return r;
}

inline std::vector<ErrorSeen>& errorsSeen() {
    static std::vector<ErrorSeen> v;
    return v;
}

// A null text is kept as "(null)" so it stays apart from an empty result.
inline void recordResult(const char* text, int32_t status) {
    Reported& r = lastResult();
    r.text = text != nullptr ? text : "(null)";
    r.status = status;
    ++r.calls;
}

// hasName keeps a null name apart from an empty one, since both are stored as "".
inline void recordError(const char* name, const char* text, int32_t severity, int32_t offset) {
    errorsSeen().push_back(ErrorSeen{name != nullptr, name != nullptr ? name : "", text, severity, offset});
}

// Evaluates text (and text2) with the given options; returns the result.
inline Reported evaluate(const char* text, int angleUnit = 0, const char* text2 = nullptr,
                         int decimalPlaces = 4, int displayFormat = 0) {
    // Reset first, so the returned copy holds only this call's callbacks.
    lastResult() = Reported{};
    errorsSeen().clear();
    QX_BIND(DLL_FC_FunctionStartTest)(&recordResult, text, text2, decimalPlaces, angleUnit, displayFormat);
    return lastResult();
}

inline void listenForErrors() { QX_BIND(DLL_FC_SetCbFn)(nullptr, &recordError); }

// Error results are the texts that start with '#'.
inline bool isErrorText(const std::string& s) { return !s.empty() && s[0] == '#'; }

// A text with no leading number reads as 0.
inline double asNumber(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

}  // namespace qxtest
