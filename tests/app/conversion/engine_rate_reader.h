// The built engine's own reading of a rate file, for the tests of the rate
// download: a download is saved only when the engine takes rates from it.
#pragma once

#include "conversion/rates_download.h"
#include "shell/engine_binding.h"

#include "app_test_support.h"

namespace qxtest {

inline qx::RateFileReader engineRateFileReader() {
    static qx::app::EngineBinding engine(builtEngineFolder());
    return [](const QByteArray& file) { return engine.FxRateFileCount(file); };
}

}  // namespace qxtest
