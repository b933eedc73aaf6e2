// Unit systems, the unit labels printed beside values, the constants of the input, derivation
// and echo steps, and the unit conversions of the load-settlement analysis.
#pragma once

#include "model/analysis_state.hpp"
#include "model/codes.hpp"
#include "model/constants.hpp"

namespace quarn {

inline constexpr double kSquareInchesPerSquareFoot = 144.0;
inline constexpr double kInchesPerFoot = 12.0;
inline constexpr double kThousand = 1000.0;
inline constexpr double kInchesPerMetre = 39.37;  // as the load-transfer curves are written
inline constexpr double kDegreesToRadians = 3.1415927 / 180.0;
inline constexpr double kWaterTableUnitWeightEnglish = 75.0;  // pcf
inline constexpr double kWaterTableUnitWeightSI = 12.0;       // kN/m3
inline constexpr double kNotGiven = 1.0E-10;
inline constexpr double kEnhancedEndNotGiven = 1.0E-5;
inline constexpr double kEnhancedEndOffset = 1.0E-7;
inline constexpr double kRoundingAllowance = 1.0E-6;
inline constexpr double kAssumedEarthPressure = 0.8;
inline constexpr int kSegmentLimit = kMaxSegments;

// Whether a soil type code as held (column 1, a real) is the given type.
inline bool isSoilType(double code, SoilType type) { return code == static_cast<double>(type); }

// Sets the length, diameter, force, stress, unit-weight and area labels: 1 selects the English
// texts, every other value the SI texts.
void setUnitLabels(UnitLabels& labels, int unitSystem);

// The modulus label: 1 "PSI", 2 "KPA", any other value blank.
void setModulusLabel(UnitLabels& labels, int unitSystem);

// Soil type text of the echo: "SAND", "CLAY", "SILT"; an empty view for any other code.
const char* soilTypeText(int code);

}  // namespace quarn
