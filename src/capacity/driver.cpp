// The capacity driver: for the method in currentMethod, the unit end bearing, the resistance of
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
double diameterLength(const AnalysisState& s) {
  return isEnglish(s.input) ? s.input.pile.outsideDiameter / 12.0 : s.input.pile.outsideDiameter / 1000.0;
}

// Square inches or square millimetres to the area unit of the forces (ft2 or m2).
double areaScale(const AnalysisState& s) { return isEnglish(s.input) ? 144.0 : 1000000.0; }

double stepDepthOf(const AnalysisState& s, int i) { return (i - 1) * s.grid.verticalIncrement; }

void setSegmentLengths(AnalysisState& s) {
  for (int k = 1; k <= s.grid.segmentCount; ++k) {
    s.grid.segmentLength(k) = s.grid.segmentBottom(k) - s.grid.segmentTop(k);
  }
}

// Value of a segment-end array at depth z, linear inside the segment that holds z.
double endArrayAt(SegmentDepths::Cursor& depths, const Table2<double, 2, kMaxSegments>& values,
                  double z) {
  const SegmentAt at = depths.holding(z);
  return valueInSegment(values(1, at.k), values(2, at.k), at);
}

// Integral from the ground surface to depth z of a quantity linear inside each segment, given
// by its values at the two ends of each segment. Below the last segment its line is extended.
template <class EndValues>
double integralToDepth(const AnalysisState& s, double z, EndValues endValues) {
  const int n = std::max(1, s.grid.segmentCount);
  double integral = 0.0;
  double above = 0.0;  // accumulated length down to the top of segment k
  for (int k = 1;; ++k) {
    const double length = s.grid.segmentLength(k);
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
  DepthIntegral(const AnalysisState& s, const SegmentDepths& depths, Ends endValues)
      : s_(s), depths_(depths), endValues_(endValues) {
    if (!depths.ordered()) return;
    double integral = 0.0;
    for (int k = 1; k <= depths.count(); ++k) {
      integralAbove_[static_cast<std::size_t>(k)] = integral;
      const auto [top, bottom] = endValues(k);
      integral += (top + bottom) / 2.0 * s.grid.segmentLength(k);
    }
  }

  // The integral to depth z, found through a cursor over the same segment depths.
  double to(SegmentDepths::Cursor& cursor, double z) const {
    if (!depths_.ordered()) return integralToDepth(s_, z, endValues_);
    const int k = cursor.holding(z).k;
    const double length = s_.grid.segmentLength(k);
    const auto [top, bottom] = endValues_(k);
    const double d = z - depths_.accumulatedLength(k - 1);
    const double atDepth = length > 0.0 ? top + (bottom - top) * d / length : top;
    return integralAbove_[static_cast<std::size_t>(k)] + (top + atDepth) / 2.0 * d;
  }

 private:
  const AnalysisState& s_;
  const SegmentDepths& depths_;
  Ends endValues_;
  std::array<double, kMaxSegments + 1> integralAbove_{};
};

struct EndValues {
  double top = 0;
  double bottom = 0;
};

// ---- D. Annulus bearing ----------------------------------------------------------------------

void computeAnnulusBearing(AnalysisState& s) {
  const double d = s.input.pile.outsideDiameter;
  const double di = s.input.pile.enhancedEndInsideDiameter;
  const bool coneMethod = methodInfo(s.driver.currentMethod).coneBased;
  for (int k = 1; k <= s.grid.segmentCount; ++k) {
    for (int e = 1; e <= 2; ++e) {
      double q = s.driver.unitEndBearing(e, k);
      // The cone methods take the cone resistance of the segment whose top lies at that end.
      if (coneMethod && di > 0.0001) q = coneResistanceAt(s, e == 1 ? k : k + 1);
      s.driver.annulusBearing(e, k) = s.input.pile.tipArea > 0.0001
                                   ? q * s.input.pile.tipArea
                                   : q * kQuarterPiAsWritten * (d * d - di * di) / areaScale(s);
    }
  }
}

// ---- E. Friction of the soil plug ------------------------------------------------------------

bool usesApiPlugFriction(int method) { return methodInfo(method).apiPlugFriction; }

// Unit friction inside the pile at both ends of segment k.
EndValues plugUnitFriction(AnalysisState& s, int k) {
  const int m = s.driver.currentMethod;
  const bool sand = s.grid.segmentProperty(k, SoilProperty::soilType) == 1.0;
  if (!usesApiPlugFriction(m)) {
    if (!sand) return {s.methodSteps(m).plugFriction(1, k), s.methodSteps(m).plugFriction(1, k)};
    return {s.methodSteps(m).plugFriction(1, k), s.methodSteps(m).plugFriction(2, k)};
  }
  if (!sand) {
    const double alpha = apiClayAlpha(s.grid.segmentProperty(k, SoilProperty::shearStrength),
                                     floorBottomStress(s.stresses, k));
    const double f = alpha * s.grid.segmentProperty(k, SoilProperty::remoldedShearStrength);
    return {f, f};
  }
  const double phi = s.grid.segmentProperty(k, SoilProperty::frictionAngle);
  const double fmax = s.grid.segmentProperty(k, SoilProperty::maxUnitFriction);
  const double factor = apiSandFrictionFactor(s.grid.segmentProperty(k, SoilProperty::earthPressureCoefficient), phi);
  EndValues f{std::min(fmax, factor * s.stresses.verticalStress(1, k)),
              std::min(fmax, factor * s.stresses.verticalStress(2, k))};
  if (m == kApi) {
    const double scale = isEnglish(s.input) ? 1.0 : 47.8;
    const double limit = apiFrictionLimitFromDelta(phi - 5.0) * scale;
    f.top = std::min(f.top, limit);
    f.bottom = std::min(f.bottom, limit);
  }
  return f;
}

void computeInternalFriction(AnalysisState& s) {
  const double di = s.input.pile.enhancedEndInsideDiameter;
  const double scale = isEnglish(s.input) ? 12.0 : 1000.0;
  s.driver.internalFriction(1, 1) = 0.0;
  for (int k = 1; k <= s.grid.segmentCount; ++k) {
    const EndValues f = plugUnitFriction(s, k);
    const double length = s.grid.segmentBottom(k) - s.grid.segmentTop(k);
    s.driver.internalFriction(2, k) =
        s.driver.internalFriction(1, k) + kPiAsWritten * di * length * (f.top + f.bottom) / 2.0 / scale;
    if (k < s.grid.segmentCount) s.driver.internalFriction(1, k + 1) = s.driver.internalFriction(2, k);
  }
  // An unplugged pile is given no plug friction.
  if (s.input.plugCondition == kPlugImposedUnplugged) {
    for (int k = 1; k <= s.grid.segmentCount; ++k) {
      s.driver.internalFriction(1, k) = 0.0;
      s.driver.internalFriction(2, k) = 0.0;
    }
  }
}

// ---- F. Values at the penetration steps ------------------------------------------------------

void computeStepValues(AnalysisState& s, int steps) {
  const double le = s.input.pile.enhancedEndLength;
  const SegmentDepths depths(s);
  SegmentDepths::Cursor atTip(depths), atWindowTop(depths);
  double previous = 0.0;
  for (int i = 1; i <= steps; ++i) {
    const double z = stepDepthOf(s, i);
    s.driver.annulusBearingAtStep(i) = endArrayAt(atTip, s.driver.annulusBearing, z);
    double window = endArrayAt(atTip, s.driver.internalFriction, z);
    if (z - le > kEps) window -= endArrayAt(atWindowTop, s.driver.internalFriction, z - le);
    s.driver.plugFrictionInWindow(i) = window;
    s.driver.plugFrictionIncrement(i) = i == 1 ? window : window - previous;
    previous = window;
    s.driver.mobilisedPlugFriction(i) = 0.0;
    s.driver.plugLength(i) = 0.0;
  }
}

// ---- G. Plugged tip, averaged over the window around the tip ----------------------------------

void computePluggedTip(AnalysisState& s, int steps) {
  const double dl = diameterLength(s);
  double tipDiameter = dl;
  if (s.input.pile.taperAngle > 0.0) {
    tipDiameter = dl - 2.0 * (s.input.pile.pileLength + s.input.pile.stickupLength) *
                           std::tan(kRadiansPerDegreeAsWritten * s.input.pile.taperAngle);
  }
  const double area =
      s.input.pile.tipArea > 0.0001 ? s.input.pile.tipArea : kQuarterPiAsWritten * tipDiameter * tipDiameter;
  for (int k = 1; k <= s.grid.segmentCount; ++k) {
    for (int e = 1; e <= 2; ++e) {
      double force = s.driver.unitEndBearing(e, k) * area;
      if (s.driver.currentMethod == kIcp05) force = std::max(force, s.driver.annulusBearing(e, k));
      s.driver.pluggedBearing(e, k) = force;
    }
    s.driver.pluggedBearingLimit(k) = s.grid.segmentProperty(k, SoilProperty::maxUnitBearing) * area;
  }
  const auto bearing = [&s](int k) {
    return EndValues{s.driver.pluggedBearing(1, k), s.driver.pluggedBearing(2, k)};
  };
  const auto limit = [&s](int k) {
    return EndValues{s.driver.pluggedBearingLimit(k), s.driver.pluggedBearingLimit(k)};
  };
  const SegmentDepths depths(s);
  const DepthIntegral bearingIntegral(s, depths, bearing);
  const DepthIntegral limitIntegral(s, depths, limit);
  SegmentDepths::Cursor atBottom(depths), atTop(depths);
  for (int i = 1; i <= steps; ++i) {
    const double z = stepDepthOf(s, i);
    const double windowTop = z - 1.5 * dl;
    const double windowBottom = z + 1.5 * dl;
    double q = bearingIntegral.to(atBottom, windowBottom);
    double qLimit = limitIntegral.to(atBottom, windowBottom);
    if (!(windowTop < 0.0001)) {
      q -= bearingIntegral.to(atTop, windowTop);
      qLimit -= limitIntegral.to(atTop, windowTop);
    }
    q /= 3.0 * dl;
    qLimit /= 3.0 * dl;
    s.driver.pluggedTipResistance(i) = q - qLimit > kEps ? qLimit : q;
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
  if (p.crossSectionArea > 1.0E-6) section = english ? p.crossSectionArea / 144.0 : p.crossSectionArea;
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
      ((p.pileType == kPipePile && p.pileEnd == kClosedEnded) || p.pileType == kStepTaperPile || p.pileType == kUniformTaperPile || p.pileType == kTaperedMonotubePile);
  if (displacesFullSection && p.crossSectionArea > 1.0E-5 && tipDepth > w) {
    weight = unitWeight * section * tipDepth - water * fullSection * (tipDepth - w);
  }
  return weight + unitWeight * section * p.stickupLength;
}

int penetrationStepCount(const AnalysisState& s) {
  return static_cast<int>(s.input.pile.pileLength / s.input.lengthIncrement + 1.0E-6) + 1;
}

void computeCapacityProfile(AnalysisState& s) {
  const int steps = penetrationStepCount(s);
  setSegmentLengths(s);
  computeUnitEndBearing(s);
  computeAnnulusBearing(s);
  computeInternalFriction(s);
  computeStepValues(s, steps);
  resolvePlugAndTip(s);
}

void resolvePlugAndTip(AnalysisState& s) {
  setSegmentLengths(s);
  const int steps = penetrationStepCount(s);
  const int m = s.driver.currentMethod;
  computePluggedTip(s, steps);

  const bool tension = s.input.loadingType == kLoadTension;
  const bool closed = treatedAsClosedEnded(s.input);
  // The self weight's water table: one shallower than 1.0 is taken at 0.1, carried through the run.
  if (tension) s.carried.selfWeightWaterTable = selfWeightWaterTable(s.input);
  for (int i = 1; i <= steps; ++i) {
    const double z = stepDepthOf(s, i);
    const double weight =
        tension ? pileSelfWeight(s.input, s.carried.selfWeightWaterTable, z) : 0.0;
    double ownTip;  // the value for the method's own tip array
    int state = 1;
    if (closed) {
      if (tension) s.driver.pluggedTipResistance(i) = weight;
      s.driver.tipResistance(i) = s.driver.pluggedTipResistance(i);
      ownTip = s.driver.tipResistance(i);
    } else {
      // The window of the plug friction can leave strong soil faster than the plug mobilised
      // it: the plug friction then falls to 0, never below, and the annulus alone carries the
      // unplugged tip.
      const bool plugFrictionSpent =
          i > 1 && s.driver.mobilisedPlugFriction(i - 1) + s.driver.plugFrictionIncrement(i) < 0.0;
      double unplugged;
      if (i == 1) {
        unplugged = s.driver.annulusBearingAtStep(1) + s.driver.mobilisedPlugFriction(1);
      } else if (plugFrictionSpent) {
        unplugged = s.driver.annulusBearingAtStep(i) + 0.0;
      } else {
        unplugged = s.driver.annulusBearingAtStep(i) + s.driver.mobilisedPlugFriction(i - 1) +
                    s.driver.plugFrictionIncrement(i);
      }
      const double plugged = s.driver.pluggedTipResistance(i);
      const double stepAdvance = i > 1 ? z - stepDepthOf(s, i - 1) : 0.0;
      if (unplugged - plugged <= kEps || s.input.plugCondition == kPlugImposedUnplugged) {
        // The soil plug slips: the annulus and the plug friction mobilised so far carry the tip.
        s.driver.unpluggedTipResistance(i) = unplugged;
        s.driver.tipResistance(i) = unplugged;
        if (tension) {
          s.driver.unpluggedTipResistance(i) = weight;
          s.driver.tipResistance(i) = weight;
          s.driver.pluggedTipResistance(i) = weight;
        }
        if (i > 1) {
          s.driver.mobilisedPlugFriction(i) =
              plugFrictionSpent ? 0.0
                                : s.driver.mobilisedPlugFriction(i - 1) + s.driver.plugFrictionIncrement(i);
          s.driver.plugLength(i) = s.driver.plugLength(i - 1) + stepAdvance;
        }
        state = s.input.pile.enhancedEndInsideDiameter < 0.0001 && s.input.pile.enhancedEndLength > 0.0001 ? 1 : 2;
        ownTip = s.driver.tipResistance(i);
        if (s.input.plugCondition == kPlugImposedPlugged) {
          // Plugged by the input: the plugged value, for FHWA and USACE in their own arrays only.
          state = 1;
          ownTip = s.driver.pluggedTipResistance(i);
          if (m != kFhwa && m != kUsace) s.driver.tipResistance(i) = ownTip;
        }
        if (s.input.plugCondition == kPlugImposedUnplugged) state = 2;
      } else {
        // The plug holds: the plugged tip governs and the plug advances by the part of the step
        // whose friction is mobilised.
        s.driver.unpluggedTipResistance(i) = unplugged;
        s.driver.tipResistance(i) = plugged;
        if (tension) {
          s.driver.tipResistance(i) = weight;
          s.driver.pluggedTipResistance(i) = weight;
        }
        if (i > 1) {
          const double x = s.driver.tipResistance(i) - s.driver.mobilisedPlugFriction(i - 1) - s.driver.annulusBearingAtStep(i);
          if (x > kEps) {
            const double increment = s.driver.plugFrictionIncrement(i);
            s.driver.mobilisedPlugFriction(i) = s.driver.mobilisedPlugFriction(i - 1) + x;
            const double advance =
                increment > 0.0 && x < increment ? stepAdvance * x / increment : stepAdvance;
            s.driver.plugLength(i) = s.driver.plugLength(i - 1) + advance;
          } else {
            s.driver.mobilisedPlugFriction(i) = s.driver.mobilisedPlugFriction(i - 1);
            s.driver.plugLength(i) = s.driver.plugLength(i - 1);
          }
        }
        ownTip = s.driver.tipResistance(i);
      }
    }
    MethodSteps& own = s.methodSteps(m);
    own.plugState(i) = state;
    own.tip(i) = ownTip;
    own.plugLength(i) = s.driver.plugLength(i);
  }
}

}  // namespace quarn
