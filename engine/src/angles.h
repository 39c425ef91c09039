// Angles between the current angle unit (radians, degrees, grads) and
// radians, as the evaluator and the built-ins both convert them.
#pragma once

#include <numbers>

#include "display_options.h"

namespace qx {

inline double angleToRadians(double x, int angleUnit) {
    switch (angleUnit) {
        case QX_ANGLE_DEGREES: return x * std::numbers::pi / 180;
        case QX_ANGLE_GRADS: return (x * 90 / 100) * std::numbers::pi / 180;
        default: return x;
    }
}

inline double radiansToAngle(double x, int angleUnit) {
    switch (angleUnit) {
        case QX_ANGLE_DEGREES: return x * 180 / std::numbers::pi;
        case QX_ANGLE_GRADS: return (x * 180 / std::numbers::pi) * 100 / 90;
        default: return x;
    }
}

}  // namespace qx
