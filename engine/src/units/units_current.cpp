// Electric current, in amperes per unit.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// Sizes are in amperes. The abampere is 10 A and the statampere 1/(10c) A, about 3.336e-10 A; the
// gilbert is 10/(4π) ≈ 0.7958 A. Ampere-turn shares the ampere's factor, so the two convert into
// each other unchanged.
constexpr UnitEntry kCurrent[] = {
    unit(1, "ampere", "A, amp, amps, amperes, coulomb/second, C/s"),
    unit(1e3, "kiloampere", "kA"),
    unit(1e-3, "milliampere", "mA, milliamp"),
    unit(1e-6, "microampere", "\xB5""A, uA, microamp"),
    unit(1e-9, "nanoampere", "nA"),
    unit(1e-12, "picoampere", "pA"),
    unit(1e6, "megaampere"),
    unit(1e-15, "femtoampere", "fA"),
    unit(10, "abampere", "abA, biot, Bi, emu of current"),
    unit(1 / (10 * kSpeedOfLight), "statampere", "statA, esu of current"),
    unit(1, "ampere-turn", "At, ampere turn"),
    unit(10 / (4 * kPi), "gilbert", "Gb, Gi"),
    unit(1.602176634e-19, "elementary charge/second", "e/s"),
};

}  // namespace

std::span<const UnitEntry> currentUnits() { return kCurrent; }

}  // namespace qx
