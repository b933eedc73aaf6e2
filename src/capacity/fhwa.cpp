// FHWA side friction of a driven pile: Nordlund's method in sand (K delta from the pile
// displacement and taper, C_F from the chart correction, sigma'v held below the critical depth)
// and Tomlinson's adhesion factor in clay and silt, integrated over a perimeter that narrows with
// the taper.
//
// Sources: Hannigan, Goble, Thendean, Likins and Rausche (1998, updated 2006), "Design and
// Construction of Driven Pile Foundations", FHWA-HI-97-013 / FHWA-NHI-05-042; Nordlund (1963),
// "Bearing capacity of piles in cohesionless soils", J. Soil Mech. Found. Div. ASCE 89(SM3);
// Tomlinson (1979), "Pile Design and Construction Practice".
// Units: English ft, in, kip/ft2 (ksf), kip; SI m, mm, kPa, kN.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "capacity/capacity.hpp"
#include "capacity/fhwa_charts.hpp"
#include "capacity/shaft_steps.hpp"
#include "model/interpolation.hpp"

namespace quarn {

namespace {

// ---- Nordlund ratio delta/phi: one row per pile type against the displaced volume (ft3/ft) ----
constexpr std::array<double, 13> kDisplacedVolumes = {0.08, 0.1, 0.2, 0.3, 0.4, 0.52, 0.6,
                                                      0.8,  1,   1.2, 1.4, 1.6, 1.9};
constexpr std::array<std::array<double, 13>, 7> kDeltaRatioByType = {{
    // 1 steel pipe, non-tapered monotube
    {0.342, 0.342, 0.342, 0.342, 0.41, 0.476, 0.516, 0.593, 0.652, 0.697, 0.733, 0.763, 0.798},
    // 2 timber
    {0.404, 0.404, 0.404, 0.404, 0.466, 0.527, 0.562, 0.637, 0.693, 0.734, 0.766, 0.793, 0.825},
    // 3 precast concrete
    {0.466, 0.466, 0.466, 0.466, 0.525, 0.59, 0.63, 0.708, 0.767, 0.813, 0.848, 0.877, 0.914},
    // 4 step-taper
    {0.571, 0.571, 0.571, 0.571, 0.637, 0.699, 0.736, 0.814, 0.873, 0.917, 0.953, 0.985, 1.024},
    // 5 uniform taper
    {0.801, 0.801, 0.801, 0.801, 0.845, 0.895, 0.925, 0.994, 1.053, 1.11, 1.159, 1.207, 1.27},
    // 6 H-pile, steel
    {0.727, 0.747, 0.827, 0.8875, 0.933, 0.972, 0.98, 0.98, 0.98, 0.98, 0.98, 0.98, 0.98},
    // 7 tapered monotube
    {0.643, 0.643, 0.643, 0.643, 0.696, 0.757, 0.792, 0.86, 0.916, 0.958, 0.994, 1.024, 1.062},
}};

// ---- K-delta charts: three curves against the taper angle, for V = 0.1, 1 and 10 ft3/ft ------
struct KDeltaChart {
  std::span<const double> omega;
  std::span<const double> v01, v1, v10;
};

constexpr std::array<double, 3> kChartVolumes = {0.1, 1, 10};

constexpr std::array<double, 10> kOmega25 = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1, 1.2};
constexpr std::array<double, 10> kK25V01 = {0.7,   0.739, 0.817, 0.922, 1.042,
                                            1.194, 1.4,   1.808, 2.322, 2.917};
constexpr std::array<double, 10> kK25V1 = {0.85,  0.902, 0.992, 1.085, 1.206,
                                           1.353, 1.536, 1.886, 2.337, 2.917};
constexpr std::array<double, 10> kK25V10 = {1,     1.05,  1.136, 1.237, 1.349,
                                            1.478, 1.646, 1.944, 2.316, 2.917};

constexpr std::array<double, 14> kOmega30 = {0,   0.1, 0.2, 0.3, 0.4, 0.5, 0.6,
                                             0.8, 1,   1.2, 1.4, 1.6, 1.8, 1.9};
constexpr std::array<double, 14> kK30V01 = {0.85,  1.043, 1.26,  1.551, 2.017, 2.56,  3.18,
                                            4.332, 5.36,  5.934, 6.244, 6.399, 6.487, 6.494};
constexpr std::array<double, 14> kK30V1 = {1.15,  1.408, 1.629, 1.958, 2.435, 2.928, 3.444,
                                           4.421, 5.36,  5.934, 6.244, 6.399, 6.487, 6.494};
constexpr std::array<double, 14> kK30V10 = {1.45,  1.745, 1.978, 2.339, 2.746, 3.18,  3.638,
                                            4.499, 5.36,  5.934, 6.244, 6.399, 6.487, 6.494};

constexpr std::array<double, 13> kOmega35 = {0,   0.1,  0.2,  0.25, 0.3,  0.4, 0.5,
                                             0.6, 0.75, 0.88, 1,    1.11, 2};
constexpr std::array<double, 13> kK35V01 = {1.15, 1.47, 2,    2.32,  2.9,   4.18, 5.42,
                                            6.81, 8.55, 9.75, 10.18, 10.34, 10.34};
constexpr std::array<double, 13> kK35V1 = {1.75, 2.01, 2.59, 2.98,  3.56,  4.66, 5.65,
                                           6.85, 8.55, 9.75, 10.18, 10.34, 10.34};
constexpr std::array<double, 13> kK35V10 = {2.35, 2.76, 3.37, 3.72,  4.26,  5.19, 6.08,
                                            7.12, 8.55, 9.75, 10.18, 10.34, 10.34};

constexpr std::array<double, 10> kOmega40 = {0, 0.1, 0.15, 0.22, 0.3, 0.4, 0.43, 0.5, 0.56, 2};
constexpr std::array<double, 10> kK40V01 = {1.7,   5.12,  7.36,  10.56, 13.6,
                                            15.84, 16.64, 17.28, 17.54, 17.54};
constexpr std::array<double, 10> kK40V1 = {3,     6.352, 8,     10.56, 13.6,
                                           15.84, 16.64, 17.28, 17.54, 17.54};
constexpr std::array<double, 10> kK40V10 = {4.3,   7.04,  8.48,  10.56, 13.6,
                                            15.84, 16.64, 17.28, 17.54, 17.54};

// Each curve is read at omega; between the curves the chart is linear in V.
double readKDeltaChart(const KDeltaChart& chart, double omega, double v) {
  const std::array<double, 3> k = {interpolateClamped(chart.omega, chart.v01, omega),
                                   interpolateClamped(chart.omega, chart.v1, omega),
                                   interpolateClamped(chart.omega, chart.v10, omega)};
  return interpolateClamped(kChartVolumes, k, v);
}

// ---- Correction of K-delta for delta other than phi: rows by phi, columns by delta/phi ---------
constexpr std::array<double, 9> kCorrectionPhi = {14, 18, 22, 26, 30, 34, 38, 42, 45};
constexpr std::array<double, 7> kCorrectionRatios = {0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4};
constexpr std::array<std::array<double, 9>, 7> kCorrectionColumns = {{
    {0.83, 0.77, 0.71, 0.64, 0.58, 0.5, 0.42, 0.32, 0.24},   // 0.2
    {0.9, 0.85, 0.8, 0.74, 0.69, 0.63, 0.56, 0.49, 0.43},    // 0.4
    {0.95, 0.92, 0.89, 0.85, 0.82, 0.77, 0.72, 0.66, 0.62},  // 0.6
    {0.99, 0.98, 0.97, 0.95, 0.94, 0.92, 0.9, 0.87, 0.84},   // 0.8
    {1, 1, 1, 1, 1, 1, 1, 1, 1},                             // 1.0
    {1.01, 1.02, 1.02, 1.02, 1.03, 1.05, 1.07, 1.09, 1.12},  // 1.2
    {1.02, 1.03, 1.03, 1.04, 1.06, 1.08, 1.1, 1.13, 1.16},   // 1.4
}};

// ---- Tomlinson adhesion curves against su (kip/ft2) --------------------------------------------
constexpr std::array<double, 10> kAdhesionSu = {0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5};
constexpr std::array<double, 10> kCurveA1 = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::array<double, 10> kCurveA2 = {1, 1, 1, 1, 0.95, 0.875, 0.75, 0.75, 0.75, 0.75};
constexpr std::array<double, 10> kCurveA3 = {1, 1, 0.9, 0.815, 0.68, 0.5, 0.44, 0.4, 0.4, 0.4};
constexpr std::array<double, 10> kCurveB1 = {0.7,   0.519, 0.398, 0.334, 0.298,
                                             0.272, 0.246, 0.226, 0.206, 0.186};
constexpr std::array<double, 10> kCurveB2 = {0.97,  0.84,  0.746, 0.694, 0.675,
                                             0.656, 0.626, 0.599, 0.568, 0.54};
constexpr std::array<double, 10> kCurveC1 = {1,     0.984, 0.923, 0.829, 0.688,
                                             0.443, 0.303, 0.245, 0.238, 0.238};
constexpr std::array<double, 10> kCurveC2 = {1, 1, 1, 1, 0.9, 0.701, 0.502, 0.388, 0.315, 0.299};

double adhesionCurve(const std::array<double, 10>& curve, double su) {
  return interpolateClamped(kAdhesionSu, curve, su);
}

// Tomlinson case of a clay segment: 1 below sand, 2 below soft clay, 3 below stiff clay;
// kUndecided until the segment above decides it.
constexpr int kUndecided = 10;

// ---- The method ---------------------------------------------------------------------------------

double squareUnitsPerArea(const AnalysisInput& input) { return isEnglish(input) ? 144.0 : 1.0E6; }

// K-delta at friction angle phi: linear in phi between the charts of 25, 30, 35 and 40 degrees.
double kDeltaAtPhi(double omega, double v, double phi) {
  if (phi < 25) return kDeltaChart25(omega, v);
  if (phi < 30) {
    const double k25 = kDeltaChart25(omega, v);
    return k25 + (kDeltaChart30(omega, v) - k25) * (phi - 25) / 5;
  }
  if (phi < 35) {
    const double k30 = kDeltaChart30(omega, v);
    return k30 + (kDeltaChart35(omega, v) - k30) * (phi - 30) / 5;
  }
  if (phi < 40) {
    const double k35 = kDeltaChart35(omega, v);
    return k35 + (kDeltaChart40(omega, v) - k35) * (phi - 35) / 5;
  }
  return kDeltaChart40(omega, v);
}

// Nordlund: f = K-delta CF sigma'v sin(delta + omega) / cos(omega) at both segment ends.
void sandSegmentFriction(const AnalysisInput& input, const SegmentGrid& grid,
                         const SegmentStresses& stresses, MethodSteps& out, int k) {
  const double omega = input.pile.taperAngle;
  const double v = fhwaDisplacedVolume(input, grid, out, k);
  const double phi = grid.segmentProperty(k, SoilProperty::frictionAngle);
  const double ratio = nordlundDeltaRatio(v, input.pile.pileType);
  const double delta = phi * ratio;
  const double cf = kDeltaCorrection(ratio, phi);
  const double kDelta = kDeltaAtPhi(omega, v, phi);
  for (int e = 1; e <= 2; ++e) {
    const double f =
        kDelta * cf * stresses.verticalStress(e, k) *
        std::sin(delta / kDegreesPerRadianAsWritten + omega / kDegreesPerRadianAsWritten) /
        std::cos(omega / kDegreesPerRadianAsWritten);
    out.unitFrictionAtEnds(e, k) = f;
    out.plugFriction(e, k) = f;
  }
}

// Working values of one Tomlinson walk down the segments.
struct TomlinsonWalk {
  int tomlinsonCase = 0;
  double clayDepthTotal = 0;  // running total of cohesive row thicknesses
  double lastClayBottom = 0;  // bottom reached by the last clay look-up
};

// Penetration ratio of clay segment k: the depth reached into the cohesive rows over the average
// diameter of the embedded pile.
double penetrationRatio(const AnalysisInput& input, const SegmentGrid& grid, int k,
                        TomlinsonWalk& walk) {
  const double z = grid.segmentBottom(k);
  double top = -0.1;
  double bottom = walk.lastClayBottom;
  for (int r = 1; r < input.soilLayerCount; ++r) {
    if (input.soilDepth(r) < z && z <= input.soilDepth(r + 1)) {
      top = input.soilDepth(r);
      bottom = input.soilDepth(r + 1);
      if (std::fabs(bottom - z) < 0.95) walk.clayDepthTotal += bottom - top;
    }
  }
  const double averageDiameter =
      diameterInLengthUnit(input) - std::tan(kRadiansPerDegreeAsWritten * input.pile.taperAngle) *
                                        (2.0 * input.pile.stickupLength + top + bottom);
  const double bottomReached = std::min(input.pile.pileLength, bottom);
  walk.lastClayBottom = bottomReached;
  return (walk.clayDepthTotal - top + bottomReached) / averageDiameter;
}

// The case is decided by the segment above the first clay segment after sand (or after the
// start): sand above gives 1, soft clay (su below 0.8 kip/ft2) 2, stiff clay 3. No input
// overrides it (column 17 is the tip reference displacement of the load-transfer curves).
void decideTomlinsonCase(const AnalysisInput& input, const SegmentGrid& grid, int k,
                         TomlinsonWalk& walk) {
  if (walk.tomlinsonCase != kUndecided || grid.segmentCount <= 2 || k <= 1) return;
  if (grid.segmentProperty(k - 1, SoilProperty::soilType) - 1 < 1.0E-10) {
    walk.tomlinsonCase = 1;
    return;
  }
  double suAbove = grid.segmentProperty(k - 1, SoilProperty::shearStrength);
  if (!isEnglish(input)) suAbove /= 47.88;
  walk.tomlinsonCase = suAbove < 0.8 ? 2 : 3;
}

// Tomlinson: alpha su outside, alpha times the remolded strength in the driver's slot.
void claySegmentFriction(const AnalysisInput& input, const SegmentGrid& grid, MethodSteps& out,
                         CarriedValues& carried, int k, TomlinsonWalk& walk) {
  const double r = penetrationRatio(input, grid, k, walk);
  decideTomlinsonCase(input, grid, k, walk);
  const double su = grid.segmentProperty(k, SoilProperty::shearStrength);
  const double suChart = isEnglish(input) ? su : su / 47.88;
  double alpha = carried.lastAdhesionFactor;
  switch (walk.tomlinsonCase) {
    case 1:
      alpha = adhesionBelowSand(suChart, r);
      break;
    case 2:
      alpha = adhesionBelowSoftClay(suChart, r);
      break;
    case 3:
      alpha = adhesionBelowStiffClay(suChart, r);
      break;
    default:
      break;
  }
  carried.lastAdhesionFactor = alpha;
  out.unitFrictionAtEnds(1, k) = alpha * su;
  out.unitFrictionAtEnds(2, k) = alpha * su;
  const double remolded = alpha * grid.segmentProperty(k, SoilProperty::remoldedShearStrength);
  out.plugFriction(1, k) = remolded;
  out.plugFriction(2, k) = remolded;
}

}  // namespace

// Displaced volume per unit length at segment k, in ft3/ft: the annulus or the user tip area, the
// full section where the first driver call of the method found the pile plugged, the full
// (tapered) section of an enhanced end without an opening, and the tip area of an H-pile.
double fhwaDisplacedVolume(const AnalysisInput& input, const SegmentGrid& grid,
                           const MethodSteps& fhwa, int k) {
  const PileDefinition& p = input.pile;
  const double d = p.outsideDiameter;
  const double annulus = kQuarterPiAsWritten * (d * d - p.insideDiameter * p.insideDiameter) /
                         squareUnitsPerArea(input);
  double v = p.tipArea > 1.0E-6 ? p.tipArea : annulus;
  const int plug = fhwa.plugState(k);
  if (plug == 1) {
    v = kQuarterPiFourDecimals * d * d / squareUnitsPerArea(input);
  } else if (plug == 2) {
    v = annulus;
  }
  if (p.enhancedEndLength > 0.001 && p.enhancedEndInsideDiameter < 1.0E-5) {
    const double dl = diameterInLengthUnit(input);
    if (p.taperAngle > 0) {
      const double width = dl - 2.0 * std::tan(kRadiansPerDegreeAsWritten * p.taperAngle) *
                                    (p.stickupLength + grid.segmentBottom(k));
      v = kQuarterPiAsWritten * width * width;
    } else {
      v = kQuarterPiFourDecimals * dl * dl;
    }
  }
  if (p.pileType == kHPile && p.tipArea > 1.0E-6) v = p.tipArea;
  if (!isEnglish(input)) v /= 0.0929;  // m2 to ft2
  return v;
}

double nordlundDeltaRatio(double v, int pileType) {
  const int row = std::clamp(pileType, 1, 7);
  return interpolateClamped(kDisplacedVolumes, kDeltaRatioByType[static_cast<std::size_t>(row - 1)],
                            v);
}

double kDeltaChart25(double omega, double v) {
  return readKDeltaChart({kOmega25, kK25V01, kK25V1, kK25V10}, omega, v);
}
double kDeltaChart30(double omega, double v) {
  return readKDeltaChart({kOmega30, kK30V01, kK30V1, kK30V10}, omega, v);
}
double kDeltaChart35(double omega, double v) {
  return readKDeltaChart({kOmega35, kK35V01, kK35V1, kK35V10}, omega, v);
}
double kDeltaChart40(double omega, double v) {
  return readKDeltaChart({kOmega40, kK40V01, kK40V1, kK40V10}, omega, v);
}

double kDeltaCorrection(double ratio, double phi) {
  // Each column read at phi; a ratio of 1.2 or more takes the 1.4 column as it stands.
  std::array<double, 7> atPhi{};
  for (std::size_t c = 0; c < atPhi.size(); ++c) {
    atPhi[c] = interpolateClamped(kCorrectionPhi, kCorrectionColumns[c], phi);
  }
  if (ratio >= 1.2) return atPhi[6];
  return interpolateClamped(std::span(kCorrectionRatios).first(6), std::span(atPhi).first(6),
                            ratio);
}

double adhesionBelowSand(double su, double r) {
  const double a1 = adhesionCurve(kCurveA1, su);
  const double a2 = adhesionCurve(kCurveA2, su);
  const double a3 = adhesionCurve(kCurveA3, su);
  if (r < 10) return a1;
  if (r < 20) return a2 + (20 - r) * (a1 - a2) / 10;
  if (r < 40) return a3 + (40 - r) * (a2 - a3) / 20;
  return a3;
}

double adhesionBelowSoftClay(double su, double r) {
  const double b1 = adhesionCurve(kCurveB1, su);
  const double b2 = adhesionCurve(kCurveB2, su);
  if (r < 10) return b1;
  if (r < 20) return b1 + (r - 10) * (b2 - b1) / 10;
  return b2;
}

double adhesionBelowStiffClay(double su, double r) {
  const double c1 = adhesionCurve(kCurveC1, su);
  const double c2 = adhesionCurve(kCurveC2, su);
  if (r < 10) return c1;
  if (r < 40) return c1 + (r - 10) * (c2 - c1) / 30;
  return c2;
}

void computeFhwaSideFriction(const AnalysisInput& input, const SegmentGrid& grid,
                             const SegmentStresses& stresses, CarriedValues& carried,
                             StepArrays& scratch, MethodSteps& out) {
  TomlinsonWalk walk;
  for (int k = 1; k <= grid.segmentCount; ++k) {
    if (walk.tomlinsonCase <= 0) walk.tomlinsonCase = kUndecided;
    if (grid.segmentProperty(k, SoilProperty::soilType) - 1 <= 0) {
      sandSegmentFriction(input, grid, stresses, out, k);
      walk.tomlinsonCase = kUndecided;
    } else {
      claySegmentFriction(input, grid, out, carried, k, walk);
    }
  }
  computeShaftSteps(input, grid, out.unitFrictionAtEnds,
                    {.frictionLimit = true,
                     .tensionReduction = true,
                     .limitAsItGoes = true,
                     .taperedPerimeter = true},
                    scratch, out);
}

}  // namespace quarn
