// Unit end bearing of every capacity method at both ends of every segment, the cone resistance
// the tip rules use, and the chart look-ups of the bearing factors and limits.
#include <algorithm>
#include <array>
#include <cmath>

#include "capacity/capacity.hpp"
#include "capacity/charts.hpp"
#include "capacity/segment_search.hpp"
#include "model/interpolation.hpp"

namespace quarn {

namespace {

// ---- Charts --------------------------------------------------------------------------------

constexpr std::array<double, 5> kApiDelta{15, 20, 25, 30, 35};
constexpr std::array<double, 5> kApiNq{8, 12, 20, 40, 50};
constexpr std::array<double, 5> kApiFrictionLimitKsf{1.0, 1.4, 1.7, 2.0, 2.4};

constexpr std::array<double, 5> kApiPhi{20, 25, 30, 35, 40};
constexpr std::array<double, 5> kApiPhiFrictionLimitKsf{1.0, 1.4, 1.7, 2.0, 2.4};
constexpr std::array<double, 5> kApiPhiFrictionLimitKpa{47.8, 67.0, 83.1, 95.5, 114.8};

constexpr std::array<double, 5> kApiTipNq{8, 12, 20, 40, 50};
constexpr std::array<double, 5> kApiTipLimitKsf{40, 60, 100, 200, 250};
constexpr std::array<double, 5> kApiTipLimitKpa{1900, 2900, 4800, 9600, 12000};

constexpr std::array<double, 13> kUsacePhi{0, 5, 10, 15, 20, 30, 32, 36, 38, 39, 40, 45, 50};
constexpr std::array<double, 13> kUsaceNq{1.0, 1.6, 2.7, 4.4, 7.4, 23,   30,
                                          56,  68,  79,  88,  200, 415.1};

constexpr std::array<double, 13> kFhwaNqPhi{15,   17.5, 20,   22.5, 25,   27.5, 30,
                                            32.5, 35,   37.5, 40,   42.5, 45};
constexpr std::array<double, 13> kFhwaNq{4.8, 6.2, 8.2, 12, 15, 21, 30, 43, 64, 98, 160, 265, 475};

constexpr std::array<double, 12> kFhwaTipLimitPhi{30,   31.25, 32.5, 33.75, 35,   36.25,
                                                  37.5, 38.75, 40,   41.25, 42.5, 43.75};
constexpr std::array<double, 12> kFhwaTipLimit{6.66,  11.25, 20,    32.5,  53.8,  81.3,
                                               117.5, 159.5, 208.8, 262.5, 318.8, 368.8};

constexpr std::array<double, 13> kAlphaTPhi{20, 20.5, 22.5, 25, 27.5, 30, 32.5,
                                            35, 36.5, 37.5, 40, 42.5, 45};
constexpr std::array<double, 3> kAlphaTRatio{20, 30, 45};
constexpr std::array<std::array<double, 13>, 3> kAlphaT{{
    {0.365, 0.375, 0.416, 0.47, 0.525, 0.58, 0.637, 0.68, 0.7, 0.715, 0.75, 0.78, 0.8},
    {0.256, 0.267, 0.319, 0.389, 0.4, 0.52, 0.605, 0.67, 0.7, 0.715, 0.75, 0.78, 0.8},
    {0.177, 0.19, 0.242, 0.318, 0.4, 0.49, 0.578, 0.66, 0.7, 0.715, 0.75, 0.78, 0.8},
}};

double alphaTColumn(int column, double phi) {
  return interpolateClamped(kAlphaTPhi, kAlphaT[static_cast<std::size_t>(column)], phi);
}

// ---- Constants of one call -------------------------------------------------------------------

constexpr double kAtmosphericPressureKsf = 2.1168;
constexpr double kAtmosphericPressureKpa = 100.0;

// The records the tip rules read, and the method whose rules apply.
struct TipRecords {
  const AnalysisInput& input;
  const SegmentGrid& grid;
  const SegmentStresses& stresses;
  double usaceCriticalDepth;  // ft / m
  Method method;
};

struct TipConstants {
  bool english = true;
  double diameter = 0;        // D, in / mm
  double diameterLength = 0;  // D in ft / m
  double diameterMm = 0;      // D in mm
  double insideDiameter = 0;  // Di of the enhanced end section, in / mm
  double atmospheric = 0;     // pa, ksf / kPa
  // Powers of the pile's own dimensions, the same for every segment of a pass; set for the
  // method that uses them only.
  double fugroAreaFactor = 0;  // (1 - (Di/D)^2)^0.25 of the Fugro tip
  double uwaAreaRatio = 0;     // Ar = 1 - FFR (Di/D)^2 of the UWA tip
};

TipConstants tipConstants(const AnalysisInput& input, Method method) {
  TipConstants c;
  c.english = input.unitSystem == kEnglish;
  c.diameter = input.pile.outsideDiameter;
  c.diameterLength = c.english ? c.diameter / 12.0 : c.diameter / 1000.0;
  c.diameterMm = c.english ? 25.4 * c.diameter : c.diameter;
  c.insideDiameter = input.pile.enhancedEndInsideDiameter;
  c.atmospheric = c.english ? kAtmosphericPressureKsf : kAtmosphericPressureKpa;
  const double ratio = c.insideDiameter / c.diameter;
  if (method == kFugro05) c.fugroAreaFactor = std::pow(1.0 - ratio * ratio, 0.25);
  if (method == kUwa05) {
    // The filling ratio FFR = min(1, (Di in metres / 1.5)^0.2).
    const double insideMetres = c.english ? 0.0254 * c.insideDiameter : c.insideDiameter / 1000.0;
    const double ffr = std::min(1.0, std::pow(insideMetres / 1.5, 0.2));
    c.uwaAreaRatio = 1.0 - ffr * ratio * ratio;
  }
  return c;
}

struct EndPair {
  double top = 0;
  double bottom = 0;
};

// Both ends replaced by the smaller of the value and the maximum unit bearing, unless that
// maximum means "no limit".
void limitByMaximum(EndPair& q, double qmax) {
  if (qmax != kNoLimit) {
    q.top = std::min(q.top, qmax);
    q.bottom = std::min(q.bottom, qmax);
  }
}

// The same for the rules that ignore a maximum of 0.001 or less.
void limitByPositiveMaximum(EndPair& q, double qmax) {
  if (qmax > 0.001) limitByMaximum(q, qmax);
}

EndPair both(double q) { return {q, q}; }

// ---- Cohesive segments -----------------------------------------------------------------------

bool isConeClayMethod(int method) {
  return method == kIcp05 || method == kFugro05 || method == kUwa05;
}

// The cone methods' clay tip, by pile end, plug condition and drainage; 9 su where no case applies
// (an open-ended pile whose plug the engine decides, or a drainage value other than 0 and 1).
EndPair coneClayTip(const TipRecords& s, const TipConstants& c, int k, double nineSu) {
  const bool closed = c.insideDiameter < 1.0E-6 || s.input.plugCondition == kPlugImposedPlugged;
  const double qc = coneResistanceAt(s.input, s.grid, k);
  if (closed && s.input.icpClayDrained == 1)
    return both(s.input.plugCondition == kPlugImposedPlugged ? 0.65 * qc : 1.3 * qc);
  if (closed && s.input.icpClayDrained == 0)
    return both(s.input.plugCondition == kPlugImposedPlugged ? 0.4 * qc : 0.8 * qc);
  if (!closed && s.input.plugCondition == kPlugImposedUnplugged) {
    if (s.input.icpClayDrained == 1) return both(1.6 * qc);
    if (s.input.icpClayDrained == 0) return both(qc);
  }
  return both(nineSu);
}

EndPair cohesiveTip(const TipRecords& s, const TipConstants& c, int k) {
  const double nineSu = 9.0 * s.grid.segmentProperty(k, SoilProperty::shearStrength);
  EndPair q = both(nineSu);
  if (isConeClayMethod(s.method)) q = coneClayTip(s, c, k, nineSu);
  limitByMaximum(q, s.grid.segmentProperty(k, SoilProperty::maxUnitBearing));
  return q;
}

// ---- Sand rules ------------------------------------------------------------------------------

// API: min(qL, Nq sigma), qL the user's maximum unit bearing or the API limit from Nq.
EndPair apiSandTip(const TipRecords& s, int k, double nq) {
  const double qmax = s.grid.segmentProperty(k, SoilProperty::maxUnitBearing);
  const double limit = qmax != kNoLimit ? qmax : apiTipLimitFromNq(nq, s.input.unitSystem);
  return {std::min(limit, nq * s.stresses.verticalStress(1, k)),
          std::min(limit, nq * s.stresses.verticalStress(2, k))};
}

// FHWA: alpha_t N'q sigma, limited by twice the chart limit and by the user's maximum.
EndPair fhwaSandTip(const TipRecords& s, const TipConstants& c, int k) {
  const double phi = s.grid.segmentProperty(k, SoilProperty::frictionAngle);
  const double ratio = s.input.pile.pileLength / c.diameterLength;
  const double factor = fhwaAlphaT(phi, ratio) * fhwaNq(phi);
  double limit = c.english ? 2.0 * fhwaTipLimit(phi) : 2.0 * 47.88 * fhwaTipLimit(phi);
  limit = std::min(limit, s.grid.segmentProperty(k, SoilProperty::maxUnitBearing));
  return {std::min(limit, factor * s.stresses.verticalStress(1, k)),
          std::min(limit, factor * s.stresses.verticalStress(2, k))};
}

// The USACE stress cap, carried from segment to segment down one call.
struct UsaceCap {
  double depth10 = 0, depth15 = 0, depth20 = 0;  // critical depths, ft / m
  double stress15 = 0, stress20 = 0, cap = 0;
};

UsaceCap usaceCapStart(const TipRecords& s, const TipConstants& c) {
  UsaceCap u;
  if (s.input.usaceCriticalDepthMethod >= 1) {
    u.depth10 = u.depth15 = u.depth20 = s.usaceCriticalDepth;
  } else {
    u.depth10 = 10.0 * c.diameterLength + 1.0;
    u.depth15 = 15.0 * c.diameterLength + 1.0;
    u.depth20 = 20.0 * c.diameterLength + 1.0;
  }
  return u;
}

// USACE: Nq(phi) sigma, the stress held at the critical-depth stress below the critical depth of
// the segment's density.
EndPair usaceSandTip(const TipRecords& s, int k, UsaceCap& u) {
  const double phi = s.grid.segmentProperty(k, SoilProperty::frictionAngle);
  const double nq = usaceNq(phi);
  const double topDepth = (k - 1) * s.grid.verticalIncrement;
  if (phi <= 33.0 && topDepth > u.depth10 && u.cap < 1.0E-5) {
    u.cap = s.stresses.limitedVerticalStress(2, k);
  }
  if (phi > 33.0 && topDepth > u.depth15) {
    if (phi <= 36.0 && u.stress15 < 1.0E-5) u.stress15 = s.stresses.limitedVerticalStress(2, k);
    u.cap = u.stress15;
  }
  if (phi > 36.0 && topDepth > u.depth20) {
    if (u.stress20 < 1.0E-5) u.stress20 = s.stresses.limitedVerticalStress(2, k);
    u.cap = u.stress20;
  }
  const double s2 = s.stresses.verticalStress(2, k);
  EndPair q{nq * s.stresses.verticalStress(1, k), nq * s2};
  if (u.cap < s2 && u.cap > 1.0E-5) q = both(nq * u.cap);
  limitByPositiveMaximum(q, s.grid.segmentProperty(k, SoilProperty::maxUnitBearing));
  return q;
}

// NGI: from the relative density 0.4 ln(qc / (22 sqrt(pa sigma))). A cone resistance of 0 or less
// gives no end bearing (the logarithm would not exist).
double ngiSandTipAt(const TipConstants& c, double qc, double sigma) {
  if (!(qc > 0.0)) return 0.0;
  const double dr = 0.4 * std::log(qc / (22.0 * std::sqrt(c.atmospheric * sigma)));
  if (c.insideDiameter <= 0.0001) return 0.8 * qc / (1.0 + dr * dr);
  return 0.7 * qc / (1.0 + 3.0 * dr * dr);
}

EndPair ngiSandTip(const TipRecords& s, const TipConstants& c, int k) {
  const double qc = coneResistanceAt(s.input, s.grid, k);
  EndPair q{ngiSandTipAt(c, qc, s.stresses.verticalStress(1, k)),
            ngiSandTipAt(c, qc, s.stresses.verticalStress(2, k))};
  limitByPositiveMaximum(q, s.grid.segmentProperty(k, SoilProperty::maxUnitBearing));
  return q;
}

// ICP: (1 - 0.5 log10(D / 36 mm)) qc closed-ended, half of it open-ended, with floors for large
// diameters; an unplugged open pile takes qc.
EndPair icpSandTip(const TipRecords& s, const TipConstants& c, int k) {
  const double qc = coneResistanceAt(s.input, s.grid, k);
  const double x = std::log10(c.diameterMm / 36.0);
  double q;
  if (c.insideDiameter < 0.0001) {
    q = (1.0 - 0.5 * x) * qc;
    if (c.diameterMm > 900.0) q = std::max(q, 0.3 * qc);
  } else {
    q = (0.5 - 0.25 * x) * qc;
    if (c.diameterMm > 900.0) q = std::max(q, 0.15 * qc);
    if (s.input.plugCondition == kPlugImposedUnplugged) q = qc;
  }
  EndPair pair = both(q);
  limitByPositiveMaximum(pair, s.grid.segmentProperty(k, SoilProperty::maxUnitBearing));
  return pair;
}

// Fugro: 8.5 pa (1 - (Di/D)^2)^0.25 sqrt(qc / pa).
EndPair fugroSandTip(const TipRecords& s, const TipConstants& c, int k) {
  const double qc = coneResistanceAt(s.input, s.grid, k);
  const double q = 8.5 * c.atmospheric * c.fugroAreaFactor * std::sqrt(qc / c.atmospheric);
  EndPair pair = both(q);
  limitByPositiveMaximum(pair, s.grid.segmentProperty(k, SoilProperty::maxUnitBearing));
  return pair;
}

// UWA: (0.15 + 0.45 Ar) qc with the effective area ratio Ar, at least 0.3 qc for a closed or
// plugged pile and 0.15 qc otherwise.
EndPair uwaSandTip(const TipRecords& s, const TipConstants& c, int k) {
  const double qc = coneResistanceAt(s.input, s.grid, k);
  const double areaRatio = c.uwaAreaRatio;
  const double q = (c.insideDiameter < 0.0001 || s.input.plugCondition == kPlugImposedPlugged)
                       ? std::max(0.3 * qc, (0.15 + 0.45 * areaRatio) * qc)
                       : std::max(0.15 * qc, (0.15 + 0.45 * areaRatio) * qc);
  EndPair pair = both(q);
  limitByPositiveMaximum(pair, s.grid.segmentProperty(k, SoilProperty::maxUnitBearing));
  return pair;
}

}  // namespace

// ---- Chart look-ups ----------------------------------------------------------------------------

double apiNqFromDelta(double delta) { return interpolateClamped(kApiDelta, kApiNq, delta); }

double apiFrictionLimitFromDelta(double delta) {
  return interpolateClamped(kApiDelta, kApiFrictionLimitKsf, delta);
}

double apiFrictionLimitFromPhi(double phi, int unitSystem) {
  return unitSystem == kEnglish ? interpolateClamped(kApiPhi, kApiPhiFrictionLimitKsf, phi)
                                : interpolateClamped(kApiPhi, kApiPhiFrictionLimitKpa, phi);
}

double apiTipLimitFromNq(double nq, int unitSystem) {
  return unitSystem == kEnglish ? interpolateClamped(kApiTipNq, kApiTipLimitKsf, nq)
                                : interpolateClamped(kApiTipNq, kApiTipLimitKpa, nq);
}

double usaceNq(double phi) { return interpolateClamped(kUsacePhi, kUsaceNq, phi); }

double fhwaNq(double phi) { return interpolateClamped(kFhwaNqPhi, kFhwaNq, phi); }

double fhwaTipLimit(double phi) { return interpolateClamped(kFhwaTipLimitPhi, kFhwaTipLimit, phi); }

double fhwaAlphaT(double phi, double ratio) {
  if (ratio < kAlphaTRatio[0]) return alphaTColumn(0, phi);
  if (ratio >= kAlphaTRatio[2]) return alphaTColumn(2, phi);
  const int left = ratio < kAlphaTRatio[1] ? 0 : 1;
  const double a = alphaTColumn(left, phi);
  const double b = alphaTColumn(left + 1, phi);
  return interpolateLine(kAlphaTRatio[static_cast<std::size_t>(left)], a,
                         kAlphaTRatio[static_cast<std::size_t>(left) + 1], b, ratio);
}

// ---- Cone resistance -----------------------------------------------------------------------

double coneResistanceFromProfile(const AnalysisInput& input, double depth) {
  if (input.cptPointCount <= 0) return 0.0;
  const auto depths = input.cptDepth.view(1, input.cptPointCount);
  const auto values = input.cptConeResistance.view(1, input.cptPointCount);
  return input.cptDepthsAscending ? interpolateClampedAscending(depths, values, depth)
                                  : interpolateClamped(depths, values, depth);
}

// The segment's own value, else the CPT profile at the segment top (k - 1) x vertical increment,
// else 2.8 pa N from the blow count; the first two are held in psf in English and used in ksf.
// k may be one past the last segment (the bottom end of the last segment in the annulus rule):
// the last segment's values are then used, the profile still at (k - 1) x vertical increment.
double coneResistanceAt(const AnalysisInput& input, const SegmentGrid& grid, int k) {
  const bool english = input.unitSystem == kEnglish;
  const int own = segmentOrLast(grid, k);
  double qc;
  if (grid.segmentProperty(own, SoilProperty::coneResistance) >= 1.0E-5) {
    qc = grid.segmentProperty(own, SoilProperty::coneResistance);
  } else if (input.cptPointCount > 0) {
    qc = coneResistanceFromProfile(input, (k - 1) * grid.verticalIncrement);
  } else {
    const double pa = english ? kAtmosphericPressureKsf : kAtmosphericPressureKpa;
    return 2.8 * pa * grid.segmentProperty(own, SoilProperty::blowCount);
  }
  return english ? qc / 1000.0 : qc;
}

// The hand-over of the Nq estimate: a sand segment given without Nq (0) gets the estimate from
// phi - 5 stored in the grid, where it stays for the rest of the pass; returns the segment's Nq.
double keepEstimatedNq(SegmentGrid& grid, int k) {
  if (grid.segmentProperty(k, SoilProperty::bearingFactorNq) == 0.0) {
    grid.segmentProperty(k, SoilProperty::bearingFactorNq) =
        apiNqFromDelta(grid.segmentProperty(k, SoilProperty::frictionAngle) - 5.0);
  }
  return grid.segmentProperty(k, SoilProperty::bearingFactorNq);
}

// ---- Unit end bearing ------------------------------------------------------------------------

void computeUnitEndBearing(const AnalysisInput& input, SegmentGrid& grid,
                           const SegmentStresses& stresses, const CarriedValues& carried,
                           Method method, DriverArrays& driver) {
  const TipRecords s{input, grid, stresses, carried.usaceCriticalDepth, method};
  const TipConstants c = tipConstants(input, method);
  UsaceCap usace = usaceCapStart(s, c);
  for (int k = 1; k <= grid.segmentCount; ++k) {
    EndPair q;
    if (grid.segmentProperty(k, SoilProperty::soilType) != 1.0) {
      q = cohesiveTip(s, c, k);
    } else {
      const double nq = keepEstimatedNq(grid, k);
      switch (method) {
        case kRevisedLambda:
        case kApi:
          q = apiSandTip(s, k, nq);
          break;
        case kFhwa:
          q = fhwaSandTip(s, c, k);
          break;
        case kUsace:
          q = usaceSandTip(s, k, usace);
          break;
        case kNgi05:
          q = ngiSandTip(s, c, k);
          break;
        case kIcp05:
          q = icpSandTip(s, c, k);
          break;
        case kFugro05:
          q = fugroSandTip(s, c, k);
          break;
        case kUwa05:
          q = uwaSandTip(s, c, k);
          break;
        default:
          continue;  // the user method (driven only in tension) leaves sand values as they are
      }
    }
    driver.unitEndBearing(1, k) = q.top;
    driver.unitEndBearing(2, k) = q.bottom;
  }
}

}  // namespace quarn
