// The codes of the input that select a behaviour, and the soil property columns, by name.
// The numbers are those of the input file; a field holding a code keeps its integer type so that
// a value outside the list (read as written) behaves as the rules for "any other value" say.
#pragma once

#include <cstdint>

#include "model/analysis_state.hpp"

namespace quarn {

// One test of the unit system for every procedure: 1 English, any other value SI.
inline bool isEnglish(const AnalysisInput& input) { return input.unitSystem == kEnglish; }

// loadingType: 1 tension, any other value compression.
enum LoadingType : std::int32_t { kLoadCompression = 0, kLoadTension = 1 };

// plugCondition of an open-ended pile: the plug computed by the engine, or imposed.
enum PlugCondition : std::int32_t {
  kPlugComputed = 0,
  kPlugImposedPlugged = 1,
  kPlugImposedUnplugged = 2
};

// The plug state the driver finds at a step (plugState).
enum PlugState : std::int32_t { kPlugged = 1, kUnplugged = 2 };

// pileType.
enum PileType : std::int32_t {
  kPipePile = 1,  // steel pipe, or the non-tapered portion of a monotube
  kTimberPile = 2,
  kPrecastConcretePile = 3,
  kStepTaperPile = 4,        // Raymond step-taper
  kUniformTaperPile = 5,     // Raymond uniform taper
  kHPile = 6,                // H-pile or steel pile
  kTaperedMonotubePile = 7,  // the tapered portion of a monotube
};

// pileEnd.
enum PileEnd : std::int32_t { kOpenEnded = 0, kClosedEnded = 1 };

// Soil type (soil property column 1): 1 sand; clay and silt are both cohesive.
enum SoilType : std::int32_t { kSand = 1, kClay = 2, kSilt = 3 };

// The soil property columns (SoilProperty::frictionAngle ...) of soilProperty(row, j) and
// segmentProperty(k, j). Columns 11 to 14 change meaning with the input (see the input's
// description of properties 11 and 12); the names are the meanings the capacity methods read them
// with.
struct SoilProperty {
  enum : int {
    soilType = 1,
    earthPressureCoefficient = 2,  // K; 0 means not given (0.8 assumed)
    unitWeight = 3,                // effective unit weight
    frictionAngle = 4,             // degrees
    bearingFactorNq = 5,           // 0 means not given (estimated from the friction angle)
    maxUnitFriction = 6,           // 9999999 no limit
    maxUnitBearing = 7,            // 9999999 no limit
    shearStrength = 8,             // undrained (undisturbed) shear strength su
    remoldedShearStrength = 9,
    blowCount = 10,                 // with CPT data, the yield stress ratio
    plasticityIndex = 11,           // with CPT data (%); else the user's unit skin friction
    coneResistance = 12,            // with CPT data; else the user's unit end bearing
    userUnitFriction = 13,          // the user-specified method's unit skin friction
    userUnitBearing = 14,           // the user-specified method's unit end bearing
    frictionFactor = 15,            // LRFD factor on unit friction
    bearingFactor = 16,             // LRFD factor on unit bearing
    tipReferenceDisplacement = 17,  // also the Tomlinson case override of the FHWA method
    peakDisplacement = 18,
    residualRatio = 19,
  };
};

}  // namespace quarn
