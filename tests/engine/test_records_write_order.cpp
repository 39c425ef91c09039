// Every change of a record, failed at each write it makes through the
// engine's file seam: the export reports the failure, memory keeps the
// change, and an engine started again on the file finds every record under
// its old or its new name, with its old or its new formula.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine.h"
#include "engine_loader.h"
#include "quandrelix.h"
#include "store_file.h"
#include "store_test_support.h"

namespace {

using namespace qxtest;

std::optional<std::string> formulaOf(const char* name) {
    const char* text = DLL_FC_GetFormula(name);
    return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}

std::string descriptionOf(const char* name) {
    const char* text = DLL_FC_UDFDescription(name);
    return text == nullptr ? "(none)" : text;
}

// Starts a fresh engine on the file, writing through the given seam.
void startEngine(const std::string& path, qx::FileOps& ops) {
    qx::resetEngine();
    qx::engine().store = std::make_unique<qx::FileRecordStore>(ops);
    ASSERT_EQ(DLL_FC_Init(path.c_str()), nullptr);
}

struct Change {
    const char* label;
    std::function<const char*()> run;
    // What the file may hold afterwards, besides the untouched a and z.
    std::function<void()> checkReloaded;
    // What memory holds after the change, failed or not.
    std::function<void()> checkMemory;
};

void expectRateOldOrNew(const char* name, const char* newFormula, const char* newDescription) {
    const std::optional<std::string> formula = formulaOf(name);
    ASSERT_TRUE(formula.has_value()) << name << " is missing";
    if (*formula == "a*0.15") {
        EXPECT_EQ(descriptionOf(name), "VAT rate, checked");
    } else {
        EXPECT_EQ(*formula, newFormula);
        EXPECT_EQ(descriptionOf(name), newDescription);
    }
}

std::vector<Change> changes() {
    return {
        {"update_in_place",
         [] { return DLL_FC_UpdRec("rate", "a*0.16", "VAT rate, checked", 4, 0, 0, 0); },
         [] { expectRateOldOrNew("rate", "a*0.16", "VAT rate, checked"); },
         [] { EXPECT_EQ(formulaOf("rate"), "a*0.16"); }},
        {"update_moved",
         [] { return DLL_FC_UpdRec("rate", "a*0.175", "VAT rate, checked again", 4, 0, 0, 0); },
         [] { expectRateOldOrNew("rate", "a*0.175", "VAT rate, checked again"); },
         [] { EXPECT_EQ(formulaOf("rate"), "a*0.175"); }},
        {"rename",
         [] { return DLL_FC_Rename("rate", "vat"); },
         [] {
             // Both names may stand when only the old copy could not be marked.
             ASSERT_TRUE(formulaOf("rate").has_value() || formulaOf("vat").has_value()) << "rate is lost";
             for (const char* name : {"rate", "vat"})
                 if (formulaOf(name)) expectRateOldOrNew(name, "a*0.15", "VAT rate, checked");
         },
         [] {
             EXPECT_EQ(formulaOf("vat"), "a*0.15");
             EXPECT_EQ(formulaOf("rate"), std::nullopt);
         }},
        {"remove",
         [] { return DLL_FC_Remove("rate"); },
         [] {
             if (formulaOf("rate")) expectRateOldOrNew("rate", "a*0.15", "VAT rate, checked");
         },
         [] { EXPECT_EQ(formulaOf("rate"), std::nullopt); }},
        {"add",
         [] { return DLL_FC_NewRec("fresh", "a+7", "", 4, 0, 0, 0); },
         [] {
             if (formulaOf("fresh")) {
                 EXPECT_EQ(formulaOf("fresh"), "a+7");
             }
         },
         [] { EXPECT_EQ(formulaOf("fresh"), "a+7"); }},
    };
}

struct FailureRow {
    Change change;
    bool shortWrites;  // each write call writes half, so a record is torn half-way
    friend void PrintTo(const FailureRow& row, std::ostream* os) {
        *os << row.change.label << (row.shortWrites ? " (short writes)" : "");
    }
};

class WriteOrder : public ::testing::TestWithParam<FailureRow> {
protected:
    void SetUp() override {
        path = dir.file("a.QXC");
        startEngine(path, qx::posixFileOps());
        ASSERT_EQ(DLL_FC_NewRec("a", "1", "", 4, 0, 0, 0), nullptr);
        ASSERT_EQ(DLL_FC_NewRec("rate", "a*0.15", "VAT rate, checked", 4, 0, 0, 0), nullptr);
        ASSERT_EQ(DLL_FC_NewRec("z", "rate*2", "last", 4, 0, 0, 0), nullptr);
        DLL_FC_Term();
    }
    void TearDown() override {
        DLL_FC_Term();
        qx::resetEngine();
    }

    // The number of write calls the change makes when nothing fails.
    int writesOfChange() {
        TempDir copyDir{Backing::kDisk};
        const std::string copy = copyDir.file("a.QXC");
        writeBytes(copy, readBytes(path));
        FailingFileOps counting(Step::kWrite, 0, GetParam().shortWrites);
        startEngine(copy, counting);
        EXPECT_EQ(GetParam().change.run(), nullptr);
        DLL_FC_Term();
        return counting.calls(Step::kWrite);
    }

    // Writes that fail as on a full disk: the files are on one.
    TempDir dir{Backing::kDisk};
    std::string path;
};

TEST_P(WriteOrder, a_failure_at_any_write_loses_no_record) {
    const int writes = writesOfChange();
    ASSERT_GT(writes, 0);
    const std::string original = readBytes(path);
    for (int failing = 1; failing <= writes; ++failing) {
        SCOPED_TRACE("write " + std::to_string(failing) + " of " + std::to_string(writes) + " fails");
        writeBytes(path, original);
        FailingFileOps ops(Step::kWrite, failing, GetParam().shortWrites);
        startEngine(path, ops);
        EXPECT_NE(GetParam().change.run(), nullptr) << "the failure was not reported";
        GetParam().change.checkMemory();
        DLL_FC_Term();

        startEngine(path, qx::posixFileOps());
        EXPECT_EQ(formulaOf("a"), "1");
        EXPECT_EQ(formulaOf("z"), "rate*2");
        EXPECT_EQ(descriptionOf("z"), "last");
        GetParam().change.checkReloaded();
        DLL_FC_Term();
    }
}

std::vector<FailureRow> rows() {
    std::vector<FailureRow> v;
    for (const Change& change : changes()) {
        v.push_back({change, false});
        v.push_back({change, true});
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(Changes, WriteOrder, ::testing::ValuesIn(rows()), [](const auto& info) {
    return std::string(info.param.change.label) + (info.param.shortWrites ? "_short_writes" : "_whole_writes");
});

}  // namespace
