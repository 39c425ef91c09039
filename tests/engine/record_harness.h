// A started engine with memory-only records and a callback that keeps every
// record-changed notice.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine_loader.h"
#include "eval_harness.h"

namespace qxtest {

using Notice = std::pair<std::string, int>;

// Process-wide; SetUp clears it after Init, so notices raised while the engine starts are dropped.
inline std::vector<Notice>& notices() {
    static std::vector<Notice> v;
    return v;
}

inline void recordNotice(const char* name, int32_t code) {
    notices().emplace_back(name != nullptr ? name : "(null)", code);
}

class RecordsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Callbacks go in before Init so the error callback already listens while records load;
        // Init returns null on success, with the records file in a fresh temporary directory.
        QX_BIND(DLL_FC_SetCbFn)(&recordNotice, &recordError);
        ASSERT_EQ(QX_BIND(DLL_FC_Init)(dir_.file("records.QXC").c_str()), nullptr);
        notices().clear();
    }
    void TearDown() override { QX_BIND(DLL_FC_Term)(); }

    // New records get an empty description and 4 decimal places.
    static const char* add(const char* name, const char* formula, int kind = 0, int angleUnit = 0) {
        return QX_BIND(DLL_FC_NewRec)(name, formula, "", 4, kind, angleUnit, 0);
    }
    static const char* update(const char* name, const char* formula, const char* description = "") {
        return QX_BIND(DLL_FC_UpdRec)(name, formula, description, 4, 0, 0, 0);
    }

    struct Display {
        std::string text;
        int status = 0;
        int kind = 0;
        int dependants = 0;
    };
    // Outputs start at -7, so a field the call leaves unset shows as -7; only text, status, kind
    // and the count (as dependants) are returned, with a null text kept as "(null)".
    static Display display(const char* name) {
        const char* description = nullptr;
        int16_t places = -7, kind = -7, unit = -7, format = -7, count = -7, status = -7;
        const char* text =
            QX_BIND(DLL_FC_GetDisplayValue)(name, &description, &places, &kind, &unit, &format, &count, &status);
        return Display{text != nullptr ? text : "(null)", status, kind, count};
    }

    qxtest::TempDir dir_;
};

}  // namespace qxtest
