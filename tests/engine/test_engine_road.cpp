// The program reaches the engine by one road: only the binding loads the
// library, looks an export up and calls it. Any other file of the program
// that names an export or the loader's calls has built a road of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
// g++ 12 with the sanitizers takes the moves of <regex>'s states for reads
// of an uninitialised std::function (a false -Wmaybe-uninitialized).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = QX_SOURCE_DIR;

// The binding itself and the list of exports it binds.
const std::set<std::string> kBindingFiles = {"app/shell/engine_binding.h", "app/shell/engine_binding.cpp",
                                             "app/shell/engine_exports.h"};

const std::regex kOwnRoad(R"(\b(dlopen|dlsym|DLL_FC_\w+)\b)");

std::string textOf(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first name in `text` that only the binding may use, or empty.
std::string ownRoadIn(const std::string& text) {
    std::smatch m;
    return std::regex_search(text, m, kOwnRoad) ? m[1].str() : std::string();
}

TEST(EngineRoad, only_the_binding_loads_looks_up_or_names_an_export) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / "app")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = fs::relative(entry.path(), kSourceRoot).generic_string();
        ++files;
        if (kBindingFiles.count(file)) continue;
        const std::string found = ownRoadIn(textOf(entry.path()));
        EXPECT_TRUE(found.empty()) << file << " uses " << found << ": call the engine through its binding";
    }
    EXPECT_GT(files, 0);
}

// The rule itself, on texts the tree does not hold today.
TEST(EngineRoad, the_rule_sees_a_lookup_and_a_named_export) {
    EXPECT_EQ(ownRoadIn("auto f = dlsym(handle, name);"), "dlsym");
    EXPECT_EQ(ownRoadIn("using F = decltype(&DLL_FC_FunctionStartTest);"), "DLL_FC_FunctionStartTest");
    EXPECT_EQ(ownRoadIn("void* h = dlopen(path, RTLD_NOW);"), "dlopen");
    EXPECT_EQ(ownRoadIn("engine_.FunctionStartTest(&entry, text, second, 4, 0, 0);"), "");
}

}  // namespace
