// The built engine's own reading of a rate file, for the tests of the rate
// download: a download is saved only when the engine takes rates from it.
#pragma once

#include "conversion/rates_download.h"
#include "shell/engine_binding.h"

#include "app_test_support.h"

#include <memory>

namespace qxtest {

// The reader holds its own binding, so the engine is unloaded with the test
// that used it and the next test starts from a fresh engine (a binding kept
// for the whole run would carry one test's locale characters into the next).
inline qx::RateFileReader engineRateFileReader() {
    auto engine = std::make_shared<qx::app::EngineBinding>(builtEngineFolder());
    return [engine](const QByteArray& file) { return engine->FxRateFileCount(file); };
}

}  // namespace qxtest
