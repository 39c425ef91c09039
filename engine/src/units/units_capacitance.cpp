// Capacitance, in farads per unit.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// The CGS units: the abfarad is 10^9 F; the statfarad is 1/(c^2 * 10^-5) F
// with c in metres per second.
constexpr double kStatfarad = 1 / (kSpeedOfLight * kSpeedOfLight * 1e-5);

constexpr UnitEntry kCapacitance[] = {
    unit(1, "farad", "F, coulomb/volt, C/V, amp second/volt"),
    unit(1e3, "kilofarad", "kF"),
    unit(1e-3, "millifarad", "mF"),
    unit(1e-6, "microfarad", "\xB5""F, uF, mfd"),
    unit(1e-9, "nanofarad", "nF"),
    unit(1e-12, "picofarad", "pF, uuF, mmfd, micromicrofarad"),
    unit(1e-15, "femtofarad", "fF"),
    unit(1e-18, "attofarad", "aF"),
    unit(1e9, "abfarad", "abF, emu of capacitance"),
    unit(kStatfarad, "statfarad", "statF, esu of capacitance"),
    unit(1000 * kStatfarad, "jar"),
};

}  // namespace

std::span<const UnitEntry> capacitanceUnits() { return kCapacitance; }

}  // namespace qx
