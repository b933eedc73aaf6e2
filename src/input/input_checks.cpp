// Input the methods cannot work with is rejected before anything is computed: each rule below
// names the value and the limit in plain words, and the run ends with status 3.
#include <charconv>
#include <cmath>
#include <string>

#include "engine/units.hpp"
#include "input/input.hpp"

namespace quarn {

namespace {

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

void checkRunSettings(const AnalysisState& s) {
  if (s.unitSystem != kEnglish && s.unitSystem != kSI) {
    reject("the unit system is " + std::to_string(s.unitSystem) +
           "; it must be 1 (English) or 2 (SI)");
  }
  if (!(s.lengthIncrement > 0.0)) {
    reject("the length increment is " + number(s.lengthIncrement) + "; it must be positive");
  }
  if (s.outputInterval <= 0) {
    reject("the output interval is " + std::to_string(s.outputInterval) +
           "; it must be a positive number of increments");
  }
}

void checkPile(const AnalysisState& s) {
  const PileDefinition& pile = s.pile;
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
  const double increments = std::floor(embedded / s.lengthIncrement + kRoundingAllowance);
  if (!(increments + 1.0 <= kMaxSteps)) {
    reject("the embedded length " + number(embedded) + " at a length increment of " +
           number(s.lengthIncrement) + " needs " + number(increments + 1.0) +
           " penetration steps; at most " + std::to_string(kMaxSteps) + " are allowed");
  }
  if (pile.sectionOption >= 2 && pile.sectionCount <= 0) {
    reject("the cross-section option " + std::to_string(pile.sectionOption) +
           " asks for a table of areas along the pile, but no cross-section rows are given");
  }
}

void checkSoilRows(const AnalysisState& s) {
  if (s.soilLayerCount <= 0) reject("the soil profile has no rows");
  if (s.soilLayerCount % 2 != 0) {
    reject("the soil profile has " + std::to_string(s.soilLayerCount) +
           " rows; each layer needs two rows, its top and its bottom");
  }
  for (int i = 1; i <= s.soilLayerCount; ++i) {
    const double type = s.soilProperty(i, 1);
    if (type != 1.0 && type != 2.0 && type != 3.0) {
      reject("the soil type of " + rowName(i) + " is " + number(type) +
             "; it must be 1 (sand), 2 (clay) or 3 (silt)");
    }
  }
}

// The cone methods take roots and logarithms of the stresses and the sensitivity.
void checkCptRows(const AnalysisState& s) {
  if (s.cptDataSwitch != 1) return;
  for (int i = 1; i <= s.soilLayerCount; ++i) {
    if (!(s.soilProperty(i, 3) > 0.0)) {
      reject("with CPT data, the effective unit weight of " + rowName(i) + " is " +
             number(s.soilProperty(i, 3)) + "; it must be positive");
    }
    if (s.soilProperty(i, 1) == 1.0) continue;
    if (!(s.soilProperty(i, 9) > 0.0)) {
      reject("with CPT data, the remolded shear strength of cohesive " + rowName(i) +
             " must be positive (the sensitivity divides by it)");
    }
    if (!(s.soilProperty(i, 8) > 0.0) && !(s.rawProperty12(i) > 0.0)) {
      reject("with CPT data, cohesive " + rowName(i) +
             " needs a positive undrained shear strength or cone resistance");
    }
  }
}

bool anyRowGivesUserValues(const AnalysisState& s) {
  for (int i = 1; i <= s.soilLayerCount; ++i) {
    if (s.soilProperty(i, 13) != 0.0 || s.soilProperty(i, 14) != 0.0) return true;
  }
  return false;
}

void checkLoadTransferMethod(const AnalysisState& s) {
  const int method = s.loadTransferMethod;
  if (method < kSelectFhwa || method > kSelectUwa) {
    reject("the method for unit load transfers is " + std::to_string(method) +
           "; it must be 1 to 9");
  }
  if (method >= kSelectNgi && s.cptDataSwitch != 1) {
    reject("the method for unit load transfers " + std::to_string(method) +
           " is a cone method, which runs only with CPT data (CPT data switch 1)");
  }
  if (method == kSelectUser && !anyRowGivesUserValues(s)) {
    reject("the method for unit load transfers is 5 (specified by the user), but no soil row "
           "gives a unit skin friction or unit end bearing of the user");
  }
}

}  // namespace

void validateInput(AnalysisState& s) {
  checkRunSettings(s);
  checkSoilRows(s);
  checkPile(s);
  checkCptRows(s);
  checkLoadTransferMethod(s);
}

}  // namespace quarn
