// Input the methods cannot work with is rejected before anything is computed: each rule below
// names the value and the limit in plain words, and the run ends with status 3.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "input/input.hpp"
#include "model/codes.hpp"
#include "model/units.hpp"

namespace quarn {

namespace {

constexpr double kRightAngle = 90.0;  // degrees

// The value a check names: its file, its record, the row of a repeated record (counted from 1;
// 0 for a record read once) and its place in the record.
struct Where {
  std::string_view record;
  int item = 0;
  std::size_t value = 0;
  int unit = FileUnit::input;
};

// The places of the values read, when the run kept them.
struct Checks {
  const AnalysisInput& in;
  const InputPlaces* places;

  // Ends the run; the message ends with the place of the value it names.
  [[noreturn]] void reject(const std::string& problem, const Where& where) const {
    std::string message = "input rejected: " + problem;
    if (places) message += places->describe(where.unit, where.record, where.item, where.value);
    throw RunStopped{3, message};
  }
};

// A value as the user wrote it: the shortest form that reads back the same (12.5, 0.3, 1e-12).
std::string number(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string rowName(int row) { return "soil row " + std::to_string(row); }

// Property `property` (1 to 19) of a soil row: values 2 to 6 of its record 10, then the 14 values
// of its record 11.
Where soilProperty(int row, int property) {
  return property <= 5 ? Where{"record 10", row, static_cast<std::size_t>(property + 1)}
                       : Where{"record 11", row, static_cast<std::size_t>(property - 5)};
}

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

// The name of a checked value ("the depth", or "the depth" " of CPT point " 12), put together only
// when the value is refused: the names of the thousands of values that pass (the points of a
// CPT profile, the rows of the soil) are never built.
struct ValueName {
  ValueName(const char* name) : name(name) {}  // implicit: a plain name reads as one
  ValueName(std::string_view name, std::string_view of, int number)
      : name(name), of(of), number(number) {}

  std::string text() const {
    std::string text(name);
    if (!of.empty()) text.append(of).append(std::to_string(number));
    return text;
  }

  std::string_view name;
  std::string_view of;  // before the number; none: the name alone
  int number = 0;
};

void checkMagnitude(const Checks& c, double value, const ValueName& what, const Where& where) {
  if (std::fabs(value) <= kLargestMagnitude) return;
  c.reject(what.text() + " is " + shortNumber(value) +
               "; no value of a pile or its soil is beyond " + shortNumber(kLargestMagnitude) +
               " in size",
           where);
}

// Soil row properties checked for their magnitude, with the factor that turns the value held
// back into the value read (English stresses are held in ksf, SI displacements in metres).
// The maximum unit friction and bearing (6 and 7) are limits: any size there means no limit.
struct SoilColumn {
  int property;
  const char* name;
};
constexpr SoilColumn kSoilColumns[] = {
    {SoilProperty::earthPressureCoefficient, "the earth pressure coefficient"},
    {SoilProperty::unitWeight, "the effective unit weight"},
    {SoilProperty::frictionAngle, "the friction angle"},
    {SoilProperty::bearingFactorNq, "the bearing capacity factor Nq"},
    {SoilProperty::shearStrength, "the undisturbed shear strength"},
    {SoilProperty::remoldedShearStrength, "the remolded shear strength"},
    {SoilProperty::blowCount, "the blow count (or yield stress ratio)"},
    {SoilProperty::userUnitFriction, "the unit skin friction of the user"},
    {SoilProperty::userUnitBearing, "the unit end bearing of the user"},
    {SoilProperty::frictionFactor, "the LRFD factor on unit friction"},
    {SoilProperty::bearingFactor, "the LRFD factor on unit bearing"},
    {SoilProperty::tipReferenceDisplacement, "the tip reference displacement"},
    {SoilProperty::peakDisplacement, "the peak displacement"},
    {SoilProperty::residualRatio, "the residual ratio"},
};

double soilValueAsRead(const AnalysisInput& in, int row, int property) {
  using P = SoilProperty;
  const double held = in.soilProperty(row, property);
  const bool heldInKsf = property == P::shearStrength || property == P::remoldedShearStrength;
  const bool heldInMetres =
      property == P::tipReferenceDisplacement || property == P::peakDisplacement;
  if (in.unitSystem == kEnglish && heldInKsf) return held * kThousand;
  if (in.unitSystem == kSI && heldInMetres) return held * kThousand;
  return held;
}

void checkPileMagnitudes(const Checks& c) {
  const AnalysisInput& in = c.in;
  const PileDefinition& pile = in.pile;
  checkMagnitude(c, pile.perimeter, "the perimeter", {"record 5", 0, 1});
  checkMagnitude(c, pile.tipAreaInput, "the tip area", {"record 5", 0, 2});
  checkMagnitude(c, pile.outsideDiameterInput, "the outside diameter", {"record 5", 0, 3});
  checkMagnitude(c, pile.insideDiameter, "the inside diameter", {"record 5", 0, 4});
  checkMagnitude(c, pile.elasticModulus, "the modulus of elasticity", {"record 5", 0, 5});
  checkMagnitude(c, pile.totalPileLength, "the total pile length", {"record 5", 0, 6});
  checkMagnitude(c, pile.stickupLength, "the stick-up length", {"record 5", 0, 7});
  checkMagnitude(c, pile.enhancedEndLength, "the length of the enhanced end section",
                 {"record 6", 0, 1});
  checkMagnitude(c, pile.enhancedEndInsideDiameter,
                 "the inside diameter of the enhanced end section", {"record 6", 0, 2});
  checkMagnitude(c, pile.batterAngle, "the batter angle", {"record 6", 0, 3});
  checkMagnitude(c, pile.zeroFrictionLength, "the length without skin friction",
                 {"record 7", 0, 1});
  checkMagnitude(c, in.lengthIncrement, "the length increment", {"record 7", 0, 2});
  checkMagnitude(c, pile.taperAngle, "the taper angle", {"record 7", 0, 4});
  checkMagnitude(c, in.profileBottomDepth, "the profile bottom depth", {"record 9", 0, 1});
  checkMagnitude(c, pile.crossSectionAreaInput, "the cross-section area", {"record 9", 0, 2});
  if (pile.sectionOption >= 2) {
    for (int k = 1; k <= pile.sectionCount; ++k) {
      constexpr std::string_view row = " of cross-section row ";
      checkMagnitude(c, pile.sectionDistance(k), {"the distance", row, k}, {"record 18", k, 1});
      checkMagnitude(c, pile.sectionArea(k), {"the area", row, k}, {"record 18", k, 2});
    }
  }
}

void checkSoilMagnitudes(const Checks& c) {
  const AnalysisInput& in = c.in;
  for (int i = 1; i <= in.soilLayerCount; ++i) {
    constexpr std::string_view row = " of soil row ";  // as rowName(i) names it
    checkMagnitude(c, in.soilDepth(i), {"the depth", row, i}, {"record 10", i, 1});
    for (const SoilColumn& column : kSoilColumns) {
      checkMagnitude(c, soilValueAsRead(in, i, column.property), {column.name, row, i},
                     soilProperty(i, column.property));
    }
    // Columns 11 and 12 as read: the user's SI unit transfers, or the plasticity index and the
    // cone resistance with CPT data.
    checkMagnitude(c, in.rawProperty11(i), {"value 11", row, i},
                   soilProperty(i, SoilProperty::plasticityIndex));
    checkMagnitude(c, in.rawProperty12(i), {"value 12", row, i},
                   soilProperty(i, SoilProperty::coneResistance));
  }
}

void checkOptionMagnitudes(const Checks& c) {
  const AnalysisInput& in = c.in;
  for (int k = 1; k <= in.tzDepthCount; ++k) {
    checkMagnitude(c, in.tzDepth(k), {"t-z output depth", " ", k}, {"record 14", k, 1});
  }
  checkMagnitude(c, in.tensionReductionFactor, "the tension reduction factor", {"record 15", 0, 2});
  checkMagnitude(c, in.usaceCriticalDepth, "the USACE critical depth", {"record 19", 0, 2});
  for (int k = 1; k <= in.tzModifiers.rowCount; ++k) {
    constexpr std::string_view row = " of t-z modifier row ";
    checkMagnitude(c, in.tzModifiers.depth(k), {"the depth", row, k}, {"record 22", k, 1});
    checkMagnitude(c, in.tzModifiers.loadMultiplier(k), {"the load-transfer multiplier", row, k},
                   {"record 22", k, 2});
    checkMagnitude(c, in.tzModifiers.movementMultiplier(k), {"the movement multiplier", row, k},
                   {"record 22", k, 3});
  }
  for (int k = 1; k <= in.tipMovementCount; ++k) {
    checkMagnitude(c, in.tipMovement(k), {"tip movement", " ", k}, {"record 25", k, 1});
  }
  checkMagnitude(c, in.tipModifiers.loadMultiplier, "the load multiplier of the tip curve",
                 {"record 27", 0, 1});
  checkMagnitude(c, in.tipModifiers.movementMultiplier, "the movement multiplier of the tip curve",
                 {"record 27", 0, 2});
  if (in.cptDataSwitch != 1) return;
  for (int k = 1; k <= in.cptPointCount; ++k) {
    constexpr std::string_view point = " of CPT point ";
    checkMagnitude(c, in.cptDepth(k), {"the depth", point, k},
                   {"record 2", k, 1, FileUnit::auxiliary});
    checkMagnitude(c, in.cptConeResistance(k), {"the cone resistance", point, k},
                   {"record 2", k, 2, FileUnit::auxiliary});
  }
}

// Every real of the input, but the limits, within a size any pile can have.
void checkMagnitudes(const Checks& c) {
  checkPileMagnitudes(c);
  checkSoilMagnitudes(c);
  checkOptionMagnitudes(c);
}

void checkRunSettings(const Checks& c) {
  const AnalysisInput& in = c.in;
  if (in.unitSystem != kEnglish && in.unitSystem != kSI) {
    c.reject("the unit system is " + std::to_string(in.unitSystem) +
                 "; it must be 1 (English) or 2 (SI)",
             {"record 4", 0, 1});
  }
  if (!(in.lengthIncrement > 0.0)) {
    c.reject("the length increment is " + number(in.lengthIncrement) + "; it must be positive",
             {"record 7", 0, 2});
  }
  if (in.outputInterval <= 0) {
    c.reject("the output interval is " + std::to_string(in.outputInterval) +
                 "; it must be a positive number of increments",
             {"record 4", 0, 2});
  }
}

void checkPile(const Checks& c) {
  const AnalysisInput& in = c.in;
  const PileDefinition& pile = in.pile;
  if (pile.pileType < kPipePile || pile.pileType > kTaperedMonotubePile) {
    c.reject("the pile type is " + std::to_string(pile.pileType) + "; it must be 1 to 7",
             {"record 7", 0, 3});
  }
  if (pile.pileEnd != kOpenEnded && pile.pileEnd != kClosedEnded) {
    c.reject("the pile end code is " + std::to_string(pile.pileEnd) +
                 "; it must be 0 (open-ended) or 1 (closed-ended)",
             {"record 4", 0, 4});
  }
  if (!(pile.outsideDiameter > 0.0)) {
    c.reject("the outside diameter (or the perimeter of a non-circular pile) is " +
                 number(pile.outsideDiameter) + "; it must be positive",
             pile.perimeter > 0.0 ? Where{"record 5", 0, 1} : Where{"record 5", 0, 3});
  }
  if (pile.insideDiameter > 0.0 && !(pile.insideDiameter < pile.outsideDiameter)) {
    c.reject("the inside diameter " + number(pile.insideDiameter) +
                 " is not less than the outside diameter " + number(pile.outsideDiameter),
             {"record 5", 0, 4});
  }
  if (pile.enhancedEndInsideDiameter > 0.0 &&
      !(pile.enhancedEndInsideDiameter < pile.outsideDiameter)) {
    c.reject("the inside diameter of the enhanced end section " +
                 number(pile.enhancedEndInsideDiameter) +
                 " is not less than the outside diameter " + number(pile.outsideDiameter),
             {"record 6", 0, 2});
  }
  if (!(pile.elasticModulus > 0.0)) {
    c.reject(
        "the modulus of elasticity is " + number(pile.elasticModulus) + "; it must be positive",
        {"record 5", 0, 5});
  }
  const double embedded = pile.totalPileLength - pile.stickupLength;
  if (!(embedded > 0.0)) {
    c.reject("the embedded length (total length " + number(pile.totalPileLength) +
                 " less stick-up " + number(pile.stickupLength) + ") is not positive",
             {"record 5", 0, 6});
  }
  // One step per length increment down to the tip, plus the step at the ground surface.
  const double increments = std::floor(embedded / in.lengthIncrement + kRoundingAllowance);
  if (!(increments + 1.0 <= kMaxSteps)) {
    // A count too large to mean anything (or beyond double) is not shown.
    const std::string needed = increments + 1.0 < 1.0e9 ? number(increments + 1.0)
                                                        : "more than " + std::to_string(kMaxSteps);
    c.reject("the embedded length " + number(embedded) + " at a length increment of " +
                 number(in.lengthIncrement) + " needs " + needed + " penetration steps; at most " +
                 std::to_string(kMaxSteps) + " are allowed",
             {"record 7", 0, 2});
  }
  // The pile goes down into the ground: a batter of 90 degrees or more would lay it flat or
  // point it upwards.
  if (!(std::fabs(pile.batterAngle) < kRightAngle)) {
    c.reject("the batter angle is " + number(pile.batterAngle) +
                 " degrees; it must be less than 90 degrees from the vertical",
             {"record 6", 0, 3});
  }
  // The tip diameter narrows by twice the tangent of the taper per unit of length: at 90 degrees
  // or more the tangent is unbounded or changes its sign.
  if (pile.taperAngle > 0.0 && !(pile.taperAngle < kRightAngle)) {
    c.reject("the taper angle is " + number(pile.taperAngle) +
                 " degrees; it must be less than 90 degrees",
             {"record 7", 0, 4});
  }
  if (pile.sectionOption >= 2 && pile.sectionCount <= 0) {
    c.reject("the cross-section option " + std::to_string(pile.sectionOption) +
                 " asks for a table of areas along the pile, but no cross-section rows are given",
             {"record 17", 0, 2});
  }
}

void checkSoilRows(const Checks& c) {
  const AnalysisInput& in = c.in;
  if (in.soilLayerCount <= 0) c.reject("the soil profile has no rows", {"record 4", 0, 3});
  if (in.soilLayerCount % 2 != 0) {
    c.reject("the soil profile has " + std::to_string(in.soilLayerCount) +
                 " rows; each layer needs two rows, its top and its bottom",
             {"record 4", 0, 3});
  }
  for (int i = 1; i <= in.soilLayerCount; ++i) {
    const double type = in.soilProperty(i, SoilProperty::soilType);
    if (!isSoilType(type, kSand) && !isSoilType(type, kClay) && !isSoilType(type, kSilt)) {
      c.reject("the soil type of " + rowName(i) + " is " + number(type) +
                   "; it must be 1 (sand), 2 (clay) or 3 (silt)",
               {"record 10", i, 2});
    }
  }
}

// The cone methods take roots and logarithms of the stresses and the sensitivity.
void checkCptRows(const Checks& c) {
  const AnalysisInput& in = c.in;
  if (in.cptDataSwitch != 1) return;
  using P = SoilProperty;
  for (int i = 1; i <= in.soilLayerCount; ++i) {
    const double unitWeight = in.soilProperty(i, P::unitWeight);
    if (!(unitWeight > 0.0)) {
      c.reject("with CPT data, the effective unit weight of " + rowName(i) + " is " +
                   number(unitWeight) + "; it must be positive",
               soilProperty(i, P::unitWeight));
    }
    if (isSoilType(in.soilProperty(i, P::soilType), kSand)) continue;
    if (!(in.soilProperty(i, P::remoldedShearStrength) > 0.0)) {
      c.reject("with CPT data, the remolded shear strength of cohesive " + rowName(i) +
                   " must be positive (the sensitivity divides by it)",
               soilProperty(i, P::remoldedShearStrength));
    }
    if (!(in.soilProperty(i, P::shearStrength) > 0.0) && !(in.rawProperty12(i) > 0.0)) {
      c.reject("with CPT data, cohesive " + rowName(i) +
                   " needs a positive undrained shear strength or cone resistance",
               soilProperty(i, P::shearStrength));
    }
  }
}

bool anyRowGivesUserValues(const AnalysisInput& in) {
  for (int i = 1; i <= in.soilLayerCount; ++i) {
    if (in.soilProperty(i, SoilProperty::userUnitFriction) != 0.0 ||
        in.soilProperty(i, SoilProperty::userUnitBearing) != 0.0) {
      return true;
    }
  }
  return false;
}

void checkLoadTransferMethod(const Checks& c) {
  const AnalysisInput& in = c.in;
  const int method = in.loadTransferMethod;
  if (method < kFhwa || method > kUwa05) {
    c.reject(
        "the method for unit load transfers is " + std::to_string(method) + "; it must be 1 to 9",
        {"record 7", 0, 5});
  }
  if (method >= kNgi05 && in.cptDataSwitch != 1) {
    c.reject("the method for unit load transfers " + std::to_string(method) +
                 " is a cone method, which runs only with CPT data (CPT data switch 1)",
             {"record 7", 0, 5});
  }
  if (method == kUser && !anyRowGivesUserValues(in)) {
    c.reject(
        "the method for unit load transfers is 5 (specified by the user), but no soil row "
        "gives a unit skin friction or unit end bearing of the user",
        {"record 7", 0, 5});
  }
}

}  // namespace

void validateInput(const AnalysisInput& in, const InputPlaces* places) {
  const Checks c{in, places};
  checkMagnitudes(c);
  checkRunSettings(c);
  checkSoilRows(c);
  checkPile(c);
  checkCptRows(c);
  checkLoadTransferMethod(c);
}

}  // namespace quarn
