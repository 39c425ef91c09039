// SIGTERM, SIGHUP and SIGINT as a test found them, put back when it ends:
// the program's end leaves them ignored, and a later test's signal would
// then be lost.
#pragma once

#include <array>
#include <csignal>

namespace qxtest {

class KeptSignalDispositions {
public:
    KeptSignalDispositions() {
        for (size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], nullptr, &kept_[i]);
    }
    ~KeptSignalDispositions() {
        for (size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &kept_[i], nullptr);
    }
    KeptSignalDispositions(const KeptSignalDispositions&) = delete;
    KeptSignalDispositions& operator=(const KeptSignalDispositions&) = delete;

private:
    static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};
    std::array<struct sigaction, 3> kept_{};
};

}  // namespace qxtest
