// The built-in functions and constants: one row per entry, in menu order
// within nine groups. Fields: min and max argument count, name, alias, kind,
// value handler, argument-text handler, template, description, and for the
// handlers that read their argument as written, kReadsText.
#include <iterator>

#include "builtin_table.h"
#include "builtins_handlers.h"

namespace qx {
namespace {

namespace h = builtins;
using K = BuiltinKind;
// The last field, readsText, defaults to false; only the bin, oct, hex, Roman, Latitude, Longitude
// and CRC32 rows append this flag, so only those handlers get the raw text up to the next blank
// when no brackets are written.
constexpr bool kReadsText = true;

// Every row here has minimum and maximum argument count 0, which BuiltinEntry treats as a
// constant, and an empty template; each value is fixed at compile time as the template argument of
// its own constantValue handler. This group must stay first in kGroups: builtin_table.cpp tells a
// constant from a function by comparing the group's address with the front of builtinGroups(), so
// these names report nameKind 6 and every other name reports 2.
constexpr BuiltinEntry kConstants[] = {
    {0, 0, "c", nullptr, K::Plain, h::constantValue<299792458.0>, nullptr, "", "Einstein's Constant: Speed of light in a vacuum 299792458 m/s"},
    {0, 0, "Catalan", nullptr, K::Plain, h::constantValue<0.915965594177219>, nullptr, "", "Catalan's constant 0.91596.."},
    {0, 0, "Coulomb", nullptr, K::Plain, h::constantValue<-1.602e-19>, nullptr, "", "SI unit of electric charge -1.602 e-19 C"},
    {0, 0, "e", nullptr, K::Plain, h::constantValue<2.718281828459045>, nullptr, "", "Euler's number 2.71828.."},
    {0, 0, "EGC", nullptr, K::Plain, h::constantValue<0.577215664901533>, nullptr, "", "Euler's Gamma constant 0.57721.."},
    {0, 0, "Faraday", nullptr, K::Plain, h::constantValue<96484.6>, nullptr, "", "Coulomb/mol 96484.6"},
    {0, 0, "gc", nullptr, K::Plain, h::constantValue<6.672e-11>, nullptr, "", "Gravitational constant 6.672 e-11 Nm\xB2" "/kg\xB2"},
    {0, 0, "h", nullptr, K::Plain, h::constantValue<6.626068e-34>, nullptr, "", "Plank's constant 6.626..e-34 m\xB2" "kg/s"},
    {0, 0, "maxreal", nullptr, K::Plain, h::constantValue<1.7976931348623e+308>, nullptr, "", "Maximum +ve real number 1.7976..e+308"},
    {0, 0, "minreal", nullptr, K::Plain, h::constantValue<2.2250738585072014e-308>, nullptr, "", "Minimum +ve real number 2.2250..e-308"},
    {0, 0, "mu", nullptr, K::Plain, h::constantValue<1.66053886e-27>, nullptr, "", "atomic mass constant 1.6605.. e-27 kg"},
    {0, 0, "pi", nullptr, K::Plain, h::constantValue<3.141592653589793>, nullptr, "", "Archimedes' Constant 3.14159.."},
    {0, 0, "phi", nullptr, K::Plain, h::constantValue<1.618033988749895>, nullptr, "", "Golden Ratio 1.618.."},
    {0, 0, "REarth", nullptr, K::Plain, h::constantValue<6371.0>, nullptr, "", "Radius Earth (mean) 6371 km"},
    {0, 0, "MEarth", nullptr, K::Plain, h::constantValue<5.9742e+24>, nullptr, "", "Mass Earth 5.9742.. e+25 kg"},
    {0, 0, "RSun", nullptr, K::Plain, h::constantValue<695990.0>, nullptr, "", "Radius Sun (mean) 6.959..e+5 km"},
    {0, 0, "MSun", nullptr, K::Plain, h::constantValue<1.99e+30>, nullptr, "", "Mass Sun 1.99.. e+30 kg"},
    {0, 0, "UGC", nullptr, K::Plain, h::constantValue<8.3144>, nullptr, "", "Universal gas constant 8.3144 J/mol/K"},
};

// The trunc row must stay at index 2: kFloorSpelling copies kLimits[2] and entryForAliasSpelling
// compares pointers against &kLimits[2], so inserting a row above it would give "floor" the texts
// of another function. min and max take any number of arguments from one up, since a maximum of 0
// with a nonzero minimum means no upper limit.
constexpr BuiltinEntry kLimits[] = {
    {1, 1, "abs", nullptr, K::Plain, h::absValue, nullptr, "(x)", "absolute value of x"},
    {1, 1, "round", nullptr, K::Plain, h::roundValue, nullptr, "(x)", "round x to nearest integer"},
    {1, 1, "trunc", "floor", K::Plain, nullptr, h::truncTexts, "(x)", "cut the units part of x (floor: round down)"},
    {1, 1, "frac", "real", K::Plain, nullptr, h::fracTexts, "(x)", "decimal part of x"},
    {1, 1, "ceil", nullptr, K::Plain, h::ceilValue, nullptr, "(x)", "smallest integer >= x"},
    {1, 1, "ceilsign", nullptr, K::Plain, h::ceilsignValue, nullptr, "(x)", "smallest integer * sign(x) >= abs(x)"},
    {1, 1, "sign", nullptr, K::Plain, h::signValue, nullptr, "(x)", "if x>=0 then +1,if x<0 then -1"},
    {1, 1, "sgn", nullptr, K::Plain, h::sgnValue, nullptr, "(x)", "if x>0  then +1,if x=0 then 0,if x<0 then -1"},
    {2, 2, "mod", nullptr, K::Plain, nullptr, h::modTexts, "(x,y)", "x integer remainder y"},
    {2, 2, "div", nullptr, K::Plain, nullptr, h::divTexts, "(x,y)", "x integer quotient y"},
    {2, 2, "divround", nullptr, K::Plain, nullptr, h::divroundTexts, "(x,y)", "round(x)integer quotient round(y)"},
    {1, 0, "min", nullptr, K::List, nullptr, h::minTexts, "(a,b..)", "minimum of list (a,b..)"},
    {1, 0, "max", nullptr, K::List, nullptr, h::maxTexts, "(a,b..)", "maximum of list (a,b ..)"},
    {1, 1, "bin", nullptr, K::Plain, nullptr, h::binTexts, "(x)", "binary to decimal, x is binary(0/1), can use : prefix", kReadsText},
    {1, 1, "oct", nullptr, K::Plain, nullptr, h::octTexts, "(x)", "octal to decimal, x is octal(0..7), can use @ prefix", kReadsText},
    {1, 1, "hex", nullptr, K::Plain, nullptr, h::hexTexts, "(x)", "hex to decimal, x is hexadecimal(0..9,a..f), can use # prefix", kReadsText},
    {1, 1, "Roman", nullptr, K::Plain, nullptr, h::romanTexts, "(x)", "Roman numerals to decimal, x:{I/V/X/L/C/D/M}", kReadsText},
};

// One-argument rows such as sqr, sqrt and exp pass a single value to a value handler, while the
// rest pass argument texts to a texts handler that evaluates them itself. LCM needs at least two
// numbers, GCD only one. Total has 0 and 0 like a constant but lives outside the Constants group,
// so the scanner reports it as nameKind 2; its handler ignores the argument and returns the sum of
// local variables.
constexpr BuiltinEntry kArithmetic[] = {
    {2, 2, "pow", nullptr, K::Plain, nullptr, h::powTexts, "(x,y)", "x to the power y, also x^y"},
    {2, 2, "powneg", nullptr, K::Plain, nullptr, h::pownegTexts, "(x,y)", "pow(x,y) special if x < 0 and abs(y)<1 "},
    {2, 2, "rand", nullptr, K::Plain, nullptr, h::randTexts, "(x,y)", "x =< random value < y"},
    {1, 1, "sqr", "square", K::Plain, h::sqrValue, nullptr, "(x)", "x\xB2" ", x^2"},
    {1, 1, "sqrt", "SquareRoot", K::Plain, h::sqrtValue, nullptr, "(x)", "square root of x, pow(x, 0.5)"},
    {1, 1, "cubert", "CubeRoot", K::Plain, h::cubertValue, nullptr, "(x)", "cube root of x, pow(x, 1/3)"},
    {2, 2, "root", "RootNth", K::Plain, nullptr, h::rootTexts, "(x,n)", "nth root of x, pow(x, 1/n)"},
    {1, 1, "exp", "exponential", K::Plain, h::expValue, nullptr, "(x)", "e to the power x, e^x"},
    {1, 1, "ln", "log", K::Plain, h::lnValue, nullptr, "(x)", "natural log x base e"},
    {1, 1, "log10", nullptr, K::Plain, h::log10Value, nullptr, "(x)", "common  log x base 10"},
    {2, 2, "logn", nullptr, K::Plain, nullptr, h::lognTexts, "(x,n)", "log x base n"},
    {1, 0, "GCD", nullptr, K::List, nullptr, h::gcdTexts, "(x,y..)", "Greatest Common Divisor of the numbers"},
    {2, 0, "LCM", nullptr, K::List, nullptr, h::lcmTexts, "(x,y..)", "Least Common Multiple of the numbers"},
    {1, 1, "reciprocal", "inverse", K::Plain, nullptr, h::reciprocalTexts, "(x)", "reciprocal: 1/x"},
    {1, 1, "factorial", "fact", K::Plain, nullptr, h::factorialTexts, "(n)", "factorial: n!: 1 * 2 * .. * n"},
    {2, 2, "permutation", "perm", K::Plain, nullptr, h::permutationTexts, "(n,j)", "permutation:(nPj) n!/(n-j)!"},
    {2, 2, "combination", "comb", K::Plain, nullptr, h::combinationTexts, "(n,j)", "combination:(nCj) n!/(j!*(n-j)!)"},
    {2, 2, "beta", nullptr, K::Plain, nullptr, h::betaTexts, "(p,q)", "beta function: (p-1)!*(q-1)!/(p+q-1)!"},
    {1, 1, "gamma", nullptr, K::Plain, nullptr, h::gammaTexts, "(n)", "gamma function: (n-1)!"},
    {1, 1, "Fibonacci", "Fib", K::Plain, h::fibonacciValue, nullptr, "(n)", "Fibonacci value at n"},
    {0, 0, "Total", "TotalLDV", K::Plain, h::totalValue, nullptr, "", "Sum of local defined variables e.g. a=1;b=2;Total"},
};

// Sin, Cos, Tan, Secant, Cosec and Cotan are AngleIn and the inverse ones with value handlers are
// AngleOut, so the evaluator converts their angle units. ASec, ACsc and ACot are also marked
// AngleOut but use texts handlers, which the evaluator leaves alone, so those handlers must
// convert the result themselves. SexaToDeg and SexaToRad accept one to four arguments, as their
// templates show.
constexpr BuiltinEntry kTrigonometric[] = {
    {1, 1, "Sin", nullptr, K::AngleIn, h::sinValue, nullptr, "(x)", "sine(x)"},
    {1, 1, "Cos", nullptr, K::AngleIn, h::cosValue, nullptr, "(x)", "cosine(x)"},
    {1, 1, "Tan", nullptr, K::AngleIn, h::tanValue, nullptr, "(x)", "tangent(x)"},
    {1, 1, "ASin", "ArcSin", K::AngleOut, h::asinValue, nullptr, "(x)", "Inverse sine(x)"},
    {1, 1, "ACos", "ArcCos", K::AngleOut, h::acosValue, nullptr, "(x)", "Inverse cosine(x)"},
    {1, 1, "ATan", "ArcTan", K::AngleOut, h::atanValue, nullptr, "(x)", "Inverse tangent(x)"},
    {1, 1, "Secant", "Sec", K::AngleIn, h::secantValue, nullptr, "(x)", "secant(x)    : 1/cos(x)"},
    {1, 1, "Cosec", "Csc", K::AngleIn, h::cosecValue, nullptr, "(x)", "cosecant(x)  : 1/sin(x)"},
    {1, 1, "Cotan", "Cot", K::AngleIn, h::cotanValue, nullptr, "(x)", "cotangent(x) : 1/tan(x)"},
    {1, 1, "ASec", "ArcSec", K::AngleOut, nullptr, h::asecTexts, "(x)", "Inverse Secant(x)    : acos (1/x)"},
    {1, 1, "ACsc", "ArcCsc", K::AngleOut, nullptr, h::acscTexts, "(x)", "Inverse Cosecant(x)  : asin (1/x)"},
    {1, 1, "ACot", "ArcCot", K::AngleOut, nullptr, h::acotTexts, "(x)", "Inverse Cotangent(x) : atan (1/x)"},
    {2, 2, "ATan2", "arctan2", K::Plain, nullptr, h::atan2Texts, "(x,y)", "arctangent of y/x"},
    {1, 1, "RadToDeg", "Rad2Deg", K::Plain, h::radToDegValue, nullptr, "(rad)", "radian to degree"},
    {1, 1, "DegToRad", "Deg2Rad", K::Plain, h::degToRadValue, nullptr, "(deg)", "degree to radian"},
    {1, 1, "GradToDeg", "Grad2Deg", K::Plain, h::gradToDegValue, nullptr, "(grad)", "gradient to degree"},
    {1, 1, "DegToGrad", "Deg2Grad", K::Plain, h::degToGradValue, nullptr, "(deg)", "degree to gradient"},
    {1, 1, "GradToRad", "Grad2Rad", K::Plain, h::gradToRadValue, nullptr, "(grad)", "gradient to radian"},
    {1, 1, "RadToGrad", "Rad2Grad", K::Plain, h::radToGradValue, nullptr, "(rad)", "radian to gradient"},
    {1, 4, "SexaToDeg", "Sexa2Deg", K::Plain, nullptr, h::sexaToDegTexts, "(deg[,min[,sec[,arc]]])", "sexagesimal to degree"},
    {1, 4, "SexaToRad", "Sexa2Rad", K::Plain, nullptr, h::sexaToRadTexts, "(deg[,min[,sec[,arc]]])", "sexagesimal to radian"},
    {1, 1, "Latitude", "Lat", K::Plain, nullptr, h::latitudeTexts, "(d [m [s [N/S]]])", "Latitude", kReadsText},
    {1, 1, "Longitude", "Long", K::Plain, nullptr, h::longitudeTexts, "(d [m [s [E/W]]])", "Longitude", kReadsText},
    {4, 4, "LatLongDist", nullptr, K::Plain, nullptr, h::latLongDistTexts, "(LatFrom,LongFrom,LatTo,Longto)", "Latitude/Longitude distance"},
    {4, 4, "LatLongBearing", nullptr, K::Plain, nullptr, h::latLongBearingTexts, "(LatFrom,LongFrom,LatTo,Longto)", "Latitude/Longitude bearing"},
};

// Sinh to ATanh carry AngleIn or AngleOut with one-argument value handlers, so the evaluator
// applies the same angle conversion to them as to the circular functions. The reciprocal and
// inverse-reciprocal rows are Plain with texts handlers and get no conversion.
constexpr BuiltinEntry kHyperbolic[] = {
    {1, 1, "Sinh", nullptr, K::AngleIn, h::sinhValue, nullptr, "(x)", "Hyperbolic sine(x)"},
    {1, 1, "Cosh", nullptr, K::AngleIn, h::coshValue, nullptr, "(x)", "Hyperbolic cosine(x)"},
    {1, 1, "Tanh", nullptr, K::AngleIn, h::tanhValue, nullptr, "(x)", "Hyperbolic tangent(x)"},
    {1, 1, "ASinh", "ArcSinh", K::AngleOut, h::asinhValue, nullptr, "(x)", "Inverse hyperbolic sine(x)"},
    {1, 1, "ACosh", "ArcCosh", K::AngleOut, h::acoshValue, nullptr, "(x)", "Inverse hyperbolic cosine(x)"},
    {1, 1, "ATanh", "ArcTanh", K::AngleOut, h::atanhValue, nullptr, "(x)", "Inverse hyperbolic tangent(x)"},
    {1, 1, "Sech", nullptr, K::Plain, nullptr, h::sechTexts, "(x)", "Hyperbolic secant(x)   : 2/(exp(x) + exp(-x))"},
    {1, 1, "Csch", nullptr, K::Plain, nullptr, h::cschTexts, "(x)", "Hyperbolic cosecant(x) : 2/(exp(x) - exp(-x))"},
    {1, 1, "Coth", nullptr, K::Plain, nullptr, h::cothTexts, "(x)", "Hyperbolic cotangent(x):   (exp(x) + exp(-x)) / (exp(x)-exp(-x))"},
    {1, 1, "ASech", "ArcSech", K::Plain, nullptr, h::asechTexts, "(x)", "Inverse hyperbolic secant(x)  : log((sqrt(1-x\xB2" ")+1)/x) where 0 < x < 1"},
    {1, 1, "ACsch", "ArcCsch", K::Plain, nullptr, h::acschTexts, "(x)", "Inverse hyperbolic cosecant(x): log((sgn(x) * sqrt(1+x\xB2" ")+1)/x)"},
    {1, 1, "ACoth", "ArcCoth", K::Plain, nullptr, h::acothTexts, "(x)", "Inverse hyperbolic cotangent(x) : log((x+1)/(x-1))/2 where |x| > 1"},
};

// Every row is a List with no upper argument limit. StDev divides by n-1 and so demands at least
// two values, whereas StDevn divides by n and accepts one.
constexpr BuiltinEntry kStatistical[] = {
    {1, 0, "sum", nullptr, K::List, nullptr, h::sumTexts, "(x,y..)", "(x + y + ..)"},
    {1, 0, "sumsq", nullptr, K::List, nullptr, h::sumsqTexts, "(x,y..)", "(x\xB2" " + y\xB2" " + ..)"},
    {1, 0, "product", "prod", K::List, nullptr, h::productTexts, "(x,y..)", "(x * y * ..)"},
    {1, 0, "count", nullptr, K::List, nullptr, h::countTexts, "(x,y..)", "count (n) of items x,y.."},
    {1, 0, "mean", nullptr, K::List, nullptr, h::meanTexts, "(x,y..)", "arithmetic mean (x + y + ..)/n"},
    {1, 0, "gmean", nullptr, K::List, nullptr, h::gmeanTexts, "(x,y..)", "geometric mean (x * y * ..)^(1/n)"},
    {1, 0, "hmean", nullptr, K::List, nullptr, h::hmeanTexts, "(x,y..)", "harmonic mean 1/((1/x)+(1/y)+..)*(1/n)"},
    {1, 0, "median", nullptr, K::List, nullptr, h::medianTexts, "(x,y..)", "median if n is odd then mid value.."},
    {2, 0, "StDev", nullptr, K::List, nullptr, h::stDevTexts, "(x,y..)", "standard deviation(n-1)=sqrt(V/(n-1))"},
    {1, 0, "StDevn", nullptr, K::List, nullptr, h::stDevnTexts, "(x,y..)", "standard deviation (n) =sqrt(V/n)"},
};

// Each row takes exactly three arguments, but the order differs between rows and is only recorded
// in the template: pv and fv take payment, rate and count; np takes rate, present and future
// value; pmt takes rate, count and present value.
constexpr BuiltinEntry kFinancial[] = {
    {3, 3, "pv", nullptr, K::Plain, nullptr, h::pvTexts, "(pmt,ir,np)", "Present value of ordinary annuity"},
    {3, 3, "fv", nullptr, K::Plain, nullptr, h::fvTexts, "(pmt,ir,np)", "Future value of ordinary annuity"},
    {3, 3, "np", nullptr, K::Plain, nullptr, h::npTexts, "(ir,pv,fv)", "Number of payments, single sum"},
    {3, 3, "pmt", nullptr, K::Plain, nullptr, h::pmtTexts, "(ir,np,pv)", "Payment"},
};

// iif takes exactly three arguments and receives them as texts, so its handler decides which of
// them it evaluates.
constexpr BuiltinEntry kConditional[] = {
    {3, 3, "iif", nullptr, K::Plain, nullptr, h::iifTexts, "(comp-expression,true-expr'n,false-expr'n)", "if comp-expression <> 0 return true-expr'n"},
};

// MPDR and MPP read their first argument as raw characters, digit by digit, and evaluate only the
// optional second one as a radix between 2 and 16; for example MPDR(19, 8) fails because 9 is no
// octal digit. series needs all six arguments, mid takes two or three, Asc one or two. CRC32 is
// the only row in this group that is flagged to read its argument as written.
constexpr BuiltinEntry kOther[] = {
    {1, 2, "MultiplicativeDigitalRoot", "MPDR", K::Plain, nullptr, h::mpdrTexts, "(x[,radix])", "single digit result after iteratively multiplying digits of x"},
    {1, 2, "MultiplicativePersistence", "MPP", K::Plain, nullptr, h::mppTexts, "(x[,radix])", "number of steps to Multiplicative Digital Root, radix optional"},
    {6, 6, "series", nullptr, K::Plain, nullptr, h::seriesTexts, "(fn(x),x,op,start,end,step)", "where op = + - * / \\ ^,(end-start)/step < 1000"},
    {2, 2, "Humidex", nullptr, K::Plain, nullptr, h::humidexTexts, "(Temp,rh)", "Temp C, rel. humidity %"},
    {2, 2, "Windchill", nullptr, K::Plain, nullptr, h::windchillTexts, "(Temp,ws)", "Temp C, wind speed km/hr"},
    {1, 1, "IsPrime", nullptr, K::Plain, nullptr, h::isPrimeTexts, "(x)", "if x is prime then 1, 0 not prime"},
    {1, 1, "NextPrime", nullptr, K::Plain, nullptr, h::nextPrimeTexts, "(x)", "next prime after x"},
    {1, 1, "PrevPrime", nullptr, K::Plain, nullptr, h::prevPrimeTexts, "(x)", "previous prime before x"},
    {1, 1, "Bessel_j0", nullptr, K::Plain, nullptr, h::besselJ0Texts, "(x)", "Bessel functions of the first kind order 0"},
    {1, 1, "Bessel_j1", nullptr, K::Plain, nullptr, h::besselJ1Texts, "(x)", "Bessel functions of the first kind order 1"},
    {2, 2, "Bessel_jn", nullptr, K::Plain, nullptr, h::besselJnTexts, "(n,x)", "Bessel functions of the first kind order n"},
    {1, 1, "Bessel_y0", nullptr, K::Plain, nullptr, h::besselY0Texts, "(x)", "Bessel functions of the second kind order 0"},
    {1, 1, "Bessel_y1", nullptr, K::Plain, nullptr, h::besselY1Texts, "(x)", "Bessel functions of the second kind order 1"},
    {2, 2, "Bessel_yn", nullptr, K::Plain, nullptr, h::besselYnTexts, "(n,x)", "Bessel functions of the second kind order n"},
    {1, 1, "len", nullptr, K::Plain, nullptr, h::lenTexts, "(s)", "length of text s, where s is in Result Display Format"},
    {2, 2, "left", nullptr, K::Plain, nullptr, h::leftTexts, "(s,n)", "extract n digits from left of text s, where n =< len(s))"},
    {2, 3, "mid", nullptr, K::Plain, nullptr, h::midTexts, "(s,p[,n])", "extract from pos p (1..n) n digits, where n =< len(s)"},
    {2, 2, "right", nullptr, K::Plain, nullptr, h::rightTexts, "(s,n)", "extract from right n digits of s, where n =< len(s)"},
    {1, 2, "Asc", "Ascii", K::Plain, nullptr, h::ascTexts, "(s[,n])", "return ASCII value of the (optional Nth 1..n) character of the string, \"s\""},
    {1, 1, "CRC32", nullptr, K::Plain, nullptr, h::crc32Texts, "(s)", "calculate the 32bit CRC for the string, \"s\"", kReadsText},
};

// The group order is both the menu order and the lookup order: findBuiltin and matchBuiltinAt
// return the first entry, groups in order, whose name or alias matches. Each array converts to a
// span of const entries, so its length comes from the array itself.
constexpr BuiltinGroup kGroups[] = {
    {"Constants", kConstants},
    {"Limits", kLimits},
    {"Arithmetic", kArithmetic},
    {"Trigonometric", kTrigonometric},
    {"Hyperbolic", kHyperbolic},
    {"Statistical", kStatistical},
    {"Financial", kFinancial},
    {"Conditional", kConditional},
    {"Other", kOther},
};

// These counts fix the size of every group; adding or removing a row fails to compile until its
// count here and kBuiltinEntryCount in builtin_table.h are both updated.
static_assert(std::size(kConstants) == 18);
static_assert(std::size(kLimits) == 17);
static_assert(std::size(kArithmetic) == 21);
static_assert(std::size(kTrigonometric) == 25);
static_assert(std::size(kHyperbolic) == 12);
static_assert(std::size(kStatistical) == 10);
static_assert(std::size(kFinancial) == 4);
static_assert(std::size(kConditional) == 1);
static_assert(std::size(kOther) == 20);
// kBuiltinGroupCount in the header must equal the nine groups listed above.
static_assert(std::size(kGroups) == kBuiltinGroupCount);
// The group counts must add up to the header's total: 18 + 17 + 21 + 25 + 12 + 10 + 4 + 1 + 20 =
// 128.
static_assert(std::size(kConstants) + std::size(kLimits) + std::size(kArithmetic) + std::size(kTrigonometric) +
                  std::size(kHyperbolic) + std::size(kStatistical) + std::size(kFinancial) +
                  std::size(kConditional) + std::size(kOther) ==
              kBuiltinEntryCount);

// "floor" is listed as the alias of "trunc" but floors: this twin carries
// trunc's texts and the flooring handler, and the lookups hand it out when
// the alias spelling is the one that matched.
constexpr BuiltinEntry kFloorSpelling = [] {
    // Index 2 is hard-coded, so this copy only stays the trunc row while trunc keeps that
    // position. The name, alias, kind, template and description are copied unchanged.
    BuiltinEntry e = kLimits[2];
    // Only the texts handler is swapped. Because the copied value handler is already nullptr, the
    // rule that exactly one of value and texts is set still holds.
    e.texts = h::floorTexts;
    return e;
}();

}  // namespace

// Every array lives in static storage, so the returned span, and the entry pointers that
// builtin_table.cpp stores in its static name map, stay valid for the whole run.
std::span<const BuiltinGroup> builtinGroups() { return kGroups; }

// The twin is not in kGroups, so it is reached only through this function. builtin_table.cpp calls
// it for each alias when it builds its name map.
const BuiltinEntry* entryForAliasSpelling(const BuiltinEntry* entry) {
    // The comparison is by address, so only the trunc row has a twin: findBuiltin("FLOOR") yields
    // &kFloorSpelling while findBuiltin("trunc") yields &kLimits[2]. Any other entry, including
    // one with an alias, comes back unchanged, and nullptr comes back as nullptr.
    return entry == &kLimits[2] ? &kFloorSpelling : entry;
}

}  // namespace qx
