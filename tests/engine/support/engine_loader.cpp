#include "engine_loader.h"

#include <cstdlib>
#include <filesystem>

namespace qxtest {

EngineLibrary::EngineLibrary(const char* path) { handle_ = dlopen(path, RTLD_NOW | RTLD_LOCAL); }

EngineLibrary::~EngineLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

void* EngineLibrary::symbol(const char* name) const {
    return handle_ == nullptr ? nullptr : dlsym(handle_, name);
}

EngineLibrary& engineLibrary() {
    static EngineLibrary library;
    if (!library.loaded()) throw std::runtime_error(std::string("cannot load ") + QX_ENGINE_LIBRARY);
    return library;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qxtest-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace qxtest
