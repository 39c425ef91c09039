// Physical constants (CODATA 2018 recommended values; exact ones since the
// 2019 SI are written as defined) and a few conversion constants, each
// named with its unit in brackets.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// Each value is given in the unit named in brackets in its row's name, and some values are
// negative, such as the magnetic moments, the electron g factor and absolute zero in Celsius.
// Exact derived rows are computed from the defining values: reduced Planck h/(2 pi), gas constant
// NA k, Faraday NA e, Josephson 2e/h, von Klitzing h/e², flux quantum h/(2e), conductance quantum
// 2e²/h, and the radiation constants 2 pi h c² and h c/k. Conversion rows do the same: the light
// year is kSpeedOfLight times kJulianYear, and the parsec is kAstronomicalUnit times 648000/pi,
// the arcseconds in a radian.
constexpr UnitEntry kConstant[] = {
    // Exact in the SI.
    unit(kSpeedOfLight, "speed of light in vacuum (m/s)", "c, speed of light"),
    unit(6.62607015e-34, "Planck constant (J s)", "h"),
    unit(6.62607015e-34 / (2 * kPi), "reduced Planck constant (J s)", "hbar, h-bar"),
    unit(1.602176634e-19, "elementary charge (C)", "e, elementary charge"),
    unit(1.380649e-23, "Boltzmann constant (J/K)", "k, kB"),
    unit(6.02214076e23, "Avogadro constant (1/mol)", "NA, Avogadro number"),
    unit(6.02214076e23 * 1.380649e-23, "molar gas constant (J/(mol K))", "R, gas constant"),
    unit(6.02214076e23 * 1.602176634e-19, "Faraday constant (C/mol)", "Faraday"),
    unit(2 * 1.602176634e-19 / 6.62607015e-34, "Josephson constant (Hz/V)", "KJ"),
    unit(6.62607015e-34 / (1.602176634e-19 * 1.602176634e-19), "von Klitzing constant (ohm)", "RK"),
    unit(6.62607015e-34 / (2 * 1.602176634e-19), "magnetic flux quantum (Wb)", "Phi0"),
    unit(2 * 1.602176634e-19 * 1.602176634e-19 / 6.62607015e-34, "conductance quantum (S)", "G0"),
    unit(5.670374419e-8, "Stefan-Boltzmann constant (W/(m\xB2 K^4))", "sigma"),
    unit(2 * kPi * 6.62607015e-34 * kSpeedOfLight * kSpeedOfLight, "first radiation constant (W m\xB2)", "c1"),
    unit(6.62607015e-34 * kSpeedOfLight / 1.380649e-23, "second radiation constant (m K)", "c2"),
    unit(2.897771955e-3, "Wien wavelength displacement law constant (m K)", "Wien constant, b"),
    unit(5.878925757e10, "Wien frequency displacement law constant (Hz/K)"),
    unit(kGravity, "standard acceleration of gravity (m/s\xB2)", "gn"),
    unit(kAtmosphere, "standard atmosphere (Pa)", "atm"),
    unit(1e5, "standard-state pressure (Pa)"),
    unit(kElectronvolt, "electron volt (J)", "eV"),

    // Measured (CODATA 2018).
    unit(1.2566370614e-06, "magn. constant (N/A\xB2)",
         "magn constant (N/A\xB2), magnetic constant, vacuum magnetic permeability, mu0, \xB5""0"),
    unit(8.8541878128e-12, "electric constant (F/m)", "vacuum electric permittivity, epsilon0, e0"),
    unit(8.9875517923e9, "Coulomb constant (N m\xB2/C\xB2)", "ke"),
    unit(376.730313668, "characteristic impedance of vacuum (ohm)", "Z0"),
    unit(6.67430e-11, "Newtonian constant of gravitation (m\xB3/(kg s\xB2))", "G, gravitational constant"),
    unit(7.2973525693e-3, "fine-structure constant", "alpha"),
    unit(137.035999084, "inverse fine-structure constant"),
    unit(10973731.568160, "Rydberg constant (1/m)", "Rinf, Rydberg"),
    unit(5.29177210903e-11, "Bohr radius (m)", "a0"),
    unit(4.3597447222071e-18, "Hartree energy (J)", "Eh"),
    unit(9.2740100783e-24, "Bohr magneton (J/T)", "muB"),
    unit(5.0507837461e-27, "nuclear magneton (J/T)", "muN"),
    unit(2.8179403262e-15, "classical electron radius (m)", "re"),
    unit(2.42631023867e-12, "Compton wavelength (m)", "lambdaC"),
    unit(6.6524587321e-29, "Thomson cross section (m\xB2)", "sigmae"),
    unit(9.1093837015e-31, "electron mass (kg)", "me"),
    unit(1.67262192369e-27, "proton mass (kg)", "mp"),
    unit(1.67492749804e-27, "neutron mass (kg)", "mn"),
    unit(1.883531627e-28, "muon mass (kg)", "mmu"),
    unit(3.16754e-27, "tau mass (kg)", "mtau"),
    unit(3.3435837724e-27, "deuteron mass (kg)", "md"),
    unit(6.6446573357e-27, "alpha particle mass (kg)", "malpha"),
    unit(1.66053906660e-27, "atomic mass constant (kg)", "u, amu, mu, atomic mass unit"),
    unit(1836.15267343, "proton-electron mass ratio"),
    unit(1838.68366173, "neutron-electron mass ratio"),
    unit(-1.75882001076e11, "electron charge to mass quotient (C/kg)"),
    unit(-9.2847647043e-24, "electron magnetic moment (J/T)", "mue"),
    unit(1.41060679736e-26, "proton magnetic moment (J/T)", "mup"),
    unit(-9.6623651e-27, "neutron magnetic moment (J/T)", "mu_n"),
    unit(-2.00231930436256, "electron g factor", "ge"),
    unit(5.5856946893, "proton g factor", "gp"),
    unit(1.76085963023e11, "electron gyromagnetic ratio (1/(s T))", "gammae"),
    unit(2.6752218744e8, "proton gyromagnetic ratio (1/(s T))", "gammap"),
    unit(22.41396954e-3, "molar volume of ideal gas [273.15 K 101.325 kPa] (m\xB3/mol)", "Vm"),
    unit(2.686780111e25, "Loschmidt constant [273.15 K 101.325 kPa] (1/m\xB3)", "n0"),
    unit(1.616255e-35, "Planck length (m)", "lP"),
    unit(2.176434e-8, "Planck mass (kg)", "Planck mass"),
    unit(5.391247e-44, "Planck time (s)", "tP"),
    unit(1.416784e32, "Planck temperature (K)"),
    unit(1.08095401e-3, "Sackur-Tetrode constant [1 K 100 kPa]", "S0/R"),

    // Conversion constants.
    unit(3.7e10, "Curie (atomic disintegrations/s)", "curie, Ci"),
    unit(1000 / (4 * kPi), "oersted (A/m)", "oersted (Oe), oersted, Oe"),
    unit(1e-4, "gauss (T)", "gauss, Gs"),
    unit(1e-8, "maxwell (Wb)", "maxwell, Mx"),
    unit(kAstronomicalUnit, "astronomical unit (m)", "au"),
    unit(kSpeedOfLight * kJulianYear, "light year (m)", "ly"),
    unit(kAstronomicalUnit * 648000 / kPi, "parsec (m)", "pc"),
    unit(kJulianYear, "Julian year (s)", "a, year"),
    unit(273.15, "ice point (K)", "zero Celsius"),
    unit(273.16, "triple point of water (K)"),
    unit(-273.15, "absolute zero (\xB0""C)", "absolute zero"),
    unit(kCalorieIt, "calorie [IT] (J)", "cal"),
    unit(kBtuIt, "British thermal unit [IT] (J)", "Btu"),
    unit(kPound, "pound (kg)", "lb"),
    unit(kInch, "inch (m)", "in"),
    unit(kFoot, "foot (m)", "ft"),
    unit(kMile, "mile (m)", "mi"),
    unit(kGallonUs, "gallon [US] (m\xB3)", "gal"),
    unit(kPoundForce, "pound-force (N)", "lbf"),
    unit(6.02214076e23 * 1.66053906660e-27 * 1000, "molar mass constant (kg/mol)"),
    unit(5.9722e24, "Earth mass (kg)", "Earth mass"),
    unit(6378137, "Earth equatorial radius (m)", "Earth radius"),
    unit(1.98847e30, "solar mass (kg)", "solar mass"),
    unit(kPi, "pi"),
    unit(2.718281828459045, "Euler's number", "e [Euler], natural base"),
};

}  // namespace

// Returns the list as a span over the static array, in the order written: exact values first, then
// measured ones, then conversion constants. The electron, proton and neutron masses, the atomic
// mass unit, the Planck mass, the Earth mass and the solar mass repeat the numbers in the weight
// table, so a change to one of them belongs in both tables. The alias e stands for the elementary
// charge, while Euler's number takes e [Euler].
std::span<const UnitEntry> constantUnits() { return kConstant; }

}  // namespace qx
