/*
 * Loads the engine library with dlopen and keeps one process-wide instance, which engineLibrary()
 * hands out and records so a gtest listener can reload it. That listener is registered during
 * static initialisation. At each test's start it saves the current folder, the environment and the
 * locale; at the test's end it puts them back and then reloads the engine. TempDir makes a unique
 * folder under the chosen root and removes it recursively.
 */
#include "engine_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>

extern char** environ;

namespace qxtest {

// RTLD_NOW resolves every symbol at load time, so an unresolved one leaves handle_ null and
// loaded() false.
EngineLibrary::EngineLibrary(const char* path) : path_(path) { handle_ = dlopen(path, RTLD_NOW | RTLD_LOCAL); }

EngineLibrary::~EngineLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

void* EngineLibrary::symbol(const char* name) const {
    return handle_ == nullptr ? nullptr : dlsym(handle_, name);
}

void EngineLibrary::reload() {
    if (handle_ == nullptr) return;
    dlclose(handle_);
    handle_ = nullptr;
    // A library that stays resident would carry one test's engine state into
    // the next, which is exactly what this reload is there to prevent.
    if (void* stuck = dlopen(path_.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        // Releases the reference that RTLD_NOLOAD just took. handle_ stays null, so the library
        // reads as not loaded.
        dlclose(stuck);
        throw std::runtime_error(path_ + " stays loaded after dlclose");
    }
    // If this fails, handle_ stays null and every later bind throws "export missing".
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
}

namespace {

// Null until engineLibrary() first succeeds, so runs that never touch the engine skip the reload.
EngineLibrary*& loadedLibrary() {
    static EngineLibrary* library = nullptr;
    return library;
}

using Environment = std::map<std::string, std::string>;

Environment currentEnvironment() {
    Environment variables;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const size_t equals = text.find('=');
        if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    return variables;
}

// Unsetting the names the test added and then overwriting every saved name also undoes values the
// test changed.
void restoreEnvironment(const Environment& wanted) {
    for (const auto& [name, value] : currentEnvironment()) {
        if (wanted.find(name) == wanted.end()) unsetenv(name.c_str());
    }
    for (const auto& [name, value] : wanted) setenv(name.c_str(), value.c_str(), 1);
}

// Puts back, after every test, the process-wide state a test may change: the
// current folder, the environment, the process locale and the engine itself.
class ProcessStateRestorer : public testing::EmptyTestEventListener {
public:
    // The error_code overload does not throw; on failure folder_ stays empty and OnTestEnd leaves
    // the folder alone.
    void OnTestStart(const testing::TestInfo&) override {
        folder_ = std::filesystem::current_path(ignored_);
        environment_ = currentEnvironment();
        const char* locale = std::setlocale(LC_ALL, nullptr);
        locale_ = locale != nullptr ? locale : "C";
    }

    // The reload comes last, so the fresh engine reads the environment and locale the test found.
    void OnTestEnd(const testing::TestInfo&) override {
        if (!folder_.empty()) std::filesystem::current_path(folder_, ignored_);
        restoreEnvironment(environment_);
        std::setlocale(LC_ALL, locale_.c_str());
        if (EngineLibrary* library = loadedLibrary()) library->reload();
    }

private:
    std::error_code ignored_;
    std::filesystem::path folder_;
    Environment environment_;
    std::string locale_;
};

// Runs before main, so the listener sees every test; gtest owns the appended listener.
const bool kRestorerRegistered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateRestorer);
    return true;
}();

}  // namespace

// Throws on every call while the static instance holds no library.
EngineLibrary& engineLibrary() {
    static EngineLibrary library;
    if (!library.loaded()) throw std::runtime_error(std::string("cannot load ") + QX_ENGINE_LIBRARY);
    loadedLibrary() = &library;
    return library;
}

// mkdtemp replaces the X's in place, which is why a writable copy of the pattern is passed.
TempDir::TempDir(Backing backing) {
    std::string pattern = testFolderRoot(backing) + "/qxtest-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

// Uses the error_code form so the destructor never throws, even when the folder is already gone.
TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace qxtest
