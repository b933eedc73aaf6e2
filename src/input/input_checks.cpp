// Input the methods cannot work with is rejected before anything is computed: each rule below
// names the value and the limit in plain words, and the run ends with status 3.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "model/units.hpp"
#include "input/input.hpp"

namespace quarn {

namespace {

constexpr double kRightAngle = 90.0;  // degrees

[[noreturn]] void reject(const std::string& problem) {
  throw RunStopped{3, "input rejected: " + problem};
}

// A value as the user wrote it: the shortest form that reads back the same (12.5, 0.3, 1e-12).
std::string number(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string rowName(int row) { return "soil row " + std::to_string(row); }

// ---- Magnitudes ------------------------------------------------------------------------------

// No length, stress, weight, factor or count of any pile reaches this; beyond it the products
// and sums of the methods can overflow and a report would show asterisks in place of results.
constexpr double kLargestMagnitude = 1.0E15;

// A value as the user wrote it, in six significant digits (1e+308, -2.5e+20).
std::string shortNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

void checkMagnitude(double value, const std::string& what) {
  if (std::fabs(value) <= kLargestMagnitude) return;
  reject(what + " is " + shortNumber(value) + "; no value of a pile or its soil is beyond " +
         shortNumber(kLargestMagnitude) + " in size");
}

// Soil row properties checked for their magnitude, with the factor that turns the value held
// back into the value read (English stresses are held in ksf, SI displacements in metres).
// The maximum unit friction and bearing (6 and 7) are limits: any size there means no limit.
struct SoilColumn {
  int property;
  const char* name;
};
constexpr SoilColumn kSoilColumns[] = {
    {2, "the earth pressure coefficient"},
    {3, "the effective unit weight"},
    {4, "the friction angle"},
    {5, "the bearing capacity factor Nq"},
    {8, "the undisturbed shear strength"},
    {9, "the remolded shear strength"},
    {10, "the blow count (or yield stress ratio)"},
    {13, "the unit skin friction of the user"},
    {14, "the unit end bearing of the user"},
    {15, "the LRFD factor on unit friction"},
    {16, "the LRFD factor on unit bearing"},
    {17, "the tip reference displacement"},
    {18, "the peak displacement"},
    {19, "the residual ratio"},
};

double soilValueAsRead(const AnalysisState& s, int row, int property) {
  const double held = s.input.soilProperty(row, property);
  if (s.input.unitSystem == kEnglish && (property == 8 || property == 9)) return held * kThousand;
  if (s.input.unitSystem == kSI && (property == 17 || property == 18)) return held * kThousand;
  return held;
}

void checkPileMagnitudes(const AnalysisState& s) {
  const PileDefinition& pile = s.input.pile;
  checkMagnitude(pile.perimeter, "the perimeter");
  checkMagnitude(pile.tipAreaInput, "the tip area");
  checkMagnitude(pile.outsideDiameterInput, "the outside diameter");
  checkMagnitude(pile.insideDiameter, "the inside diameter");
  checkMagnitude(pile.elasticModulus, "the modulus of elasticity");
  checkMagnitude(pile.totalPileLength, "the total pile length");
  checkMagnitude(pile.stickupLength, "the stick-up length");
  checkMagnitude(pile.enhancedEndLength, "the length of the enhanced end section");
  checkMagnitude(pile.enhancedEndInsideDiameter,
                 "the inside diameter of the enhanced end section");
  checkMagnitude(pile.batterAngle, "the batter angle");
  checkMagnitude(pile.zeroFrictionLength, "the length without skin friction");
  checkMagnitude(s.input.lengthIncrement, "the length increment");
  checkMagnitude(pile.taperAngle, "the taper angle");
  checkMagnitude(s.input.profileBottomDepth, "the profile bottom depth");
  checkMagnitude(pile.crossSectionAreaInput, "the cross-section area");
  if (pile.sectionOption >= 2) {
    for (int k = 1; k <= pile.sectionCount; ++k) {
      const std::string row = " of cross-section row " + std::to_string(k);
      checkMagnitude(pile.sectionDistance(k), "the distance" + row);
      checkMagnitude(pile.sectionArea(k), "the area" + row);
    }
  }
}

void checkSoilMagnitudes(const AnalysisState& s) {
  for (int i = 1; i <= s.input.soilLayerCount; ++i) {
    checkMagnitude(s.input.soilDepth(i), "the depth of " + rowName(i));
    for (const SoilColumn& column : kSoilColumns) {
      checkMagnitude(soilValueAsRead(s, i, column.property),
                     std::string(column.name) + " of " + rowName(i));
    }
    // Columns 11 and 12 as read: the user's SI unit transfers, or the plasticity index and the
    // cone resistance with CPT data.
    checkMagnitude(s.input.rawProperty11(i), "value 11 of " + rowName(i));
    checkMagnitude(s.input.rawProperty12(i), "value 12 of " + rowName(i));
  }
}

void checkOptionMagnitudes(const AnalysisState& s) {
  for (int k = 1; k <= s.input.tzDepthCount; ++k) {
    checkMagnitude(s.input.tzDepth(k), "t-z output depth " + std::to_string(k));
  }
  checkMagnitude(s.input.tensionReductionFactor, "the tension reduction factor");
  checkMagnitude(s.input.usaceCriticalDepth, "the USACE critical depth");
  for (int k = 1; k <= s.input.tzModifiers.rowCount; ++k) {
    const std::string row = " of t-z modifier row " + std::to_string(k);
    checkMagnitude(s.input.tzModifiers.depth(k), "the depth" + row);
    checkMagnitude(s.input.tzModifiers.loadMultiplier(k), "the load-transfer multiplier" + row);
    checkMagnitude(s.input.tzModifiers.movementMultiplier(k), "the movement multiplier" + row);
  }
  for (int k = 1; k <= s.input.tipMovementCount; ++k) {
    checkMagnitude(s.input.tipMovement(k), "tip movement " + std::to_string(k));
  }
  checkMagnitude(s.input.tipModifiers.loadMultiplier, "the load multiplier of the tip curve");
  checkMagnitude(s.input.tipModifiers.movementMultiplier, "the movement multiplier of the tip curve");
  if (s.input.cptDataSwitch != 1) return;
  for (int k = 1; k <= s.input.cptPointCount; ++k) {
    const std::string point = " of CPT point " + std::to_string(k);
    checkMagnitude(s.input.cptDepth(k), "the depth" + point);
    checkMagnitude(s.input.cptConeResistance(k), "the cone resistance" + point);
  }
}

// Every real of the input, but the limits, within a size any pile can have.
void checkMagnitudes(const AnalysisState& s) {
  checkPileMagnitudes(s);
  checkSoilMagnitudes(s);
  checkOptionMagnitudes(s);
}

void checkRunSettings(const AnalysisState& s) {
  if (s.input.unitSystem != kEnglish && s.input.unitSystem != kSI) {
    reject("the unit system is " + std::to_string(s.input.unitSystem) +
           "; it must be 1 (English) or 2 (SI)");
  }
  if (!(s.input.lengthIncrement > 0.0)) {
    reject("the length increment is " + number(s.input.lengthIncrement) + "; it must be positive");
  }
  if (s.input.outputInterval <= 0) {
    reject("the output interval is " + std::to_string(s.input.outputInterval) +
           "; it must be a positive number of increments");
  }
}

void checkPile(const AnalysisState& s) {
  const PileDefinition& pile = s.input.pile;
  if (pile.pileType < 1 || pile.pileType > 7) {
    reject("the pile type is " + std::to_string(pile.pileType) + "; it must be 1 to 7");
  }
  if (pile.pileEnd != 0 && pile.pileEnd != 1) {
    reject("the pile end code is " + std::to_string(pile.pileEnd) +
           "; it must be 0 (open-ended) or 1 (closed-ended)");
  }
  if (!(pile.outsideDiameter > 0.0)) {
    reject("the outside diameter (or the perimeter of a non-circular pile) is " +
           number(pile.outsideDiameter) + "; it must be positive");
  }
  if (pile.insideDiameter > 0.0 && !(pile.insideDiameter < pile.outsideDiameter)) {
    reject("the inside diameter " + number(pile.insideDiameter) +
           " is not less than the outside diameter " + number(pile.outsideDiameter));
  }
  if (pile.enhancedEndInsideDiameter > 0.0 &&
      !(pile.enhancedEndInsideDiameter < pile.outsideDiameter)) {
    reject("the inside diameter of the enhanced end section " +
           number(pile.enhancedEndInsideDiameter) + " is not less than the outside diameter " +
           number(pile.outsideDiameter));
  }
  if (!(pile.elasticModulus > 0.0)) {
    reject("the modulus of elasticity is " + number(pile.elasticModulus) +
           "; it must be positive");
  }
  const double embedded = pile.totalPileLength - pile.stickupLength;
  if (!(embedded > 0.0)) {
    reject("the embedded length (total length " + number(pile.totalPileLength) +
           " less stick-up " + number(pile.stickupLength) + ") is not positive");
  }
  // One step per length increment down to the tip, plus the step at the ground surface.
  const double increments = std::floor(embedded / s.input.lengthIncrement + kRoundingAllowance);
  if (!(increments + 1.0 <= kMaxSteps)) {
    // A count too large to mean anything (or beyond double) is not shown.
    const std::string needed = increments + 1.0 < 1.0e9
                                   ? number(increments + 1.0)
                                   : "more than " + std::to_string(kMaxSteps);
    reject("the embedded length " + number(embedded) + " at a length increment of " +
           number(s.input.lengthIncrement) + " needs " + needed + " penetration steps; at most " +
           std::to_string(kMaxSteps) + " are allowed");
  }
  // The pile goes down into the ground: a batter of 90 degrees or more would lay it flat or
  // point it upwards.
  if (!(std::fabs(pile.batterAngle) < kRightAngle)) {
    reject("the batter angle is " + number(pile.batterAngle) +
           " degrees; it must be less than 90 degrees from the vertical");
  }
  // The tip diameter narrows by twice the tangent of the taper per unit of length: at 90 degrees
  // or more the tangent is unbounded or changes its sign.
  if (pile.taperAngle > 0.0 && !(pile.taperAngle < kRightAngle)) {
    reject("the taper angle is " + number(pile.taperAngle) +
           " degrees; it must be less than 90 degrees");
  }
  if (pile.sectionOption >= 2 && pile.sectionCount <= 0) {
    reject("the cross-section option " + std::to_string(pile.sectionOption) +
           " asks for a table of areas along the pile, but no cross-section rows are given");
  }
}

void checkSoilRows(const AnalysisState& s) {
  if (s.input.soilLayerCount <= 0) reject("the soil profile has no rows");
  if (s.input.soilLayerCount % 2 != 0) {
    reject("the soil profile has " + std::to_string(s.input.soilLayerCount) +
           " rows; each layer needs two rows, its top and its bottom");
  }
  for (int i = 1; i <= s.input.soilLayerCount; ++i) {
    const double type = s.input.soilProperty(i, 1);
    if (type != 1.0 && type != 2.0 && type != 3.0) {
      reject("the soil type of " + rowName(i) + " is " + number(type) +
             "; it must be 1 (sand), 2 (clay) or 3 (silt)");
    }
  }
}

// The cone methods take roots and logarithms of the stresses and the sensitivity.
void checkCptRows(const AnalysisState& s) {
  if (s.input.cptDataSwitch != 1) return;
  for (int i = 1; i <= s.input.soilLayerCount; ++i) {
    if (!(s.input.soilProperty(i, 3) > 0.0)) {
      reject("with CPT data, the effective unit weight of " + rowName(i) + " is " +
             number(s.input.soilProperty(i, 3)) + "; it must be positive");
    }
    if (s.input.soilProperty(i, 1) == 1.0) continue;
    if (!(s.input.soilProperty(i, 9) > 0.0)) {
      reject("with CPT data, the remolded shear strength of cohesive " + rowName(i) +
             " must be positive (the sensitivity divides by it)");
    }
    if (!(s.input.soilProperty(i, 8) > 0.0) && !(s.input.rawProperty12(i) > 0.0)) {
      reject("with CPT data, cohesive " + rowName(i) +
             " needs a positive undrained shear strength or cone resistance");
    }
  }
}

bool anyRowGivesUserValues(const AnalysisState& s) {
  for (int i = 1; i <= s.input.soilLayerCount; ++i) {
    if (s.input.soilProperty(i, 13) != 0.0 || s.input.soilProperty(i, 14) != 0.0) return true;
  }
  return false;
}

void checkLoadTransferMethod(const AnalysisState& s) {
  const int method = s.input.loadTransferMethod;
  if (method < kFhwa || method > kUwa05) {
    reject("the method for unit load transfers is " + std::to_string(method) +
           "; it must be 1 to 9");
  }
  if (method >= kNgi05 && s.input.cptDataSwitch != 1) {
    reject("the method for unit load transfers " + std::to_string(method) +
           " is a cone method, which runs only with CPT data (CPT data switch 1)");
  }
  if (method == kUser && !anyRowGivesUserValues(s)) {
    reject("the method for unit load transfers is 5 (specified by the user), but no soil row "
           "gives a unit skin friction or unit end bearing of the user");
  }
}

}  // namespace

void validateInput(AnalysisState& s) {
  checkMagnitudes(s);
  checkRunSettings(s);
  checkSoilRows(s);
  checkPile(s);
  checkCptRows(s);
  checkLoadTransferMethod(s);
}

}  // namespace quarn
