// The input of a run held in memory: every value of the input data file's records and the points
// of the auxiliary CPT file, as typed, before any derivation. A deck read from files and run with
// runInMemory (run.hpp) gives the same results as the run of those files, bit for bit: the engine
// makes the same derivations and checks on it.
//
// Fields are named as docs/input-format.md names the values, in the units typed there (English:
// in, ft, psi, psf, pcf; SI: mm, m, kPa, kN/m3, and the SI soil displacements in mm). A switch is
// kept as typed (1 means yes); the counts of the repeated records are the sizes of their lists,
// and a list whose switch is not 1 is left out of a run, as its records would be left out of a
// file. Defaults are those of a value left empty in a file: 0, and 1.0 for the tension reduction
// factor.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "quarn/export.h"

namespace quarn {

// One soil row: its record 10 (depth, properties 1 to 5) and record 11 (properties 6 to 19).
struct SoilRowInput {
  double depth = 0;
  double soilType = 0;  // 1 sand, 2 clay, 3 silt (read as a real)
  double k = 0;
  double effectiveUnitWeight = 0;
  double frictionAngle = 0;
  double nq = 0;
  double maximumUnitFriction = 0;
  double maximumUnitBearing = 0;
  double undrainedShearStrength = 0;
  double remoldedShearStrengthOrBlowCount = 0;  // sand: the blow count
  double blowCountOrYieldStressRatio = 0;
  double property11 = 0;  // with CPT data: the plasticity index
  double property12 = 0;  // with CPT data: the cone resistance
  double userUnitSkinFriction = 0;
  double userUnitEndBearing = 0;
  double lrfdFactorOnUnitFriction = 0;
  double lrfdFactorOnUnitBearing = 0;
  double tipReferenceDisplacement = 0;
  double peakDisplacement = 0;
  double residualRatio = 0;
  // The Unified CPT method's clay shaft factor Fst of the row (1 unless given; 0.5 suits soils
  // of soil behaviour zone 1). Not a value of the input data file.
  double unifiedFst = 1.0;
  bool operator==(const SoilRowInput&) const = default;
};

struct SectionRowInput {  // record 18
  double distance = 0;
  double crossSectionArea = 0;
  bool operator==(const SectionRowInput&) const = default;
};

struct TzModifierRowInput {  // record 22
  double depth = 0;
  double loadTransferMultiplier = 0;
  double movementMultiplier = 0;
  bool operator==(const TzModifierRowInput&) const = default;
};

struct CptPointInput {  // record 2 of the auxiliary file
  double depth = 0;
  double coneResistance = 0;
  bool operator==(const CptPointInput&) const = default;
};

struct InputDeck {
  // Records 1 to 3: text lines (the first 72 characters are used).
  std::string projectTitle, designer, jobNumber;
  // Record 4 (the soil row count is soilRows.size()).
  std::int32_t unitSystem = 0;
  std::int32_t outputInterval = 0;
  std::int32_t pileEnd = 0;
  // Record 5.
  double perimeter = 0;
  double tipArea = 0;
  double outsideDiameter = 0;
  double insideDiameter = 0;
  double modulusOfElasticity = 0;
  double totalPileLength = 0;
  double stickUpLength = 0;
  // Record 6.
  double enhancedEndLength = 0;
  double enhancedEndInsideDiameter = 0;
  double batterAngle = 0;
  // Record 7.
  double zeroFrictionLength = 0;
  double lengthIncrement = 0;
  std::int32_t pileType = 0;
  double taperAngle = 0;
  std::int32_t loadTransferMethod = 0;
  std::int32_t cptSwitch = 0;
  std::int32_t reducedResistanceSwitch = 0;
  // Record 8: FHWA, USACE, Revised Lambda, API, user-specified, NGI-05, ICP-05, Fugro-05, UWA-05.
  std::array<std::int32_t, 9> methodSelected{};
  // The Unified CPT method (1: computed with CPT data, its table after the nine): not a flag of
  // the input data file, which is written without it.
  std::int32_t unifiedMethod = 0;
  // Record 9.
  double profileBottomDepth = 0;
  double crossSectionArea = 0;
  // Records 10 and 11.
  std::vector<SoilRowInput> soilRows;
  // Records 12 to 14.
  std::int32_t tzDepthSwitch = 0;
  std::vector<double> tzDepths;
  // Record 15.
  std::int32_t loadingType = 0;
  double tensionReductionFactor = 1.0;
  // Record 16.
  std::int32_t icpClayCondition = 0;
  std::int32_t plugCondition = 0;
  std::int32_t usaceLongPileOption = 0;
  // Records 17 and 18.
  std::int32_t sectionOption = 0;
  std::vector<SectionRowInput> sectionRows;
  // Record 19.
  std::int32_t criticalDepthMethod = 0;
  double criticalDepth = 0;
  // Records 20 to 22.
  std::int32_t tzMultiplierSwitch = 0;
  std::vector<TzModifierRowInput> tzMultiplierRows;
  // Records 23 to 25.
  std::int32_t tipMovementSwitch = 0;
  std::vector<double> tipMovements;  // in / m
  // Records 26 and 27.
  std::int32_t tipCurveMultiplierSwitch = 0;
  double tipLoadMultiplier = 0;
  double tipMovementMultiplier = 0;
  // The auxiliary CPT file (none: no points).
  std::vector<CptPointInput> cptPoints;
  // Readings beside the cone resistance that a labelled input or an imported CPT file may carry,
  // in the run's stress unit: each is empty (not given) or holds one value per CPT point, NaN
  // where that point has none. The deck's auxiliary file holds depth and cone resistance only.
  std::vector<double> cptSleeveFriction;
  std::vector<double> cptPorePressure;             // u2, measured behind the cone
  std::vector<double> cptCorrectedConeResistance;  // qt
  bool operator==(const InputDeck&) const = default;
};

// Reads an input data file and, when `cptPath` is not empty, its auxiliary CPT file into `deck`
// (which starts from the defaults). Returns 0, or 3 with the diagnostic in `message` (as a run
// gives it: the kind of error, the file, the line, the record and the value) when a file cannot
// be read or a count is above its limit. Never throws.
QUARN_EXPORT std::int32_t readInputDeck(const std::string& path, const std::string& cptPath,
                                        InputDeck& deck, std::string& message) noexcept;

// Writes `deck` as an input data file at `path` and, when `cptPath` is not empty, its points as
// an auxiliary CPT file: one record a line, reals in the shortest form that reads back as the same
// double, so that reading the files gives the same deck. Lists whose switch is not 1 are left
// out. Returns 0, or 3 with the message when a file cannot be written. Never throws.
QUARN_EXPORT std::int32_t writeInputDeck(const InputDeck& deck, const std::string& path,
                                         const std::string& cptPath, std::string& message) noexcept;

}  // namespace quarn
