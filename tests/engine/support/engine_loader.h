// Loads the engine the way the program does: by absolute path, each export
// bound by name. Every test starts from a freshly loaded engine, whether ctest
// runs it in a process of its own or the whole executable runs at once: after
// each test the library is unloaded and loaded again, and the current folder,
// the environment and the process locale are put back as the test found them.
#pragma once

#include <dlfcn.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "quandrelix.h"
#include "test_folders.h"

namespace qxtest {

class EngineLibrary {
public:
    explicit EngineLibrary(const char* path = QX_ENGINE_LIBRARY);
    ~EngineLibrary();
    EngineLibrary(const EngineLibrary&) = delete;
    EngineLibrary& operator=(const EngineLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    void* symbol(const char* name) const;

    // Unloads the library and loads it again, so every piece of engine state
    // (records, history, syntax characters, rate table, callbacks) starts
    // afresh. Throws when the library could not be unloaded.
    void reload();

    template <typename Fn>
    Fn* bind(const char* name) const {
        void* address = symbol(name);
        if (address == nullptr) throw std::runtime_error(std::string("export missing: ") + name);
        return reinterpret_cast<Fn*>(address);
    }

private:
    std::string path_;
    void* handle_ = nullptr;
};

// The process-wide engine library of a test.
EngineLibrary& engineLibrary();

// A fresh folder for a test's files, removed with its contents at the end of
// the scope, failed or not; in memory unless the test asks for the disk.
class TempDir {
public:
    explicit TempDir(Backing backing = Backing::kMemory);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace qxtest

// QX_BIND(DLL_FC_Version) gives a pointer with the export's own type.
#define QX_BIND(name) (::qxtest::engineLibrary().bind<decltype(name)>(#name))

namespace qxtest {

// A file's bytes; empty when it cannot be read.
inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A record's formula through the export, "(none)" when there is no such record.
inline std::string formulaOf(const char* name) {
    const char* text = QX_BIND(DLL_FC_GetFormula)(name);
    return text == nullptr ? "(none)" : text;
}

}  // namespace qxtest
