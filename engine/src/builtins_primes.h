// The prime test shared by the prime built-ins.
#pragma once

#include <cstdint>

namespace qx {

// Deterministic Miller-Rabin for every 64-bit n (the first twelve prime
// bases suffice); 0 and 1 are not prime.
bool isPrimeValue(uint64_t n);

}  // namespace qx
