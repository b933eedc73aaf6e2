// The parts the cone-based shaft methods share: cone resistance for the shaft rules, the
// cone-method clay rule (interface friction angle from the plasticity index, the equivalent
// radius, sensitivity and yield stress ratio) and the per-step stage.
#include "capacity/cone_common.hpp"

#include <algorithm>
#include <cmath>

#include "capacity/capacity.hpp"
#include "capacity/segment_search.hpp"
#include "engine/interpolation.hpp"
#include "textio/field_layout.hpp"

namespace quarn {

namespace {

// Interface friction angle (degrees) of clay against the pile from the plasticity index (%).
constexpr double kPlasticityIndex[] = {0,  5,  10, 15, 20, 25, 30, 35, 40,
                                       45, 50, 55, 60, 65, 70, 75, 80};
constexpr double kClayInterfaceFrictionAngle[] = {34,   32, 29,   27,   24.5, 22.5, 20,  18.5, 17,
                                                  15.2, 14.7, 13, 12.3, 11.5, 10,   9.2, 8.5};

bool isEnglish(const AnalysisState& s) { return s.unitSystem == kEnglish; }

}  // namespace

double coneAtmosphericPressure(const AnalysisState& s) {
  return isEnglish(s) ? kConeAtmosphericPressureEnglish : kConeAtmosphericPressureSI;
}

bool isSandSegment(const AnalysisState& s, int k) { return s.segmentProperty(k, 1) == 1.0; }

double pileLengthToSegmentTop(const AnalysisState& s, int k) {
  return (k - 1) * s.lengthIncrement;
}

double distanceAboveFinalTip(const AnalysisState& s, int k) {
  return s.pile.pileLength - pileLengthToSegmentTop(s, k);
}

double coneResistanceForShaft(const AnalysisState& s, int k) {
  // Cone resistances are given in psf in the English system.
  const double toWorkingUnit = isEnglish(s) ? 1000.0 : 1.0;
  const double segmentValue = s.segmentProperty(k, 12);
  if (segmentValue >= 1.0E-5) return segmentValue / toWorkingUnit;
  if (s.cptPointCount > 0) {
    return coneResistanceFromProfile(s, pileLengthToSegmentTop(s, k)) / toWorkingUnit;
  }
  const double blowCount = s.segmentProperty(k, 10);
  return 2.8 * coneAtmosphericPressure(s) * blowCount;
}

void coneMethodClayFriction(AnalysisState& s, int k, int method) {
  static const FieldLayout kNoPlasticIndexLine =
      FieldLayout::parse(R"(1X, "ERROR - NO DATA FOUND FOR PLASTIC INDEX.")");

  const double sigmaTop = s.verticalStress(1, k);
  const double sigmaBottom = std::max(1.0E-10, s.verticalStress(2, k));
  s.verticalStress(2, k) = sigmaBottom;

  const double plasticityIndex = s.segmentProperty(k, 11);
  if (plasticityIndex < 0) writeLine(s.report, kNoPlasticIndexLine);
  const double delta =
      interpolateClamped(kPlasticityIndex, kClayInterfaceFrictionAngle, plasticityIndex);

  // Distance above the tip over the equivalent radius of the pile wall, at least 8.
  const double outside = s.pile.outsideDiameter;
  const double inside = s.pile.enhancedEndInsideDiameter;
  const double equivalentRadius = std::sqrt((outside * outside - inside * inside) / 4);
  const double toDiameterUnit = isEnglish(s) ? 12.0 : 1000.0;
  const double heightRatio =
      std::max(distanceAboveFinalTip(s, k) * toDiameterUnit / equivalentRadius, 8.0);

  const double sensitivity = s.segmentProperty(k, 8) / s.segmentProperty(k, 9);
  const double yieldStressRatio = s.segmentProperty(k, 10);
  const double kc = (2 - 0.625 * std::log10(sensitivity)) * std::pow(yieldStressRatio, 0.42) *
                    std::pow(heightRatio, -0.2);
  const double tanDelta = std::tan(delta / kDegreesPerRadian);

  const double sigma[] = {sigmaTop, sigmaBottom};
  for (int e = 1; e <= 2; ++e) {
    const double f = 0.8 * sigma[e - 1] * kc * tanDelta;
    s.methodUnitFriction(e, k) = f;
    s.unitSideFriction(e, k, method) = f;
  }
}

void interpolateUnitFrictionAtSteps(AnalysisState& s) {
  constexpr double eps = 1.0E-6;
  const double dz = s.verticalIncrement;
  s.stepDepth(1) = 0;
  const SegmentDepths depths(s);
  SegmentDepths::Cursor cursor(depths);
  for (int i = 1; i <= s.stepCount; ++i) {
    const double z = (i - 1) * dz;
    double f = 0;
    if (z - s.pile.zeroFrictionLength > -eps) {
      const SegmentAt at = cursor.holding(z);
      f = valueInSegment(s.methodUnitFriction(1, at.k), s.methodUnitFriction(2, at.k), at);
    }
    s.unitFrictionAtStep(i) = f;
    s.stepDepth(i + 1) = i * dz;
  }
}

void accumulateSkinFriction(AnalysisState& s, int settlementColumn) {
  s.skinFrictionAtStep(1) = 0;
  s.factoredSkinFrictionAtStep(1) = 0;
  for (int i = 2; i <= s.stepCount; ++i) {
    s.skinFrictionAtStep(i) = s.skinFrictionAtStep(i - 1) + s.skinFrictionIncrement(i);
    s.factoredSkinFrictionAtStep(i) =
        s.factoredSkinFrictionAtStep(i - 1) +
        s.skinFrictionIncrement(i) * s.segmentProperty(segmentOrLast(s, i), 15);
  }
  for (int i = 2; i <= s.stepCount; ++i) {
    if (s.reducedResistanceSwitch == 0) {
      s.settlementSkinFriction(i, settlementColumn) = s.skinFrictionAtStep(i);
    } else if (s.reducedResistanceSwitch == 1) {
      s.settlementSkinFriction(i, settlementColumn) = s.factoredSkinFrictionAtStep(i);
    }
  }
  // The tables show the LRFD-factored skin friction.
  for (int i = 2; i <= s.stepCount; ++i) s.skinFrictionAtStep(i) = s.factoredSkinFrictionAtStep(i);
}

void computeConeStepValues(AnalysisState& s, int settlementColumn) {
  const double dL = s.lengthIncrement;
  const double perimeter = 3.14159 * s.pile.outsideDiameter / (isEnglish(s) ? 12.0 : 1000.0);

  // No friction limit and no tension reduction: the unit side friction is the unit friction.
  interpolateUnitFrictionAtSteps(s);
  for (int i = 1; i <= s.stepCount; ++i) s.unitSideFrictionAtStep(i) = s.unitFrictionAtStep(i);

  s.skinFrictionIncrement(1) = 0;
  for (int i = 2; i <= s.stepCount; ++i) {
    s.skinFrictionIncrement(i) =
        (s.unitFrictionAtStep(i - 1) + s.unitFrictionAtStep(i)) * (dL / 2) * perimeter;
  }
  accumulateSkinFriction(s, settlementColumn);
}

}  // namespace quarn
