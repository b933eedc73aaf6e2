// The parts the cone-based shaft methods share: cone resistance for the shaft rules, the
// cone-method clay rule (interface friction angle from the plasticity index, the equivalent
// radius, sensitivity and yield stress ratio) and the per-step stage.
//
// The clay rule is the ICP clay shaft rule: Jardine, Chow, Overy and Standing (2005), "ICP
// Design Methods for Driven Piles in Sands and Clays", Thomas Telford, London.
#include "capacity/cone_common.hpp"

#include <algorithm>
#include <cmath>

#include "capacity/capacity.hpp"
#include "capacity/segment_search.hpp"
#include "capacity/shaft_steps.hpp"
#include "model/interpolation.hpp"
#include "textio/field_layout.hpp"

namespace quarn {

namespace {

// Interface friction angle (degrees) of clay against the pile from the plasticity index (%).
constexpr double kPlasticityIndex[] = {0,  5,  10, 15, 20, 25, 30, 35, 40,
                                       45, 50, 55, 60, 65, 70, 75, 80};
constexpr double kClayInterfaceFrictionAngle[] = {34,   32,   29, 27,   24.5, 22.5, 20,  18.5, 17,
                                                  15.2, 14.7, 13, 12.3, 11.5, 10,   9.2, 8.5};

}  // namespace

double coneAtmosphericPressure(const AnalysisInput& input) {
  return isEnglish(input) ? kConeAtmosphericPressureEnglish : kConeAtmosphericPressureSI;
}

bool isSandSegment(const SegmentGrid& grid, int k) {
  return grid.segmentProperty(k, SoilProperty::soilType) == 1.0;
}

double pileLengthToSegmentTop(const AnalysisInput& input, int k) {
  return (k - 1) * input.lengthIncrement;
}

double distanceAboveFinalTip(const AnalysisInput& input, int k) {
  return input.pile.pileLength - pileLengthToSegmentTop(input, k);
}

double coneResistanceForShaft(const AnalysisInput& input, const SegmentGrid& grid, int k) {
  // Cone resistances are given in psf in the English system.
  const double toWorkingUnit = isEnglish(input) ? 1000.0 : 1.0;
  const double segmentValue = grid.segmentProperty(k, SoilProperty::coneResistance);
  if (segmentValue >= 1.0E-5) return segmentValue / toWorkingUnit;
  if (input.cptPointCount > 0) {
    return coneResistanceFromProfile(input, pileLengthToSegmentTop(input, k)) / toWorkingUnit;
  }
  const double blowCount = grid.segmentProperty(k, SoilProperty::blowCount);
  return 2.8 * coneAtmosphericPressure(input) * blowCount;
}

void coneMethodClayFriction(const AnalysisInput& input, const SegmentGrid& grid,
                            SegmentStresses& stresses, MethodSteps& out, OutputFile& report,
                            int k) {
  static const FieldLayout kNoPlasticIndexLine =
      FieldLayout::parse(R"(1X, "ERROR - NO DATA FOUND FOR PLASTIC INDEX.")");

  const double sigmaTop = stresses.verticalStress(1, k);
  const double sigmaBottom = floorBottomStress(stresses, k);

  const double plasticityIndex = grid.segmentProperty(k, SoilProperty::plasticityIndex);
  if (plasticityIndex < 0) writeLine(report, kNoPlasticIndexLine);
  const double delta =
      interpolateClamped(kPlasticityIndex, kClayInterfaceFrictionAngle, plasticityIndex);

  // Distance above the tip over the equivalent radius of the pile wall, at least 8.
  const double outside = input.pile.outsideDiameter;
  const double inside = input.pile.enhancedEndInsideDiameter;
  const double equivalentRadius = std::sqrt((outside * outside - inside * inside) / 4);
  const double toDiameterUnit = isEnglish(input) ? 12.0 : 1000.0;
  const double heightRatio =
      std::max(distanceAboveFinalTip(input, k) * toDiameterUnit / equivalentRadius, 8.0);

  const double sensitivity = grid.segmentProperty(k, SoilProperty::shearStrength) /
                             grid.segmentProperty(k, SoilProperty::remoldedShearStrength);
  const double yieldStressRatio = grid.segmentProperty(k, SoilProperty::blowCount);
  const double kc = (2 - 0.625 * std::log10(sensitivity)) * std::pow(yieldStressRatio, 0.42) *
                    std::pow(heightRatio, -0.2);
  const double tanDelta = std::tan(delta / kDegreesPerRadianAsWritten);

  const double sigma[] = {sigmaTop, sigmaBottom};
  for (int e = 1; e <= 2; ++e) {
    const double f = 0.8 * sigma[e - 1] * kc * tanDelta;
    out.unitFrictionAtEnds(e, k) = f;
    out.plugFriction(e, k) = f;
  }
}

void computeConeStepValues(const AnalysisInput& input, const SegmentGrid& grid, StepArrays& scratch,
                           MethodSteps& out) {
  // No friction limit and no tension reduction: the unit side friction is the unit friction.
  computeShaftSteps(input, grid, out.unitFrictionAtEnds, {.perimeterScaledLast = true}, scratch,
                    out);
}

}  // namespace quarn
