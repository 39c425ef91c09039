#include "engine.h"

#include "store_file.h"

namespace qx {
namespace {

// The records are written through to the store file from the start.
std::unique_ptr<Engine> makeEngine() {
    auto e = std::make_unique<Engine>();
    e->store = std::make_unique<FileRecordStore>();
    return e;
}

std::unique_ptr<Engine>& instance() {
    static std::unique_ptr<Engine> engine = makeEngine();
    return engine;
}

}  // namespace

Engine& engine() { return *instance(); }

void resetEngine() { instance() = makeEngine(); }

}  // namespace qx
