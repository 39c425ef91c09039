// The engine binding: loading by absolute path from a given folder, export
// by export on first use, safe when the library or an export is missing, and
// texts crossing as Windows-1252 byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstring>
#include <set>
#include <string>

#include "app_test_support.h"
#include "platform/cp1252.h"
#include "shell/engine_binding.h"

using namespace qx::app;
using qxtest::TempDir;

namespace {

// A folder holding a copy of a library under the name the program loads.
class EngineFolder {
public:
    explicit EngineFolder(const char* library) {
        EXPECT_TRUE(QFile::copy(QString::fromLocal8Bit(library),
                                dir_.file(QString::fromLatin1(EngineBinding::kLibraryFileName))));
    }
    const QString& path() const { return dir_.path(); }

private:
    TempDir dir_;
};

TEST(EngineBindingMissing, folder_without_the_library_reads_as_version_0) {
    TempDir empty;
    EngineBinding engine(empty.path());
    EXPECT_EQ(engine.Version(), 0);
    EXPECT_FALSE(engine.load());
    EXPECT_FALSE(engine.loadError().isEmpty());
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
    engine.Term();
    engine.Hist_Term();
}

TEST(EngineBindingLazy, library_is_loaded_on_the_first_call_not_before) {
    TempDir folder;
    EngineBinding engine(folder.path());
    ASSERT_TRUE(QFile::copy(QX_ENGINE_LIBRARY, folder.file("libquandrelix.so")));
    EXPECT_EQ(engine.Version(), 12);
}

TEST(EngineBindingMissing, library_only_in_the_current_directory_is_not_loaded) {
    TempDir empty;
    EngineFolder elsewhere(QX_ENGINE_LIBRARY);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    EngineBinding engine(empty.path());
    EXPECT_EQ(engine.Version(), 0);
    QDir::setCurrent(before);
}

TEST(EngineBindingMissing, missing_exports_answer_empty_values) {
    EngineFolder partial(QX_PARTIAL_ENGINE_LIBRARY);
    EngineBinding engine(partial.path());
    EXPECT_EQ(engine.Version(), 12);
    EXPECT_TRUE(engine.hasExport(EngineExport::DLL_FC_Version));
    EXPECT_FALSE(engine.hasExport(EngineExport::DLL_FC_CStrLen));
    EXPECT_TRUE(engine.SetCbFn(nullptr, nullptr).isEmpty());
    EXPECT_FALSE(engine.IsNumber("12"));
    QString out = "unchanged";
    int32_t start = 1, length = 2;
    EXPECT_EQ(engine.RTB_Xfer_Text("a;b", &out, &start, &length), 0);
    EXPECT_TRUE(out.isEmpty());
    EngineBinding::RecordDisplay d = engine.GetDisplayValue("x");
    EXPECT_TRUE(d.value.isEmpty());
    int16_t dp = 3;
    EXPECT_TRUE(engine.Hist_GetNth(1, &dp, nullptr, nullptr).isEmpty());
    EXPECT_EQ(dp, 0);
}

TEST(EngineBindingTable, names_every_export_once) {
    std::set<std::string> names;
    for (int i = 0; i < kEngineExportCount; ++i) names.insert(EngineBinding::exportName(static_cast<EngineExport>(i)));
    EXPECT_EQ(names.size(), 65u);
    EXPECT_EQ(kEngineExportCount, 65);
}

class EngineBindingLoaded : public ::testing::Test {
protected:
    EngineFolder folder_{QX_ENGINE_LIBRARY};
    EngineBinding engine_{folder_.path()};
};

TEST_F(EngineBindingLoaded, reports_version_12_and_binds_by_name) {
    EXPECT_EQ(engine_.Version(), 12);
    EXPECT_EQ(engine_.libraryPath(), QDir(folder_.path()).absoluteFilePath("libquandrelix.so"));
    EXPECT_TRUE(engine_.hasExport(EngineExport::DLL_FC_CRC32));
    EXPECT_EQ(engine_.SetCbFn(nullptr, nullptr), "Formula Version 2.05");
}

TEST_F(EngineBindingLoaded, formula_text_crosses_as_one_byte_per_character) {
    const QString formula = QString::fromUtf8("sin(45\u00B0) + 1.2\u00B2");
    const QByteArray bytes = toEngine(formula);
    EXPECT_EQ(bytes, QByteArray("sin(45\xB0) + 1.2\xB2"));
    // The CRC of the Windows-1252 bytes (the engine's CRC-32 started from
    // zero, worked out bit by bit); UTF-8 bytes would give another value.
    EXPECT_EQ(engine_.CRC32(formula), 0xB6FAE2C4u);
    EXPECT_EQ(engine_.CRC32(QString::fromUtf8("1.2\u00B2")), 0xB25B72FFu);
    // Back through the engine's own measure and copy.
    EXPECT_EQ(engine_.DllStrToVB(bytes.constData()), formula);
}

TEST_F(EngineBindingLoaded, every_byte_comes_back_as_it_went) {
    QByteArray all;
    for (int b = 1; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = engine_.DllStrToVB(all.constData());
    EXPECT_EQ(text.size(), 255);
    EXPECT_EQ(toEngine(text), all);
}

TEST_F(EngineBindingLoaded, long_engine_text_is_copied_whole) {
    QByteArray longText(40000, 'x');
    longText[39999] = '\xB2';
    const QString text = engine_.DllStrToVB(longText.constData());
    ASSERT_EQ(text.size(), 40000);
    EXPECT_EQ(text.back(), QChar(0x00B2));
    EXPECT_TRUE(engine_.DllStrToVB(nullptr).isEmpty());
}

TEST_F(EngineBindingLoaded, locale_characters_round_trip) {
    engine_.Locale_Set(u',', u'.', u';');
    EXPECT_EQ(engine_.GetDPChar(), QChar(u','));
    EXPECT_EQ(engine_.GetListSepChar(), QChar(u'.'));
}

TEST_F(EngineBindingLoaded, description_with_degree_and_square_round_trips_through_a_record) {
    if (!engine_.hasExport(EngineExport::DLL_FC_NewRec) || !engine_.hasExport(EngineExport::DLL_FC_UDFDescription)) {
        GTEST_SKIP() << "this engine build has no record exports yet";
    }
    TempDir store;
    ASSERT_TRUE(engine_.Init(store.file("t.QXC")).isEmpty());
    const QString description = QString::fromUtf8("45\u00B0 and 1.2\u00B2 \u20AC");
    ASSERT_EQ(engine_.NewRec("qxDeg", "1+2", description, 4, 0, 1, 0), QString());
    EXPECT_EQ(engine_.UDFDescription("qxDeg"), description);
    engine_.Term();
}

}  // namespace
