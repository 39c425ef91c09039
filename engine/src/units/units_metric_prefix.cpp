// Metric prefixes as ratios. Every factor is ten times the prefix's value
// (deci is 1); only ratios are used, so the common ten cancels. The short
// forms of the large prefixes carry an "a" and the small ones an "o",
// because lookups ignore case and "M" would otherwise be "m".
#include "units_data.h"

namespace qx {
namespace {

constexpr UnitEntry kMetricPrefix[] = {
    unit(1e+31, "quetta", "Qa"),
    unit(1e+28, "ronna", "Ra"),
    unit(1e+25, "yotta", "Ya"),
    unit(1e+22, "zetta", "Za"),
    unit(1e+19, "exa", "Ea"),
    unit(1e+16, "peta", "Pa"),
    unit(1e+13, "tera", "Ta"),
    unit(1e+10, "giga", "Ga"),
    unit(1e+7, "mega", "Ma"),
    unit(1e+4, "kilo", "k"),
    unit(1e+3, "hecto", "h"),
    unit(1e+2, "deca", "da, deka"),
    unit(1e+1, "unit", "one"),
    unit(1, "deci", "d"),
    unit(0.1, "centi", "c"),
    unit(0.01, "milli", "m"),
    unit(1e-5, "micro", "\xB5, mo"),
    unit(1e-8, "nano", "no"),
    unit(1e-11, "pico", "po"),
    unit(1e-14, "femto", "fo"),
    unit(1e-17, "atto", "ao"),
    unit(1e-20, "zepto", "zo"),
    unit(1e-23, "yocto", "yo"),
    unit(1e-26, "ronto", "ro"),
    unit(1e-29, "quecto", "qo"),
};

}  // namespace

std::span<const UnitEntry> metricPrefixUnits() { return kMetricPrefix; }

}  // namespace qx
