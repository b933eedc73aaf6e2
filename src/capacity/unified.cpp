// The Unified CPT method of a driven pile: shaft friction and base resistance from the cone
// resistance, in sand and in clay.
//
// Sand shaft: tau_f = (ft/fc) (sigma'rc + d sigma'rd) tan 29 deg, with the radial stress at
// installation sigma'rc = (qc / 44) Are^0.3 [max(1, h / D)]^-0.4 and the dilation term
// d sigma'rd = (qc / 10) (qc / sigma'v0)^-0.33 (dCPT / D), dCPT = 35.7 mm (0 where sigma'v0 is not
// above 0). The effective area ratio Are = 1 - PLR (Di / D)^2 with the plug length ratio
// PLR = tanh[0.3 (Di / dCPT)^0.5] (1 for a closed-ended pile); ft/fc = 1 in compression, 0.75 in
// tension. Sand base: qb0.1 = (0.12 + 0.38 Are) qp.
// Clay shaft: tau_f = 0.07 Fst qt [max(1, h / D*)]^-0.25, D* = (D^2 - Di^2)^0.5 open-ended, D
// closed-ended; qt where the CPT points carry it, qc otherwise; Fst the row's factor (1 unless
// given); ft/fc = 1. Clay base: qb0.1 = [0.2 + 0.6 (D* / D)^2] qp.
// Silt takes the smaller of the sand and the clay value. D is the outside and Di the inside
// diameter of the enhanced end, h the distance above the pile tip, qp the cone resistance of the
// CPT points averaged over 1.5 D above and below the tip.
//
// Sources: Lehane, Liu, Bittar, Nadim, Lacasse, Jardine et al. (2020), "A new CPT-based axial
// pile capacity design method for driven piles in sand"; Lehane, Liu, Bittar, Nadim, Lacasse,
// Jardine et al. (2022), "CPT-based axial capacity design method for driven piles in clay",
// J. Geotech. Geoenviron. Eng. 148(9). Adopted in ISO 19901-4:2025.
// Units: English ft, in, kip/ft2 (ksf), kip; SI m, mm, kPa, kN.
//
// Conventions: h and sigma'v0 are taken at both ends of every segment, the cone resistance at the
// segment top (as the other cone methods), and the unit friction integrated by the shaft step
// stage; no maximum unit friction of the input applies, a maximum unit bearing of the tip's
// segment does. The base is qb0.1 pi D^2 / 4 with no plug resolution (Are accounts for the plug):
// the capacity driver does not run for this method; in tension the tip is the pile's self weight.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "capacity/capacity.hpp"
#include "capacity/cone_common.hpp"
#include "capacity/segment_search.hpp"
#include "model/interpolation.hpp"
#include "model/units.hpp"

namespace quarn {

namespace {

constexpr double kConeDiameterMm = 35.7;                        // dCPT
constexpr double kTanSandInterfaceAngle = 0.55430905145276899;  // tan 29 deg

// The pile's diameters and the ratios both rules use, the same for every segment.
struct UnifiedPile {
  double diameter = 0;           // D, in / mm
  double coneDiameter = 0;       // dCPT, in / mm
  double areaRatio = 1;          // Are
  double wallDiameterRatio = 1;  // D* / D
  double toDiameterUnit = 1;     // ft to in, m to mm
};

UnifiedPile unifiedPile(const AnalysisInput& input) {
  UnifiedPile p;
  const bool english = isEnglish(input);
  p.diameter = input.pile.outsideDiameter;
  p.coneDiameter = english ? kConeDiameterMm / 25.4 : kConeDiameterMm;
  p.toDiameterUnit = english ? 12.0 : 1000.0;
  const double inside = input.pile.enhancedEndInsideDiameter;
  const bool closed = input.pile.pileEnd == kClosedEnded || !(inside > 0.0);
  if (!closed && p.diameter > 0) {
    const double ratio = inside / p.diameter;
    const double plugLengthRatio = std::tanh(0.3 * std::sqrt(inside / p.coneDiameter));
    p.areaRatio = 1.0 - plugLengthRatio * ratio * ratio;
    p.wallDiameterRatio = std::sqrt(std::max(0.0, 1.0 - ratio * ratio));
  }
  return p;
}

// The CPT profile of the corrected cone resistance at a depth, in the unit it was read in.
double correctedResistanceFromProfile(const AnalysisInput& input, double depth) {
  const auto depths = input.cptDepth.view(1, input.cptPointCount);
  const auto values = input.cptCorrectedConeResistance.view(1, input.cptPointCount);
  return input.cptDepthsAscending ? interpolateClampedAscending(depths, values, depth)
                                  : interpolateClamped(depths, values, depth);
}

// qt of segment k for the clay shaft rule (ksf / kPa): the segment's own cone resistance when
// given, else the qt profile of the CPT points when they carry it, else the cone resistance.
double correctedResistanceForShaft(const AnalysisInput& input, const SegmentGrid& grid, int k) {
  const bool ownValue = grid.segmentProperty(k, SoilProperty::coneResistance) >= 1.0E-5;
  if (ownValue || input.cptPointCount <= 0 || !input.cptCorrectedGiven) {
    return coneResistanceForShaft(input, grid, k);
  }
  const double toWorkingUnit = isEnglish(input) ? 1000.0 : 1.0;
  return correctedResistanceFromProfile(input, pileLengthToSegmentTop(input, k)) / toWorkingUnit;
}

// Fst of the soil layer that holds the middle of segment k (1 where not given).
double clayShaftFactor(const AnalysisInput& input, const SegmentGrid& grid, int k) {
  const double middle = (grid.segmentTop(k) + grid.segmentBottom(k)) / 2;
  int row = 1;
  for (int top = 1; top + 1 <= input.soilLayerCount; top += 2) {
    if (input.soilDepth(top) <= middle) row = top;
  }
  const double fst = input.unifiedFst(row);
  return fst > 0.0 ? fst : 1.0;
}

double sandShaftFriction(const UnifiedPile& p, double qc, double heightRatio, double stress,
                         bool tension) {
  const double radialStress =
      qc / 44.0 * std::pow(p.areaRatio, 0.3) * std::pow(std::max(1.0, heightRatio), -0.4);
  double dilation = 0.0;
  if (stress > 0.0 && qc > 0.0) {
    dilation = qc / 10.0 * std::pow(qc / stress, -0.33) * (p.coneDiameter / p.diameter);
  }
  const double loadFactor = tension ? 0.75 : 1.0;
  return loadFactor * (radialStress + dilation) * kTanSandInterfaceAngle;
}

double clayShaftFriction(const UnifiedPile& p, double qt, double fst, double heightRatio) {
  // h / D* = (h / D) / (D* / D).
  const double ratio = heightRatio / p.wallDiameterRatio;
  return 0.07 * fst * qt * std::pow(std::max(1.0, ratio), -0.25);
}

// The unit shaft friction at both ends of every segment.
void shaftFriction(const AnalysisInput& input, const SegmentGrid& grid,
                   const SegmentStresses& stresses, const UnifiedPile& p, MethodSteps& out) {
  const bool tension = input.loadingType == kLoadTension;
  for (int k = 1; k <= grid.segmentCount; ++k) {
    const double type = grid.segmentProperty(k, SoilProperty::soilType);
    const bool sand = isSoilType(type, kSand);
    const bool silt = isSoilType(type, kSilt);
    const double qc = coneResistanceForShaft(input, grid, k);
    const double qt = sand ? 0.0 : correctedResistanceForShaft(input, grid, k);
    const double fst = sand ? 1.0 : clayShaftFactor(input, grid, k);
    for (int e = 1; e <= 2; ++e) {
      const double h = distanceAboveFinalTip(input, k) - (e - 1) * input.lengthIncrement;
      const double heightRatio = h * p.toDiameterUnit / p.diameter;
      const double sandValue =
          sandShaftFriction(p, qc, heightRatio, stresses.verticalStress(e, k), tension);
      const double clayValue = clayShaftFriction(p, qt, fst, heightRatio);
      double f = clayValue;
      if (sand) f = sandValue;
      if (silt) f = std::min(sandValue, clayValue);
      out.unitFrictionAtEnds(e, k) = f;
      out.plugFriction(e, k) = f;
    }
  }
}

// The cone resistance of the CPT points averaged over [top, bottom] (ksf / kPa): the profile
// between the points is linear, beyond the first and last point it holds their values.
double averageProfile(const AnalysisInput& input, double top, double bottom) {
  const double toWorkingUnit = isEnglish(input) ? 1000.0 : 1.0;
  if (!(bottom > top)) return coneResistanceFromProfile(input, top) / toWorkingUnit;
  double integral = 0.0;
  double from = top;
  double valueFrom = coneResistanceFromProfile(input, top);
  const auto step = [&](double to) {
    const double valueTo = coneResistanceFromProfile(input, to);
    integral += (valueFrom + valueTo) / 2.0 * (to - from);
    from = to;
    valueFrom = valueTo;
  };
  // The points inside the window, in depth order: found by bisection when the depths ascend.
  const auto depths = input.cptDepth.view(1, input.cptPointCount);
  if (input.cptDepthsAscending) {
    for (auto z = std::upper_bound(depths.begin(), depths.end(), top);
         z != depths.end() && *z < bottom; ++z) {
      step(*z);
    }
  } else {
    std::vector<double> inside;
    for (const double z : depths) {
      if (z > top && z < bottom) inside.push_back(z);
    }
    std::sort(inside.begin(), inside.end());
    for (const double z : inside) step(z);
  }
  step(bottom);
  return integral / (bottom - top) / toWorkingUnit;
}

// qb0.1 over the cone resistance of the tip's soil.
double baseFactor(const UnifiedPile& p, double soilType) {
  const double sand = 0.12 + 0.38 * p.areaRatio;
  const double clay = 0.2 + 0.6 * p.wallDiameterRatio * p.wallDiameterRatio;
  if (isSoilType(soilType, kSand)) return sand;
  if (isSoilType(soilType, kSilt)) return std::min(sand, clay);
  return clay;
}

// The tip of every penetration step: qb0.1 pi D^2 / 4, or in tension the self weight.
void baseResistance(const AnalysisInput& input, const SegmentGrid& grid, const UnifiedPile& p,
                    MethodSteps& out) {
  const bool tension = input.loadingType == kLoadTension;
  const double diameter = p.diameter / p.toDiameterUnit;  // ft / m
  const double area = std::numbers::pi / 4.0 * diameter * diameter;
  const double waterTable = selfWeightWaterTable(input);
  for (int i = 1; i <= grid.stepCount; ++i) {
    const double z = (i - 1) * grid.verticalIncrement;
    const int k = segmentOrLast(grid, i);
    double tip;
    if (tension) {
      tip = pileSelfWeight(input, waterTable, z);
    } else {
      const double qp =
          input.cptPointCount > 0
              ? averageProfile(input, std::max(0.0, z - 1.5 * diameter), z + 1.5 * diameter)
              : coneResistanceAt(input, grid, i);
      double qb = baseFactor(p, grid.segmentProperty(k, SoilProperty::soilType)) * qp;
      const double qmax = grid.segmentProperty(k, SoilProperty::maxUnitBearing);
      if (qmax > 0.001 && qmax != kNoLimit) qb = std::min(qb, qmax);
      tip = qb * area;
    }
    out.tip(i) = tip;
    out.plugState(i) = kPlugged;
    out.plugLength(i) = 0.0;
  }
}

}  // namespace

void computeUnified(const AnalysisInput& input, const SegmentGrid& grid,
                    const SegmentStresses& stresses, StepArrays& scratch, MethodSteps& out) {
  const UnifiedPile p = unifiedPile(input);
  shaftFriction(input, grid, stresses, p, out);
  computeConeStepValues(input, grid, scratch, out);
  baseResistance(input, grid, p, out);
}

}  // namespace quarn
