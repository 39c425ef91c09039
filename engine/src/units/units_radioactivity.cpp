// Radioactivity, in curies per unit (the curie is 3.7 * 10^10 Bq exactly).
#include "units_data.h"

namespace qx {
namespace {

// Curies in one becquerel, since one curie is 3.7e10 becquerels. Every becquerel row scales it.
constexpr double kBecquerel = 1 / 3.7e10;

// Curies per unit. The rutherford is 1e6 Bq, the same factor as the megabecquerel, and a
// disintegration per minute is a becquerel over 60.
constexpr UnitEntry kRadioactivity[] = {
    unit(1, "curie", "Ci, Curie"),
    unit(1e3, "kilocurie", "kCi"),
    unit(1e-3, "millicurie", "mCi"),
    unit(1e-6, "microcurie", "\xB5""Ci, uCi"),
    unit(1e-9, "nanocurie", "nCi"),
    unit(1e-12, "picocurie", "pCi"),
    unit(1e-15, "femtocurie", "fCi"),
    unit(kBecquerel, "becquerel", "Bq, disintegrations/second, dps"),
    unit(1e3 * kBecquerel, "kilobecquerel", "kBq"),
    unit(1e6 * kBecquerel, "megabecquerel", "MBq"),
    unit(1e9 * kBecquerel, "gigabecquerel", "GBq"),
    unit(1e12 * kBecquerel, "terabecquerel", "TBq"),
    unit(1e15 * kBecquerel, "petabecquerel", "PBq"),
    unit(kBecquerel / 60, "disintegrations/minute", "dpm"),
    unit(1e6 * kBecquerel, "rutherford", "Rd"),
};

}  // namespace

std::span<const UnitEntry> radioactivityUnits() { return kRadioactivity; }

}  // namespace qx
