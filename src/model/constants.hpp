// Constants the methods use as written, with the digits they are written with: the results
// depend on these exact roundings, so each is named once for what it is and used everywhere.
#pragma once

namespace quarn {

inline constexpr double kPiAsWritten = 3.14159;
inline constexpr double kThousandPiAsWritten = 3141.59;  // 1000 x pi
inline constexpr double kQuarterPiAsWritten = 0.785398;
inline constexpr double kPiFourDecimals = 3.1416;
inline constexpr double kQuarterPiFourDecimals = 0.7854;
inline constexpr double kDegreesPerRadianAsWritten = 57.2958;
inline constexpr double kRadiansPerDegreeAsWritten = 0.01745;
inline constexpr double kKpaPerKsfShort = 47.8;  // ksf to kPa, three digits
inline constexpr double kKpaPerKsf = 47.88;      // ksf to kPa, four digits
inline constexpr double kSquareMetresPerSquareFoot = 0.0929;

}  // namespace quarn
