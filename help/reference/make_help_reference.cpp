// Writes the help's reference pages, builtins.html and units.html, from the
// engine's own tables: it loads the built engine by path, as the program
// does, and reads every group, built-in, conversion table and unit through
// the exports. Run by the build after the engine, so the pages cannot drift
// from what the engine knows.
//
//   make_help_reference ENGINE_LIBRARY OUTPUT_FOLDER
#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "quandrelix.h"

namespace {

// This is the handle from dlopen, set in main. bind resolves every export against it, so both page
// builders may run only after main has set it.
void* gEngine = nullptr;

// Looks name up in the loaded engine and casts the address to the function type Fn. A missing
// symbol throws std::runtime_error, which main prints before returning exit code 1.
template <typename Fn>
Fn* bind(const char* name) {
    void* address = dlsym(gEngine, name);
    if (address == nullptr) throw std::runtime_error(std::string("engine export missing: ") + name);
    return reinterpret_cast<Fn*>(address);
}
// Uses the header's declaration of the export for the pointer type and the same spelling as the
// symbol string, so the call signature follows the header.
#define QX_EXPORT_OF(name) (bind<decltype(name)>(#name))

// Engine texts are Windows-1252; the pages are UTF-8.
void appendUtf8(std::string& out, unsigned code) {
    // Emits one to three UTF-8 bytes, enough for the values html() passes, which are bytes below
    // 0x100 and the table's entries. For example, 0xB5 becomes 0xC2 0xB5, and 0x20AC becomes 0xE2
    // 0x82 0xAC.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Indexed by byte minus 0x80 for the 32 bytes 0x80 to 0x9F. That is the only range html() looks up
// here rather than passing through as its own code point.
constexpr unsigned kHighControls[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Escaped for HTML text and attribute values.
std::string html(const char* engineText) {
    std::string out;
    // A null text gives an empty string, so a missing alias prints as an empty cell.
    if (engineText == nullptr) return out;
    for (const char* p = engineText; *p != '\0'; ++p) {
        // The byte is cast to unsigned so that bytes from 0x80 up compare as 128 to 255, not as
        // negatives where char is signed.
        const auto byte = static_cast<unsigned char>(*p);
        switch (byte) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // Bytes from 0xA0 up are taken as the same code point and re-encoded. For example,
                // 0xB2 becomes 0xC2 0xB2.
                if (byte >= 0x80 && byte < 0xA0) appendUtf8(out, kHighControls[byte - 0x80]);
                else appendUtf8(out, byte);
        }
    }
    return out;
}

// Lower-cases ASCII letters, keeps digits and underscores, and turns every other byte, including
// blanks and non-ASCII bytes, into a hyphen. For example, prefix group- with Unit Conversions
// gives group-unit-conversions.
std::string anchorName(const char* prefix, const char* name) {
    std::string out = prefix;
    for (const char* p = name; *p != '\0'; ++p) {
        const char c = *p;
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') out += c;
        else if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
        else out += '-';
    }
    return out;
}

// An anchor both a browser (id) and the help window (name) scroll to.
std::string anchor(const std::string& name) { return "<a id=\"" + name + "\" name=\"" + name + "\"></a>"; }

// Callers pass fixed literal titles, which go into both the title element and the h1 heading as
// written.
std::string pageStart(const char* title) {
    return std::string("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>") + title +
           "</title>\n<link rel=\"stylesheet\" href=\"help.css\">\n</head>\n<body>\n"
           "<p class=\"nav\"><a href=\"index.html\">Contents</a></p>\n<h1>" + title + "</h1>\n";
}

constexpr char kPageEnd[] = "</body>\n</html>\n";

// Fills the contents list and the group tables in two streams during one pass over the groups,
// then joins them so the list comes before the tables.
std::string builtinsPage() {
    auto groupName = QX_EXPORT_OF(DLL_FC_BISAGetFnTypeNth);
    auto count = QX_EXPORT_OF(DLL_FC_BISAFuncTypeCnt);
    auto nth = QX_EXPORT_OF(DLL_FC_BISAFuncTypeNth);
    auto args = QX_EXPORT_OF(DLL_FC_BISAFuncFnArgs);
    auto description = QX_EXPORT_OF(DLL_FC_BISAFuncDesc);
    std::ostringstream page;
    page << pageStart("Built-in functions");
    page << "<p>Every built-in function the calculator knows, group by group. A name and its alias "
            "mean the same function; case does not matter when you type them. The template shows the "
            "arguments; those in square brackets may be left out.</p>\n";
    std::ostringstream contents, tables;
    // Groups are numbered from 1, and the loop ends at the first index for which groupName returns
    // null.
    for (int g = 1; const char* groupPtr = groupName(g); ++g) {
        const std::string group = groupPtr;
        contents << "<li><a href=\"#" << anchorName("group-", group.c_str()) << "\">" << html(group.c_str())
                 << "</a></li>\n";
        tables << "<h2>" << anchor(anchorName("group-", group.c_str())) << html(group.c_str()) << "</h2>\n"
               << "<table class=\"reference builtins\">\n"
                  "<tr><th>Name</th><th>Alias</th><th>Template</th><th>Description</th></tr>\n";
        const int n = count(2, group.c_str());
        // Function indexes are 1-based, running from 1 to n inclusive.
        for (int i = 1; i <= n; ++i) {
            const std::string name = nth(2, group.c_str(), i);
            // The alias may be null, in which case the alias cell stays empty.
            const char* alias = nth(4, group.c_str(), i);
            const std::string aliasText = alias != nullptr ? html(alias) : std::string();
            // The template and description are looked up by the function's name, not by group and
            // index.
            const std::string argText = html(args(name.c_str()));
            const std::string descText = html(description(name.c_str()));
            tables << "<tr><td class=\"name\">" << anchor(anchorName("fn-", name.c_str())) << html(name.c_str())
                   << "</td><td class=\"alias\">" << aliasText << "</td><td class=\"args\">" << argText
                   << "</td><td class=\"desc\">" << descText << "</td></tr>\n";
        }
        tables << "</table>\n";
    }
    page << "<ul class=\"contents\">\n" << contents.str() << "</ul>\n" << tables.str() << kPageEnd;
    return page.str();
}

// Uses the same two-stream layout as builtinsPage, with one section per conversion table: its
// template, an optional description, then a row for each unit with its aliases.
std::string unitsPage() {
    auto count = QX_EXPORT_OF(DLL_FC_BISAFuncTypeCnt);
    auto nth = QX_EXPORT_OF(DLL_FC_BISAFuncTypeNth);
    auto unitCount = QX_EXPORT_OF(DLL_FC_GetFunctionParamOptCnt);
    auto unitNth = QX_EXPORT_OF(DLL_FC_GetFunctionParamOptNth);
    auto tableDescription = QX_EXPORT_OF(DLL_FC_BISAConvUnitsDesc);
    auto args = QX_EXPORT_OF(DLL_FC_BISAFuncFnArgs);
    std::ostringstream page;
    page << pageStart("Conversion tables and units");
    page << "<p>Every conversion table with each of its units. Type a table's name like a function, "
            "for example <code>Length(1, mile, km)</code>, or use the conversion window (F8). "
            "A unit may be written by its name or by any of its aliases.</p>\n";
    std::ostringstream contents, tables;
    // Unlike the groups, the tables are counted once up front and then walked from 1 to
    // tableCount.
    const int tableCount = count(3, nullptr);
    for (int t = 1; t <= tableCount; ++t) {
        const std::string table = nth(3, nullptr, t);
        const std::string name = anchorName("units-", table.c_str());
        contents << "<li><a href=\"#" << name << "\">" << html(table.c_str()) << "</a></li>\n";
        tables << "<h2>" << anchor(name) << html(table.c_str()) << "</h2>\n";
        tables << "<p class=\"template\"><code>" << html(args(table.c_str())) << "</code></p>\n";
        if (const char* about = tableDescription(table.c_str())) tables << "<p>" << html(about) << "</p>\n";
        // The table name also goes into the data-table attribute, which is safe to quote because
        // html() escapes double quotes.
        tables << "<table class=\"reference units\" data-table=\"" << html(table.c_str())
               << "\">\n<tr><th>Unit</th><th>Aliases</th></tr>\n";
        const int n = unitCount(3, table.c_str());
        for (int i = 1; i <= n; ++i) {
            const char* alias = nullptr;
            // Returns the unit's name and sets alias through the out parameter. A null name skips
            // the row, and an alias left null prints as an empty cell.
            const char* unit = unitNth(3, table.c_str(), i, &alias);
            if (unit == nullptr) continue;
            const std::string unitText = html(unit);
            tables << "<tr><td class=\"unit\">" << unitText << "</td><td class=\"alias\">" << html(alias)
                   << "</td></tr>\n";
        }
        tables << "</table>\n";
    }
    page << "<ul class=\"contents\">\n" << contents.str() << "</ul>\n" << tables.str() << kPageEnd;
    return page.str();
}

// Written whole to a temporary file and renamed, so a failed run leaves no
// half page behind.
bool writePage(const std::string& folder, const char* name, const std::string& text) {
    const std::string path = folder + "/" + name;
    const std::string temporary = path + ".tmp";
    {
        // Binary mode writes the newline line ends exactly as built, with no platform translation.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing before the stream test means a failed write of buffered text is caught here
        // rather than lost in the destructor.
        out.flush();
        if (!out) {
            std::cerr << "cannot write " << temporary << "\n";
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::cerr << "cannot rename " << temporary << " to " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace

// Exit codes are 2 for wrong arguments, 1 for a load, export, write or rename failure, and 0 once
// both pages are written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_help_reference ENGINE_LIBRARY OUTPUT_FOLDER\n";
        return 2;
    }
    // RTLD_NOW resolves the engine's symbols at load time, so an unusable library fails here with
    // the dlerror message instead of during a page build.
    gEngine = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (gEngine == nullptr) {
        std::cerr << "cannot load the engine: " << dlerror() << "\n";
        return 1;
    }
    try {
        // The && skips the second page if the first write fails. Each page is built just before
        // its own writePage call.
        const bool written = writePage(argv[2], "builtins.html", builtinsPage()) &&
                             writePage(argv[2], "units.html", unitsPage());
        return written ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
