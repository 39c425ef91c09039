/*
 * Derives a Random15 seed from the wall clock's local time. Worked example: at 10:00:00.500 the
 * seed is 10*65520 + (500/10)/18 = 655200 + 2 = 655202.
 */
#include "random15.h"

#include <ctime>

namespace qx {

uint32_t Random15::seedFromLocalTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const uint32_t ms = static_cast<uint32_t>(now.tv_nsec / 1000000);
    return static_cast<uint32_t>(local.tm_hour) * 65520u + static_cast<uint32_t>(local.tm_min) * 1092u +
           static_cast<uint32_t>(local.tm_sec) * 18u + (ms / 10u) / 18u;
}

}  // namespace qx
