// The pile-soil interface friction angle of the sand rules that take tan(phi - 5 deg): the API
// method and the soil-plug friction the capacity driver forms with it, ICP-05 and UWA-05.
#pragma once

#include <algorithm>

namespace quarn {

// phi - 5 in degrees, never below 0: a sand without an angle (phi 0, no blow count) or a segment
// whose angle falls towards a clay row's 0 would otherwise get a negative friction. A NaN stays a
// NaN.
inline double interfaceFrictionAngle(double phi) { return std::max(phi - 5.0, 0.0); }

}  // namespace quarn
