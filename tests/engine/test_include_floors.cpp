// The source tree is built in floors, and no include runs upward: the Linux
// services at the bottom, then the shell, the editor, the formula collection,
// the conversion and graph windows side by side, and the program that composes
// them on top. The engine stands apart: it includes nothing of the program and
// nothing of Qt, and keeps its unit tables and its exported functions in
// folders of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
// g++ 12 with the sanitizers takes the moves of <regex>'s states for reads
// of an uninitialised std::function (a false -Wmaybe-uninitialized).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = QX_SOURCE_DIR;

struct Include {
    fs::path file;  // relative to the source root
    std::string target;
    bool quoted = false;
};

std::vector<Include> includesUnder(const fs::path& folder) {
    static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".in")) continue;
        std::ifstream in(entry.path());
        std::string text;
        while (std::getline(in, text)) {
            std::smatch m;
            if (std::regex_search(text, m, line))
                found.push_back({fs::relative(entry.path(), kSourceRoot), m[2].str(), m[1].str() == "\""});
        }
    }
    return found;
}

// The floor of an app folder; conversion and graph share one.
const std::map<std::string, int> kFloors = {{"platform", 0},   {"shell", 1}, {"editor", 2},  {"collection", 3},
                                            {"conversion", 4}, {"graph", 4}, {"program", 5}};

std::optional<std::string> folderOf(const std::string& path) {
    const auto slash = path.find('/');
    if (slash == std::string::npos) return std::nullopt;
    return path.substr(0, slash);
}

// The include as its line writes it.
std::string written(const Include& inc) {
    return inc.quoted ? "\"" + inc.target + "\"" : "<" + inc.target + ">";
}

// A ".." can lead an include anywhere ("shell/../editor/x.h" is the
// editor's, "../../app/editor/x.h" in the engine is the program's) while its
// first folder names another, so no include may climb; "." steps are dropped
// before the include is judged.
bool climbs(const Include& inc) {
    for (const auto& step : fs::path(inc.target))
        if (step == "..") return true;
    return false;
}

std::string withoutDots(const std::string& target) {
    std::string out;
    for (const auto& step : fs::path(target)) {
        if (step == "." || step.empty()) continue;
        if (!out.empty()) out += '/';
        out += step.generic_string();
    }
    return out;
}

std::string climbing(const Include& inc) { return "includes " + written(inc) + ", which climbs with \"..\""; }

// Why an include of the program breaks the floors, or empty when it does not.
std::string appViolation(const Include& inc) {
    if (climbs(inc)) return climbing(inc);
    const std::string file = inc.file.generic_string();  // "app/editor/x.cpp"
    const std::string own = *folderOf(file.substr(4));
    const std::string path = withoutDots(inc.target);
    const auto target = folderOf(path);
    // app/ is on the include path, so <editor/x.h> reaches a floor as surely
    // as "editor/x.h"; other angle-bracket includes are the system's.
    if (!inc.quoted && !(target && kFloors.count(*target))) return {};
    if (path == "quandrelix.h" || path == "licence_text.h") return {};
    if (!target || !kFloors.count(*target)) return "includes " + written(inc) + ", which is no floor of the program";
    if (!kFloors.count(own)) return "lies outside every floor";
    if (kFloors.at(*target) > kFloors.at(own))
        return "includes " + written(inc) + " from the higher floor " + *target;
    if (*target != own && kFloors.at(*target) == kFloors.at(own))
        return "includes " + written(inc) + " from " + *target + ", which stands beside it";
    return {};
}

// Why an include of the engine reaches the program or Qt, or empty when it
// does not.
std::string engineViolation(const Include& inc) {
    static const std::regex qtHeader(R"(^(Q[A-Za-z]+|qt?[a-z_]*\.h|Qt[A-Za-z]+/.*)$)");
    if (climbs(inc)) return climbing(inc);
    const std::string path = withoutDots(inc.target);
    const auto folder = folderOf(path);
    if (path.rfind("app/", 0) == 0 || (folder && kFloors.count(*folder)))
        return "includes " + written(inc) + " of the program";
    if (std::regex_match(path, qtHeader) && path != "quandrelix.h")
        return "includes the Qt header " + written(inc);
    return {};
}

TEST(IncludeFloors, no_include_of_the_program_runs_upward_or_sideways) {
    const auto includes = includesUnder("app");
    ASSERT_FALSE(includes.empty());
    for (const Include& inc : includes) {
        if (inc.file.parent_path() == "app") continue;  // templates configured into the build
        const std::string why = appViolation(inc);
        EXPECT_TRUE(why.empty()) << inc.file.generic_string() << " " << why;
    }
}

TEST(IncludeFloors, the_engine_includes_nothing_of_the_program_or_qt) {
    const auto includes = includesUnder("engine");
    ASSERT_FALSE(includes.empty());
    for (const Include& inc : includes) {
        const std::string why = engineViolation(inc);
        EXPECT_TRUE(why.empty()) << inc.file.generic_string() << " " << why;
    }
}

// The unit tables with their lookup and handlers, and the exported C
// functions, are found by their folders; nothing of the engine builds on an
// export.
TEST(IncludeFloors, the_engine_keeps_its_units_and_its_exports_in_their_folders) {
    const fs::path src = kSourceRoot / "engine/src";
    ASSERT_TRUE(fs::is_directory(src / "units"));
    ASSERT_TRUE(fs::is_directory(src / "exports"));
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const fs::path folder = fs::relative(entry.path().parent_path(), src);
        if (name.rfind("units_", 0) == 0) {
            EXPECT_EQ(folder, "units") << name;
        }
        if (name.rfind("exports_", 0) == 0) {
            EXPECT_EQ(folder, "exports") << name;
        }
    }
    for (const Include& inc : includesUnder("engine"))
        EXPECT_NE(withoutDots(inc.target).rfind("exports/", 0), 0u) << inc.file.generic_string() << " includes " << written(inc);
}

// The rule itself, on includes the tree does not hold today.
TEST(IncludeFloors, the_rule_sees_an_upward_and_a_sideways_include) {
    struct Case {
        const char* file;
        const char* target;
        bool allowed;
        bool quoted = true;
    };
    const Case cases[] = {
        {"app/editor/a.cpp", "shell/common.h", true},
        {"app/editor/a.cpp", "editor/b.h", true},
        {"app/program/a.cpp", "graph/b.h", true},
        {"app/shell/a.cpp", "editor/b.h", false},
        {"app/platform/a.h", "shell/b.h", false},
        {"app/editor/a.cpp", "program/program.h", false},
        {"app/graph/a.cpp", "conversion/b.h", false},
        {"app/conversion/a.cpp", "graph/b.h", false},
        {"app/collection/a.cpp", "editor/b.h", true},
        {"app/program/a.cpp", "collection/b.h", true},
        {"app/editor/a.cpp", "collection/b.h", false},
        {"app/editor/a.cpp", "collection/b.h", false, false},
        {"app/collection/a.cpp", "graph/b.h", false},
        {"app/shell/a.cpp", "engine.h", false},
        {"app/editor/a.cpp", "shell/common.h", true, false},
        {"app/shell/a.cpp", "editor/b.h", false, false},
        {"app/editor/a.cpp", "program/program.h", false, false},
        {"app/graph/a.cpp", "conversion/b.h", false, false},
        {"app/shell/a.cpp", "QString", true, false},
        {"app/shell/a.cpp", "QtWidgets/QWidget", true, false},
        {"app/shell/a.cpp", "libxml/parser.h", true, false},
        // A path that names one floor first and reaches another, and any that
        // climbs, even to a floor below.
        {"app/shell/a.cpp", "shell/../editor/evaluation_road.h", false},
        {"app/shell/a.cpp", "shell/../editor/evaluation_road.h", false, false},
        {"app/editor/a.cpp", "../shell/common.h", false},
        {"app/shell/a.cpp", "./editor/b.h", false},
        {"app/shell/a.cpp", "./editor/b.h", false, false},
        {"app/editor/a.cpp", "shell/./common.h", true},
    };
    for (const Case& c : cases) {
        const Include inc{c.file, c.target, c.quoted};
        EXPECT_EQ(appViolation(inc).empty(), c.allowed) << c.file << " -> " << written(inc);
    }
}

TEST(IncludeFloors, the_rule_sees_the_engine_reach_the_program_or_qt) {
    struct Case {
        const char* target;
        bool allowed;
        bool quoted = true;
    };
    const Case cases[] = {
        {"records.h", true},
        {"units/units_table.h", true},
        {"vector", true, false},
        {"quandrelix.h", true},
        {"app/editor/evaluation_road.h", false},
        {"editor/evaluation_road.h", false},
        {"editor/evaluation_road.h", false, false},
        {"../../app/editor/evaluation_road.h", false},
        {"./editor/evaluation_road.h", false},
        {"../units/units_table.h", false},
        {"QString", false, false},
        {"QtCore/QString", false, false},
    };
    for (const Case& c : cases) {
        const Include inc{"engine/src/a.cpp", c.target, c.quoted};
        EXPECT_EQ(engineViolation(inc).empty(), c.allowed) << written(inc);
    }
}

}  // namespace
