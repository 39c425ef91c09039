// The engine binding: loading by absolute path from a given folder, export
// by export on first use, safe when the library or an export is missing, and
// texts crossing as Windows-1252 byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "app_test_support.h"
#include "platform/cp1252.h"
#include "shell/engine_binding.h"

#include "printed_cases.h"

using namespace qx::app;
using qxtest::TempDir;

namespace {

// A folder holding a copy of a library under the name the program loads.
class EngineFolder {
public:
    // Copies the given library into a fresh temporary folder under the binding's own library file
    // name, so the binding can find it only in that folder. A failed copy is recorded by EXPECT
    // and the test goes on.
    explicit EngineFolder(const char* library) {
        EXPECT_TRUE(QFile::copy(QString::fromLocal8Bit(library),
                                dir_.file(QString::fromLatin1(EngineBinding::kLibraryFileName))));
    }
    // The folder handed to EngineBinding. The copy lives only as long as this object, so it must
    // outlive any binding built from this path.
    const QString& path() const { return dir_.path(); }

private:
    TempDir dir_;
};

// With no library, load() fails with a non-empty message and no export is reported. Each return
// type then has one empty answer: empty text, false, 0.0, 0 or a null QChar.
TEST(EngineBindingMissing, folder_without_the_library_reads_as_version_0) {
    TempDir empty;
    EngineBinding engine(empty.path());
    // Version is asked before load(), so this first call already tries to load and must answer 0
    // rather than fail.
    EXPECT_EQ(engine.Version(), 0);
    EXPECT_FALSE(engine.load());
    EXPECT_FALSE(engine.loadError().isEmpty());
    // Walks the exports by index, 0 to kEngineExportCount - 1. The streamed exportName labels a
    // failure with the export that was wrongly found.
    for (int i = 0; i < kEngineExportCount; ++i) {
        EXPECT_FALSE(engine.hasExport(static_cast<EngineExport>(i))) << EngineBinding::exportName(static_cast<EngineExport>(i));
    }
    // Every kind of call answers its empty value.
    EXPECT_TRUE(engine.Init(empty.file("store.QXC")).isEmpty());
    EXPECT_FALSE(engine.IsNumber("12"));
    EXPECT_TRUE(engine.GetFormula("x").isEmpty());
    EXPECT_EQ(engine.EquationProcess("1+1", 0), 0.0);
    EXPECT_EQ(engine.CRC32("abc"), 0u);
    EXPECT_EQ(engine.GetDPChar(), QChar());
    EXPECT_TRUE(engine.DllStrToVB("text").isEmpty());
    // Term and Hist_Term return nothing; with no library they need only come back.
    engine.Term();
    engine.Hist_Term();
}

// The library is copied in after the binding is built, and Version still reports 12. So the load
// is not settled in the constructor: the first call finds the file that arrived later.
TEST(EngineBindingLazy, library_is_loaded_on_the_first_call_not_before) {
    TempDir folder;
    EngineBinding engine(folder.path());
    ASSERT_TRUE(QFile::copy(QX_ENGINE_LIBRARY, folder.file("libquandrelix.so")));
    EXPECT_EQ(engine.Version(), 12);
}

// The library sits in the working directory, not in the given folder. Version 0 shows the binding
// looks only in its given folder.
TEST(EngineBindingMissing, library_only_in_the_current_directory_is_not_loaded) {
    TempDir empty;
    EngineFolder elsewhere(QX_ENGINE_LIBRARY);
    const QString before = QDir::currentPath();
    // ASSERT here means a failed change leaves nothing to restore. Once the directory has changed,
    // the EXPECT before the restore cannot skip putting the old one back.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    EngineBinding engine(empty.path());
    EXPECT_EQ(engine.Version(), 0);
    QDir::setCurrent(before);
}

// The partial library has the version export and lacks others such as DLL_FC_CStrLen. It still
// loads, and each missing export answers its empty value.
TEST(EngineBindingMissing, missing_exports_answer_empty_values) {
    EngineFolder partial(QX_PARTIAL_ENGINE_LIBRARY);
    EngineBinding engine(partial.path());
    EXPECT_EQ(engine.Version(), 12);
    EXPECT_TRUE(engine.hasExport(EngineExport::DLL_FC_Version));
    EXPECT_FALSE(engine.hasExport(EngineExport::DLL_FC_CStrLen));
    EXPECT_TRUE(engine.SetCbFn(nullptr, nullptr).isEmpty());
    EXPECT_FALSE(engine.IsNumber("12"));
    // out starts as non-empty text, so an empty result proves the binding cleared it. start and
    // length are checked in the RTB_Xfer_Text fallback case.
    QString out = "unchanged";
    int32_t start = 1, length = 2;
    EXPECT_EQ(engine.RTB_Xfer_Text("a;b", &out, &start, &length), 0);
    EXPECT_TRUE(out.isEmpty());
    EngineBinding::RecordDisplay d = engine.GetDisplayValue("x");
    EXPECT_TRUE(d.value.isEmpty());
    // dp starts at 3 and must come back 0, since Hist_GetNth clears its out values on a missing
    // export. The two null out pointers must be accepted too.
    int16_t dp = 3;
    EXPECT_TRUE(engine.Hist_GetNth(1, &dp, nullptr, nullptr).isEmpty());
    EXPECT_EQ(dp, 0);
}

// Every call of the binding on an engine that has only the version export:
// each answers its empty value and leaves its out values at their empty value.
struct FallbackCase {
    // Printed as the parameter and, through the name generator, used as the test's suffix. Each
    // one must therefore be unique and a valid identifier.
    const char* name;
    // Makes one call on the partial engine. Returns true only when the answer and every out value
    // it checks hold their expected empty or unchanged values.
    std::function<bool(EngineBinding&)> answersEmpty;
};

// Prints only the name, so gtest never tries to print the std::function member.
void PrintTo(const FallbackCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class EngineBindingFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(EngineBindingFallback, a_missing_export_answers_the_empty_value) {
    EngineFolder partial(QX_PARTIAL_ENGINE_LIBRARY);
    EngineBinding engine(partial.path());
    // ASSERT on version 12 proves the library itself loaded. Any empty answer then comes from the
    // missing export, not from a missing library.
    ASSERT_EQ(engine.Version(), 12);
    EXPECT_TRUE(GetParam().answersEmpty(engine));
}

// Shared by the many calls whose answer is text.
bool emptyText(const QString& text) { return text.isEmpty(); }

// One case per call. Calls that return nothing pass by coming back. Out values are seeded with
// non-empty values, and each case states whether they must be cleared or left as given.
INSTANTIATE_TEST_SUITE_P(
    EveryCall, EngineBindingFallback,
    ::testing::Values(
        FallbackCase{"Init", [](EngineBinding& e) { return emptyText(e.Init("/nowhere/t.QXC")); }},
        FallbackCase{"Term", [](EngineBinding& e) { e.Term(); return true; }},
        FallbackCase{"SetCbFn", [](EngineBinding& e) { return emptyText(e.SetCbFn(nullptr, nullptr)); }},
        FallbackCase{"Locale_Set", [](EngineBinding& e) { e.Locale_Set(u',', u'.', u';'); return true; }},
        FallbackCase{"GetDPChar", [](EngineBinding& e) { return e.GetDPChar().isNull(); }},
        FallbackCase{"GetListSepChar", [](EngineBinding& e) { return e.GetListSepChar().isNull(); }},
        FallbackCase{"FunctionStartTest",
                     [](EngineBinding& e) {
                         // The callback captures nothing, so it can reach the flag only as a
                         // static. The flag is reset on each run so a value from an earlier run
                         // cannot leak in; it must stay false because nothing calls back.
                         static bool called = false;
                         called = false;
                         const int32_t r = e.FunctionStartTest([](const char*, int32_t) { called = true; }, "1+2", "",
                                                               4, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL);
                         return r == 0 && !called;
                     }},
        FallbackCase{"EquationProcess", [](EngineBinding& e) { return e.EquationProcess("1+2", 0) == 0.0; }},
        FallbackCase{"IsNumber", [](EngineBinding& e) { return !e.IsNumber("12"); }},
        FallbackCase{"GetSpecialCharNth", [](EngineBinding& e) { return emptyText(e.GetSpecialCharNth(1)); }},
        FallbackCase{"NewRec", [](EngineBinding& e) { return emptyText(e.NewRec("a", "1", "", 4, 0, 0, 0)); }},
        FallbackCase{"UpdRec", [](EngineBinding& e) { return emptyText(e.UpdRec("a", "1", "", 4, 0, 0, 0)); }},
        FallbackCase{"Rename", [](EngineBinding& e) { return emptyText(e.Rename("a", "b")); }},
        FallbackCase{"Remove", [](EngineBinding& e) { return emptyText(e.Remove("a")); }},
        FallbackCase{"SaveAs", [](EngineBinding& e) { return emptyText(e.SaveAs(true, "/nowhere/t.QXC")); }},
        FallbackCase{"GetFormula", [](EngineBinding& e) { return emptyText(e.GetFormula("a")); }},
        FallbackCase{"UDFDescription", [](EngineBinding& e) { return emptyText(e.UDFDescription("a")); }},
        FallbackCase{"GetDisplayValue",
                     [](EngineBinding& e) {
                         // The empty record has empty texts, options {0, radians, decimal} and
                         // zero for kind, dependantCount and status.
                         const EngineBinding::RecordDisplay d = e.GetDisplayValue("a");
                         return d.value.isEmpty() && d.description.isEmpty() &&
                                d.options == DisplayOptions{0, QX_ANGLE_RADIANS, QX_FORMAT_DECIMAL} && d.kind == 0 &&
                                d.dependantCount == 0 && d.status == 0;
                     }},
        FallbackCase{"AttachCnt", [](EngineBinding& e) { return e.AttachCnt("a") == 0; }},
        FallbackCase{"AttachNth",
                     [](EngineBinding& e) {
                         // uses starts at 5 and must come back cleared to 0.
                         int16_t uses = 5;
                         return emptyText(e.AttachNth("a", 1, &uses)) && uses == 0;
                     }},
        FallbackCase{"BISAFuncGetType", [](EngineBinding& e) { return emptyText(e.BISAFuncGetType("sin")); }},
        FallbackCase{"BISAFuncTypeCnt", [](EngineBinding& e) { return e.BISAFuncTypeCnt(0, "") == 0; }},
        FallbackCase{"BISAFuncTypeNth", [](EngineBinding& e) { return emptyText(e.BISAFuncTypeNth(0, "", 1)); }},
        FallbackCase{"ChkNameValid", [](EngineBinding& e) { return emptyText(e.ChkNameValid("1a")); }},
        FallbackCase{"ChkNameExist", [](EngineBinding& e) { return emptyText(e.ChkNameExist("sin")); }},
        FallbackCase{"ParseFunctionStr", [](EngineBinding& e) { return e.ParseFunctionStr(nullptr, "sin(1)") == 0; }},
        FallbackCase{"ToolTip",
                     [](EngineBinding& e) {
                         // Both out values are seeded non-empty and both must come back cleared.
                         QString description = "unchanged";
                         int16_t kind = 5;
                         return emptyText(e.ToolTip("sin(1)", 1, 0, &description, &kind)) &&
                                description.isEmpty() && kind == 0;
                     }},
        FallbackCase{"GetNearestFunctionName",
                     [](EngineBinding& e) {
                         int16_t kind = 5;
                         return emptyText(e.GetNearestFunctionName("sin(1)", 2, &kind)) && kind == 0;
                     }},
        FallbackCase{"GetEnclosingFunctionName",
                     [](EngineBinding& e) {
                         int16_t kind = 5;
                         return emptyText(e.GetEnclosingFunctionName("max(sin(1),2)", 11, &kind)) && kind == 0;
                     }},
        FallbackCase{"IsToken", [](EngineBinding& e) { return !e.IsToken(u'+'); }},
        FallbackCase{"FindToken", [](EngineBinding& e) { return e.FindToken("1+2", 3) == 0; }},
        FallbackCase{"GetFunctionParamOptCnt", [](EngineBinding& e) { return e.GetFunctionParamOptCnt(3, "x") == 0; }},
        FallbackCase{"GetFunctionParamOptNth",
                     [](EngineBinding& e) {
                         QString alias = "unchanged";
                         return emptyText(e.GetFunctionParamOptNth(3, "x", 1, &alias)) && alias.isEmpty();
                     }},
        FallbackCase{"CStrLen", [](EngineBinding& e) { return e.CStrLen("abc") == 0; }},
        FallbackCase{"CStr2VBStr",
                     [](EngineBinding& e) {
                         // The four-byte buffer holds "xyz" and its terminator; strcmp shows the
                         // call wrote nothing into it.
                         char buffer[4] = "xyz";
                         return e.CStr2VBStr(buffer, "abc") == 0 && std::strcmp(buffer, "xyz") == 0;
                     }},
        FallbackCase{"CRC32", [](EngineBinding& e) { return e.CRC32("abc") == 0u; }},
        FallbackCase{"Hist_Init", [](EngineBinding& e) { return e.Hist_Init("/nowhere/h", 10) == 0; }},
        FallbackCase{"Hist_Term", [](EngineBinding& e) { e.Hist_Term(); return true; }},
        FallbackCase{"Hist_SaveAs", [](EngineBinding& e) { return emptyText(e.Hist_SaveAs("/nowhere/h")); }},
        FallbackCase{"Hist_GetCnt", [](EngineBinding& e) { return e.Hist_GetCnt() == 0; }},
        FallbackCase{"Hist_GetNthFormula", [](EngineBinding& e) { return emptyText(e.Hist_GetNthFormula(1)); }},
        FallbackCase{"Hist_GetNth",
                     [](EngineBinding& e) {
                         // Hist_GetNth clears all three out values to 0. Hist_NthPush and
                         // Hist_Rotate below leave them at 3, 2 and 9.
                         int16_t dp = 3, au = 2, df = 9;
                         return emptyText(e.Hist_GetNth(1, &dp, &au, &df)) && dp == 0 && au == 0 && df == 0;
                     }},
        FallbackCase{"Hist_Push", [](EngineBinding& e) { return e.Hist_Push("1+2", 4, 0, 0) == 0; }},
        FallbackCase{"Hist_NthPush",
                     [](EngineBinding& e) {
                         // Here the three out values must come back untouched, as seeded.
                         int16_t dp = 3, au = 2, df = 9;
                         return emptyText(e.Hist_NthPush(1, "1+2", &dp, &au, &df)) && dp == 3 && au == 2 && df == 9;
                     }},
        FallbackCase{"Hist_NthDel", [](EngineBinding& e) { return e.Hist_NthDel(1) == 0; }},
        FallbackCase{"Hist_Del", [](EngineBinding& e) { return e.Hist_Del("1+2") == 0; }},
        FallbackCase{"Hist_Rotate",
                     [](EngineBinding& e) {
                         int16_t dp = 3, au = 2, df = 9;
                         return emptyText(e.Hist_Rotate(1, "1+2", &dp, &au, &df)) && dp == 3 && au == 2 && df == 9;
                     }},
        FallbackCase{"BISAGetFnTypeNth", [](EngineBinding& e) { return emptyText(e.BISAGetFnTypeNth(1)); }},
        FallbackCase{"BISAFuncChkExist", [](EngineBinding& e) { return emptyText(e.BISAFuncChkExist("sin")); }},
        FallbackCase{"BISAFuncFnArgs", [](EngineBinding& e) { return emptyText(e.BISAFuncFnArgs("sin")); }},
        FallbackCase{"BISAFuncPCount", [](EngineBinding& e) { return e.BISAFuncPCount("sin") == 0; }},
        FallbackCase{"BISAFuncDesc", [](EngineBinding& e) { return emptyText(e.BISAFuncDesc("sin")); }},
        FallbackCase{"BISAConvUnitsDesc", [](EngineBinding& e) { return emptyText(e.BISAConvUnitsDesc("Length")); }},
        FallbackCase{"FxCount", [](EngineBinding& e) { return e.FxCount() == 0; }},
        FallbackCase{"FxNth", [](EngineBinding& e) { return emptyText(e.FxNth(1)); }},
        FallbackCase{"FxCC", [](EngineBinding& e) { return emptyText(e.FxCC("EUR")); }},
        FallbackCase{"FxEMDate", [](EngineBinding& e) { return emptyText(e.FxEMDate("EUR")); }},
        FallbackCase{"FxEMValue", [](EngineBinding& e) { return emptyText(e.FxEMValue("EUR")); }},
        FallbackCase{"FxRateFileCount",
                     [](EngineBinding& e) { return e.FxRateFileCount("Currency,Code\nEuro,EUR,1.5,\n") == 0; }},
        FallbackCase{"WordDisplayOptions", [](EngineBinding& e) { return e.WordDisplayOptions(true, true) == 0; }},
        FallbackCase{"FunctionPlotValues",
                     [](EngineBinding& e) {
                         // A null first argument is passed; with the export missing the call
                         // answers 0.
                         return e.FunctionPlotValues(nullptr, "x", "", "x", 0, 1, 0.5, 0) == 0;
                     }},
        FallbackCase{"CalcTangentAtPoint",
                     [](EngineBinding& e) { return e.CalcTangentAtPoint("x", "", "x", 0, 1, 0.5, 0, 1, 0) == 0.0; }},
        FallbackCase{"RTB_Xfer_Text",
                     [](EngineBinding& e) {
                         // RTB_Xfer_Text clears its text out value but leaves start and length at
                         // 1 and 2.
                         QString out = "unchanged";
                         int32_t start = 1, length = 2;
                         return e.RTB_Xfer_Text("a;b", &out, &start, &length) == 0 && out.isEmpty() && start == 1 &&
                                length == 2;
                     }},
        FallbackCase{"Text_Xfer_RTB",
                     [](EngineBinding& e) {
                         // Only the text out value is checked here; start and length are not.
                         QString out = "unchanged";
                         int32_t start = 1, length = 2;
                         return e.Text_Xfer_RTB(&out, "a;b", &start, &length) == 0 && out.isEmpty();
                     }},
        FallbackCase{"RTB_Mark_Text",
                     [](EngineBinding& e) {
                         // The marking calls have no text out value and must leave start and
                         // length at 1 and 2.
                         int32_t start = 1, length = 2;
                         return e.RTB_Mark_Text("a;b", "b", &start, &length) == 0 && start == 1 && length == 2;
                     }},
        FallbackCase{"Text_Mark_RTB",
                     [](EngineBinding& e) {
                         int32_t start = 1, length = 2;
                         return e.Text_Mark_RTB("a;b", "b", &start, &length) == 0 && start == 1 && length == 2;
                     }}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

// The set drops duplicates. A set of 67 names for 67 exports therefore means no two exports share
// a name, and the second check pins the count itself.
TEST(EngineBindingTable, names_every_export_once) {
    std::set<std::string> names;
    for (int i = 0; i < kEngineExportCount; ++i) names.insert(EngineBinding::exportName(static_cast<EngineExport>(i)));
    EXPECT_EQ(names.size(), 67u);
    EXPECT_EQ(kEngineExportCount, 67);
}

// folder_ is declared before engine_, so it is built first and the copy exists when engine_ takes
// its path. Members are destroyed in reverse: the binding goes before the folder.
class EngineBindingLoaded : public ::testing::Test {
protected:
    EngineFolder folder_{QX_ENGINE_LIBRARY};
    EngineBinding engine_{folder_.path()};
};

// libraryPath is the absolute path of the library inside the given folder. SetCbFn with two null
// arguments answers the engine's formula version text.
TEST_F(EngineBindingLoaded, reports_version_12_and_binds_by_name) {
    EXPECT_EQ(engine_.Version(), 12);
    EXPECT_EQ(engine_.libraryPath(), QDir(folder_.path()).absoluteFilePath("libquandrelix.so"));
    EXPECT_TRUE(engine_.hasExport(EngineExport::DLL_FC_CRC32));
    EXPECT_EQ(engine_.SetCbFn(nullptr, nullptr), "Formula Version 2.05");
}

TEST_F(EngineBindingLoaded, formula_text_crosses_as_one_byte_per_character) {
    // Degree and superscript two are single bytes in Windows-1252, so toEngine gives 0xB0 and
    // 0xB2, where UTF-8 would give two bytes each.
    const QString formula = QString::fromUtf8("sin(45\u00B0) + 1.2\u00B2");
    const QByteArray bytes = toEngine(formula);
    EXPECT_EQ(bytes, QByteArray("sin(45\xB0) + 1.2\xB2"));
    // The CRC of the Windows-1252 bytes (the engine's CRC-32 started from
    // zero, worked out bit by bit); UTF-8 bytes would give another value.
    EXPECT_EQ(engine_.CRC32(formula), 0xB6FAE2C4u);
    // A second text checks the CRC over other bytes too.
    EXPECT_EQ(engine_.CRC32(QString::fromUtf8("1.2\u00B2")), 0xB25B72FFu);
    // Back through the engine's own measure and copy.
    EXPECT_EQ(engine_.DllStrToVB(bytes.constData()), formula);
}

// Bytes 1 to 255 make a 255-byte C string, with 0 left out because it ends the string. Each byte
// must become one character, and toEngine must give back the same bytes.
TEST_F(EngineBindingLoaded, every_byte_comes_back_as_it_went) {
    QByteArray all;
    for (int b = 1; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = engine_.DllStrToVB(all.constData());
    EXPECT_EQ(text.size(), 255);
    EXPECT_EQ(toEngine(text), all);
}

// A 40000-byte text ending in 0xB2 must come back at full length, its last byte as U+00B2. A null
// pointer must answer empty text.
TEST_F(EngineBindingLoaded, long_engine_text_is_copied_whole) {
    QByteArray longText(40000, 'x');
    longText[39999] = '\xB2';
    const QString text = engine_.DllStrToVB(longText.constData());
    ASSERT_EQ(text.size(), 40000);
    EXPECT_EQ(text.back(), QChar(0x00B2));
    EXPECT_TRUE(engine_.DllStrToVB(nullptr).isEmpty());
}

// The first argument comes back as the decimal point character and the second as the list
// separator. The third is not read back here.
TEST_F(EngineBindingLoaded, locale_characters_round_trip) {
    engine_.Locale_Set(u',', u'.', u';');
    EXPECT_EQ(engine_.GetDPChar(), QChar(u','));
    EXPECT_EQ(engine_.GetListSepChar(), QChar(u'.'));
}

TEST_F(EngineBindingLoaded, description_with_degree_and_square_round_trips_through_a_record) {
    // A built engine without these exports is broken, not unfinished.
    ASSERT_TRUE(engine_.hasExport(EngineExport::DLL_FC_NewRec));
    ASSERT_TRUE(engine_.hasExport(EngineExport::DLL_FC_UDFDescription));
    TempDir store;
    // Init answers empty text once the store opens, and NewRec answers an empty QString on
    // success. The description's degree, superscript two and euro sign must then come back
    // unchanged.
    ASSERT_TRUE(engine_.Init(store.file("t.QXC")).isEmpty());
    const QString description = QString::fromUtf8("45\u00B0 and 1.2\u00B2 \u20AC");
    ASSERT_EQ(engine_.NewRec("qxDeg", "1+2", description, 4, 0, QX_ANGLE_DEGREES, QX_FORMAT_DECIMAL), QString());
    EXPECT_EQ(engine_.UDFDescription("qxDeg"), description);
    // Term ends the engine session before store, a local, is removed at the end of the test.
    engine_.Term();
}

// The record is stored with 2, grads and hex. GetDisplayValue must hand back the same options,
// with the value 255 shown as "0FF".
TEST_F(EngineBindingLoaded, a_records_options_come_back_as_they_were_stored) {
    TempDir store;
    ASSERT_TRUE(engine_.Init(store.file("t.QXC")).isEmpty());
    ASSERT_EQ(engine_.NewRec("qxHex", "255", "", 2, 0, QX_ANGLE_GRADS, QX_FORMAT_HEX), QString());
    const EngineBinding::RecordDisplay d = engine_.GetDisplayValue("qxHex");
    EXPECT_EQ(d.options, (DisplayOptions{2, QX_ANGLE_GRADS, QX_FORMAT_HEX}));
    EXPECT_EQ(d.value, QStringLiteral("0FF"));
    engine_.Term();
}

}  // namespace
