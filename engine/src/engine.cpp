#include "engine.h"

namespace qx {
namespace {

std::unique_ptr<Engine>& instance() {
    static std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    return engine;
}

}  // namespace

Engine& engine() { return *instance(); }

void resetEngine() { instance() = std::make_unique<Engine>(); }

}  // namespace qx
