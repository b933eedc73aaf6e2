// The capacity driver: for one method, the unit end bearing, the resistance of
// the pile annulus, the friction of the soil plug inside an open-ended pile, the plugged tip
// averaged over 1.5 diameters above and below the tip, the plug decision and plug length at every
// penetration step, and in tension the pile's self weight in place of the end bearing.
#include <algorithm>
#include <array>
#include <cmath>

#include "capacity/api_rules.hpp"
#include "capacity/capacity.hpp"
#include "capacity/charts.hpp"
#include "capacity/methods.hpp"
#include "capacity/segment_search.hpp"

namespace quarn {

namespace {

constexpr double kEps = 1.0E-6;

// Outside diameter in the length unit (ft or m).
double diameterLength(const AnalysisInput& input) {
  return isEnglish(input) ? input.pile.outsideDiameter / 12.0 : input.pile.outsideDiameter / 1000.0;
}

// Square inches or square millimetres to the area unit of the forces (ft2 or m2).
double areaScale(const AnalysisInput& input) { return isEnglish(input) ? 144.0 : 1000000.0; }

double stepDepthOf(const SegmentGrid& grid, int i) { return (i - 1) * grid.verticalIncrement; }

void setSegmentLengths(SegmentGrid& grid) {
  for (int k = 1; k <= grid.segmentCount; ++k) {
    grid.segmentLength(k) = grid.segmentBottom(k) - grid.segmentTop(k);
  }
}

// Value of a segment-end array at a position found in a segment, linear inside it.
double endArrayIn(const Table2<double, 2, kMaxSegments>& values, const SegmentAt& at) {
  return valueInSegment(values(1, at.k), values(2, at.k), at);
}

// Value of a segment-end array at depth z, linear inside the segment that holds z.
double endArrayAt(SegmentDepths::Cursor& depths, const Table2<double, 2, kMaxSegments>& values,
                  double z) {
  return endArrayIn(values, depths.holding(z));
}

// Integral from the ground surface to depth z of a quantity linear inside each segment, given
// by its values at the two ends of each segment. Below the last segment its line is extended.
template <class EndValues>
double integralToDepth(const SegmentGrid& grid, double z, EndValues endValues) {
  const int n = std::max(1, grid.segmentCount);
  double integral = 0.0;
  double above = 0.0;  // accumulated length down to the top of segment k
  for (int k = 1;; ++k) {
    const double length = grid.segmentLength(k);
    const auto [top, bottom] = endValues(k);
    if (z - (above + length) <= kEps || k >= n) {
      const double d = z - above;
      const double atDepth = length > 0.0 ? top + (bottom - top) * d / length : top;
      return integral + (top + atDepth) / 2.0 * d;
    }
    integral += (top + bottom) / 2.0 * length;
    above += length;
  }
}

// The same integral for many depths: the whole segments above each segment are summed once, in
// the order integralToDepth sums them, so that every value is the same to the last bit.
template <class Ends>
class DepthIntegral {
 public:
  DepthIntegral(const SegmentGrid& grid, const SegmentDepths& depths, Ends endValues)
      : grid_(grid), depths_(depths), endValues_(endValues) {
    if (!depths.ordered()) return;
    double integral = 0.0;
    for (int k = 1; k <= depths.count(); ++k) {
      integralAbove_[static_cast<std::size_t>(k)] = integral;
      const auto [top, bottom] = endValues(k);
      integral += (top + bottom) / 2.0 * grid.segmentLength(k);
    }
  }

  // The integral to depth z, found through a cursor over the same segment depths.
  double to(SegmentDepths::Cursor& cursor, double z) const {
    if (!depths_.ordered()) return integralToDepth(grid_, z, endValues_);
    return inSegment(cursor.segment(z), z);
  }

  // The integral to depth z, which segment k holds (cursor.segment(z)): integrals over the same
  // segment depths share one search. Only when the depths are ordered().
  double inSegment(int k, double z) const {
    const double length = grid_.segmentLength(k);
    const auto [top, bottom] = endValues_(k);
    const double d = z - depths_.accumulatedLength(k - 1);
    const double atDepth = length > 0.0 ? top + (bottom - top) * d / length : top;
    return integralAbove_[static_cast<std::size_t>(k)] + (top + atDepth) / 2.0 * d;
  }

 private:
  const SegmentGrid& grid_;
  const SegmentDepths& depths_;
  Ends endValues_;
  std::array<double, kMaxSegments + 1> integralAbove_{};
};

struct EndValues {
  double top = 0;
  double bottom = 0;
};

// ---- D. Annulus bearing ----------------------------------------------------------------------

void computeAnnulusBearing(const AnalysisInput& input, const SegmentGrid& grid, Method method,
                           DriverArrays& driver) {
  const double d = input.pile.outsideDiameter;
  const double di = input.pile.enhancedEndInsideDiameter;
  // The cone methods take the cone resistance of the segment whose top lies at that end. The
  // bottom of segment k is the top of segment k + 1: each is looked up once.
  const bool coneAtEnds = methodInfo(method).coneBased && di > 0.0001;
  double coneAtTop = 0.0;
  for (int k = 1; k <= grid.segmentCount; ++k) {
    double coneAtBottom = 0.0;
    if (coneAtEnds) {
      if (k == 1) coneAtTop = coneResistanceAt(input, grid, 1);
      coneAtBottom = coneResistanceAt(input, grid, k + 1);
    }
    for (int e = 1; e <= 2; ++e) {
      double q = driver.unitEndBearing(e, k);
      if (coneAtEnds) q = e == 1 ? coneAtTop : coneAtBottom;
      driver.annulusBearing(e, k) =
          input.pile.tipArea > 0.0001
              ? q * input.pile.tipArea
              : q * kQuarterPiAsWritten * (d * d - di * di) / areaScale(input);
    }
    coneAtTop = coneAtBottom;
  }
}

// ---- E. Friction of the soil plug ------------------------------------------------------------

bool usesApiPlugFriction(int method) { return methodInfo(method).apiPlugFriction; }

// Unit friction inside the pile at both ends of segment k.
// The stresses are written: a cohesive segment's bottom stress is floored (floorBottomStress).
EndValues plugUnitFriction(const AnalysisInput& input, const SegmentGrid& grid,
                           SegmentStresses& stresses, const MethodSteps& own, Method m, int k) {
  const bool sand = grid.segmentProperty(k, SoilProperty::soilType) == 1.0;
  if (!usesApiPlugFriction(m)) {
    if (!sand) return {own.plugFriction(1, k), own.plugFriction(1, k)};
    return {own.plugFriction(1, k), own.plugFriction(2, k)};
  }
  if (!sand) {
    const double alpha = apiClayAlpha(grid.segmentProperty(k, SoilProperty::shearStrength),
                                      floorBottomStress(stresses, k));
    const double f = alpha * grid.segmentProperty(k, SoilProperty::remoldedShearStrength);
    return {f, f};
  }
  const double phi = grid.segmentProperty(k, SoilProperty::frictionAngle);
  const double fmax = grid.segmentProperty(k, SoilProperty::maxUnitFriction);
  const double factor =
      apiSandFrictionFactor(grid.segmentProperty(k, SoilProperty::earthPressureCoefficient), phi);
  EndValues f{std::min(fmax, factor * stresses.verticalStress(1, k)),
              std::min(fmax, factor * stresses.verticalStress(2, k))};
  if (m == kApi) {
    const double scale = isEnglish(input) ? 1.0 : 47.8;
    const double limit = apiFrictionLimitFromDelta(phi - 5.0) * scale;
    f.top = std::min(f.top, limit);
    f.bottom = std::min(f.bottom, limit);
  }
  return f;
}

void computeInternalFriction(const AnalysisInput& input, const SegmentGrid& grid,
                             SegmentStresses& stresses, const MethodSteps& own, Method method,
                             DriverArrays& driver) {
  const double di = input.pile.enhancedEndInsideDiameter;
  const double scale = isEnglish(input) ? 12.0 : 1000.0;
  driver.internalFriction(1, 1) = 0.0;
  for (int k = 1; k <= grid.segmentCount; ++k) {
    const EndValues f = plugUnitFriction(input, grid, stresses, own, method, k);
    const double length = grid.segmentBottom(k) - grid.segmentTop(k);
    driver.internalFriction(2, k) = driver.internalFriction(1, k) +
                                    kPiAsWritten * di * length * (f.top + f.bottom) / 2.0 / scale;
    if (k < grid.segmentCount) driver.internalFriction(1, k + 1) = driver.internalFriction(2, k);
  }
  // An unplugged pile is given no plug friction.
  if (input.plugCondition == kPlugImposedUnplugged) {
    for (int k = 1; k <= grid.segmentCount; ++k) {
      driver.internalFriction(1, k) = 0.0;
      driver.internalFriction(2, k) = 0.0;
    }
  }
}

// ---- F. Values at the penetration steps ------------------------------------------------------

void computeStepValues(const AnalysisInput& input, const SegmentGrid& grid, DriverArrays& driver,
                       int steps) {
  const double le = input.pile.enhancedEndLength;
  const SegmentDepths depths(grid);
  SegmentDepths::Cursor atTip(depths), atWindowTop(depths);
  double previous = 0.0;
  for (int i = 1; i <= steps; ++i) {
    const double z = stepDepthOf(grid, i);
    const SegmentAt tip = atTip.holding(z);  // serves both arrays at the tip
    driver.annulusBearingAtStep(i) = endArrayIn(driver.annulusBearing, tip);
    double window = endArrayIn(driver.internalFriction, tip);
    if (z - le > kEps) window -= endArrayAt(atWindowTop, driver.internalFriction, z - le);
    driver.plugFrictionInWindow(i) = window;
    driver.plugFrictionIncrement(i) = i == 1 ? window : window - previous;
    previous = window;
    driver.mobilisedPlugFriction(i) = 0.0;
    driver.plugLength(i) = 0.0;
  }
}

// ---- G. Plugged tip, averaged over the window around the tip ----------------------------------

void computePluggedTip(const AnalysisInput& input, const SegmentGrid& grid, Method method,
                       DriverArrays& driver, int steps) {
  const double dl = diameterLength(input);
  double tipDiameter = dl;
  if (input.pile.taperAngle > 0.0) {
    tipDiameter = dl - 2.0 * (input.pile.pileLength + input.pile.stickupLength) *
                           std::tan(kRadiansPerDegreeAsWritten * input.pile.taperAngle);
  }
  const double area = input.pile.tipArea > 0.0001 ? input.pile.tipArea
                                                  : kQuarterPiAsWritten * tipDiameter * tipDiameter;
  for (int k = 1; k <= grid.segmentCount; ++k) {
    for (int e = 1; e <= 2; ++e) {
      double force = driver.unitEndBearing(e, k) * area;
      if (method == kIcp05) force = std::max(force, driver.annulusBearing(e, k));
      driver.pluggedBearing(e, k) = force;
    }
    driver.pluggedBearingLimit(k) = grid.segmentProperty(k, SoilProperty::maxUnitBearing) * area;
  }
  const auto bearing = [&driver](int k) {
    return EndValues{driver.pluggedBearing(1, k), driver.pluggedBearing(2, k)};
  };
  const auto limit = [&driver](int k) {
    return EndValues{driver.pluggedBearingLimit(k), driver.pluggedBearingLimit(k)};
  };
  const SegmentDepths depths(grid);
  const DepthIntegral bearingIntegral(grid, depths, bearing);
  const DepthIntegral limitIntegral(grid, depths, limit);
  // Both integrals to one depth, through one segment search.
  struct WindowIntegrals {
    double bearing = 0, limit = 0;
  };
  const auto integralsTo = [&](SegmentDepths::Cursor& cursor, double z) {
    if (!depths.ordered()) {
      return WindowIntegrals{bearingIntegral.to(cursor, z), limitIntegral.to(cursor, z)};
    }
    const int k = cursor.segment(z);
    return WindowIntegrals{bearingIntegral.inSegment(k, z), limitIntegral.inSegment(k, z)};
  };
  SegmentDepths::Cursor atBottom(depths), atTop(depths);
  for (int i = 1; i <= steps; ++i) {
    const double z = stepDepthOf(grid, i);
    const double windowTop = z - 1.5 * dl;
    const double windowBottom = z + 1.5 * dl;
    const WindowIntegrals below = integralsTo(atBottom, windowBottom);
    double q = below.bearing;
    double qLimit = below.limit;
    if (!(windowTop < 0.0001)) {
      const WindowIntegrals above = integralsTo(atTop, windowTop);
      q -= above.bearing;
      qLimit -= above.limit;
    }
    q /= 3.0 * dl;
    qLimit /= 3.0 * dl;
    driver.pluggedTipResistance(i) = q - qLimit > kEps ? qLimit : q;
  }
}

// ---- H. Self weight in tension ---------------------------------------------------------------

bool treatedAsClosedEnded(const AnalysisInput& input) {
  return input.pile.insideDiameter < 1.0E-10 || input.pile.pileEnd == kClosedEnded;
}

}  // namespace

double selfWeightWaterTable(const AnalysisInput& input) {
  return input.waterTableDepth < 1.0 ? 0.1 : input.waterTableDepth;
}

double pileSelfWeight(const AnalysisInput& input, double waterTable, double tipDepth) {
  const bool english = isEnglish(input);
  const PileDefinition& p = input.pile;
  const double areaScale = english ? 144.0 : 1000000.0;
  double unitWeight = english ? 0.49 : 76.9726;
  if (p.pileType == kTimberPile) unitWeight = english ? 0.05 : 7.854;
  if (p.pileType == kPrecastConcretePile) unitWeight = english ? 0.15 : 23.563;
  const double water = english ? 0.0624 : 9.8;
  const double d = p.outsideDiameter;
  double section = kQuarterPiAsWritten * (d * d - p.insideDiameter * p.insideDiameter) / areaScale;
  if (p.crossSectionArea > 1.0E-6)
    section = english ? p.crossSectionArea / 144.0 : p.crossSectionArea;
  const double fullSection = kQuarterPiAsWritten * d * d / areaScale;
  const double w = waterTable;

  double weight;
  if (tipDepth > w) {
    weight = unitWeight * section * w + (unitWeight - water) * section * (tipDepth - w);
  } else {
    weight = unitWeight * section * tipDepth;
  }
  // A closed-ended pipe or tapered pile displaces water with its full section.
  const bool displacesFullSection =
      treatedAsClosedEnded(input) &&
      ((p.pileType == kPipePile && p.pileEnd == kClosedEnded) || p.pileType == kStepTaperPile ||
       p.pileType == kUniformTaperPile || p.pileType == kTaperedMonotubePile);
  if (displacesFullSection && p.crossSectionArea > 1.0E-5 && tipDepth > w) {
    weight = unitWeight * section * tipDepth - water * fullSection * (tipDepth - w);
  }
  return weight + unitWeight * section * p.stickupLength;
}

int penetrationStepCount(const AnalysisInput& input) {
  return static_cast<int>(input.pile.pileLength / input.lengthIncrement + 1.0E-6) + 1;
}

void computeCapacityProfile(const AnalysisInput& input, SegmentGrid& grid,
                            SegmentStresses& stresses, CarriedValues& carried, DriverArrays& driver,
                            MethodSteps& own, Method method) {
  const int steps = penetrationStepCount(input);
  setSegmentLengths(grid);
  computeUnitEndBearing(input, grid, stresses, carried, method, driver);
  computeAnnulusBearing(input, grid, method, driver);
  computeInternalFriction(input, grid, stresses, own, method, driver);
  computeStepValues(input, grid, driver, steps);
  resolvePlugAndTip(input, grid, carried, driver, own, method);
}

void resolvePlugAndTip(const AnalysisInput& input, SegmentGrid& grid, CarriedValues& carried,
                       DriverArrays& driver, MethodSteps& own, Method m) {
  setSegmentLengths(grid);
  const int steps = penetrationStepCount(input);
  computePluggedTip(input, grid, m, driver, steps);

  const bool tension = input.loadingType == kLoadTension;
  const bool closed = treatedAsClosedEnded(input);
  // The self weight's water table: one shallower than 1.0 is taken at 0.1, carried through the run.
  if (tension) carried.selfWeightWaterTable = selfWeightWaterTable(input);
  for (int i = 1; i <= steps; ++i) {
    const double z = stepDepthOf(grid, i);
    const double weight = tension ? pileSelfWeight(input, carried.selfWeightWaterTable, z) : 0.0;
    double ownTip;  // the value for the method's own tip array
    int state = 1;
    if (closed) {
      if (tension) driver.pluggedTipResistance(i) = weight;
      driver.tipResistance(i) = driver.pluggedTipResistance(i);
      ownTip = driver.tipResistance(i);
    } else {
      // The window of the plug friction can leave strong soil faster than the plug mobilised
      // it: the plug friction then falls to 0, never below, and the annulus alone carries the
      // unplugged tip.
      const bool plugFrictionSpent =
          i > 1 && driver.mobilisedPlugFriction(i - 1) + driver.plugFrictionIncrement(i) < 0.0;
      double unplugged;
      if (i == 1) {
        unplugged = driver.annulusBearingAtStep(1) + driver.mobilisedPlugFriction(1);
      } else if (plugFrictionSpent) {
        unplugged = driver.annulusBearingAtStep(i) + 0.0;
      } else {
        unplugged = driver.annulusBearingAtStep(i) + driver.mobilisedPlugFriction(i - 1) +
                    driver.plugFrictionIncrement(i);
      }
      const double plugged = driver.pluggedTipResistance(i);
      const double stepAdvance = i > 1 ? z - stepDepthOf(grid, i - 1) : 0.0;
      if (unplugged - plugged <= kEps || input.plugCondition == kPlugImposedUnplugged) {
        // The soil plug slips: the annulus and the plug friction mobilised so far carry the tip.
        driver.unpluggedTipResistance(i) = unplugged;
        driver.tipResistance(i) = unplugged;
        if (tension) {
          driver.unpluggedTipResistance(i) = weight;
          driver.tipResistance(i) = weight;
          driver.pluggedTipResistance(i) = weight;
        }
        if (i > 1) {
          driver.mobilisedPlugFriction(i) =
              plugFrictionSpent
                  ? 0.0
                  : driver.mobilisedPlugFriction(i - 1) + driver.plugFrictionIncrement(i);
          driver.plugLength(i) = driver.plugLength(i - 1) + stepAdvance;
        }
        state =
            input.pile.enhancedEndInsideDiameter < 0.0001 && input.pile.enhancedEndLength > 0.0001
                ? 1
                : 2;
        ownTip = driver.tipResistance(i);
        if (input.plugCondition == kPlugImposedPlugged) {
          // Plugged by the input: the plugged value, for FHWA and USACE in their own arrays only.
          state = 1;
          ownTip = driver.pluggedTipResistance(i);
          if (m != kFhwa && m != kUsace) driver.tipResistance(i) = ownTip;
        }
        if (input.plugCondition == kPlugImposedUnplugged) state = 2;
      } else {
        // The plug holds: the plugged tip governs and the plug advances by the part of the step
        // whose friction is mobilised.
        driver.unpluggedTipResistance(i) = unplugged;
        driver.tipResistance(i) = plugged;
        if (tension) {
          driver.tipResistance(i) = weight;
          driver.pluggedTipResistance(i) = weight;
        }
        if (i > 1) {
          const double x = driver.tipResistance(i) - driver.mobilisedPlugFriction(i - 1) -
                           driver.annulusBearingAtStep(i);
          if (x > kEps) {
            const double increment = driver.plugFrictionIncrement(i);
            driver.mobilisedPlugFriction(i) = driver.mobilisedPlugFriction(i - 1) + x;
            const double advance =
                increment > 0.0 && x < increment ? stepAdvance * x / increment : stepAdvance;
            driver.plugLength(i) = driver.plugLength(i - 1) + advance;
          } else {
            driver.mobilisedPlugFriction(i) = driver.mobilisedPlugFriction(i - 1);
            driver.plugLength(i) = driver.plugLength(i - 1);
          }
        }
        ownTip = driver.tipResistance(i);
      }
    }
    own.plugState(i) = state;
    own.tip(i) = ownTip;
    own.plugLength(i) = driver.plugLength(i);
  }
}

}  // namespace quarn
