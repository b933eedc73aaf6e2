// t-z and q-w curve builders and the soil look-ups at a node's depth.
#include "settlement/transfer_curves.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "model/codes.hpp"
#include "model/interpolation.hpp"
#include "model/units.hpp"

namespace quarn {

namespace {

using CurveRow = std::array<double, kCurvePointCount>;

constexpr double kPsfPerPsi = 144.0;
constexpr double kPsfPerKpa = 20.89;
constexpr double kNoCurveLoad = 1.0E-9;  // a friction limit not above it gives a curve of zeros

// Default t-z family: movements in units of the peak displacement, loads in units of tMax. The
// clay curve softens to the residual ratio from point 7 on; the sand curve stays at tMax.
constexpr CurveRow kDefaultTzMovementRatio = {0, 0.16, 0.31, 0.57, 0.80, 1.0, 2.0, 3.0, 5.0, 20.0};
constexpr CurveRow kDefaultTzLoadRatio = {0, 0.30, 0.50, 0.75, 0.90, 1.0, 1.0, 1.0, 1.0, 1.0};
constexpr int kFirstResidualPoint = 7;
constexpr double kDefaultPeakPerDiameter = 0.01;
constexpr double kDefaultResidualRatio = 0.9;

// USACE t-z family: fixed movements in inches for clay and sand; the clay loads in units of tMax.
constexpr CurveRow kUsaceTzMovement = {0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.50, 10.0};
constexpr CurveRow kUsaceClayLoadRatio = {0, 0.18, 0.38, 0.79, 0.97, 1.0, 0.97, 0.93, 0.93, 0.93};

// Initial stiffness of the USACE sand curve (psf per inch) against the friction angle: within
// each range the stiffness is base + slope x (angle - from). The ranges rise in three ramps
// separated by steps (12666.6 at 34 degrees, then 14000).
struct StiffnessRange {
  double upTo;  // upper friction angle of the range, degrees (inclusive)
  double base;
  double slope;
  double from;
};
constexpr std::array<StiffnessRange, 7> kUsaceSandStiffness = {{
    {28.0, 6000.0, 0.0, 0.0},
    {31.0, 6000.0, 1333.3, 28.0},
    {32.0, 10000.0, 0.0, 0.0},
    {34.0, 10000.0, 1333.3, 32.0},
    {35.0, 14000.0, 0.0, 0.0},
    {38.0, 14000.0, 1333.3, 35.0},
    {std::numeric_limits<double>::infinity(), 18000.0, 0.0, 0.0},
}};

// Default tip curve: movements in units of the outer diameter, loads in units of the tip
// capacity.
constexpr CurveRow kDefaultTipMovementRatio = {0,     0.0005, 0.001, 0.002, 0.013,
                                               0.042, 0.073,  0.10,  0.15,  0.20};
constexpr CurveRow kDefaultTipLoadRatio = {0, 0.0625, 0.125, 0.25, 0.50, 0.75, 0.90, 1.0, 1.0, 1.0};

// USACE tip curve: fixed movements in inches.
constexpr CurveRow kUsaceTipMovement = {0, 0.0001, 0.005, 0.01, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0};
constexpr double kUsaceSandReferencePerDiameter = 0.05;
constexpr double kUsaceClayStrainAtHalf = 0.005;  // w50 = 2 x 0.005 x D

// Exponent of the USACE sand tip curve against the tip friction angle (upper bound inclusive).
struct ExponentRange {
  double upTo;
  double exponent;
};
constexpr std::array<ExponentRange, 3> kUsaceSandTipExponent = {{
    {31.0, 0.5},
    {38.0, 0.333},
    {std::numeric_limits<double>::infinity(), 0.25},
}};

bool usesUsaceCurves(const AnalysisInput& in) { return in.loadTransferMethod == kUsace; }

// A depth below ground in the unit of the soil profile (ft / m).
double profileDepth(const AnalysisInput& in, double depth) {
  return isEnglish(in) ? depth / 12.0 : depth;
}

double usaceSandStiffness(double frictionAngle) {
  for (const StiffnessRange& r : kUsaceSandStiffness) {
    if (frictionAngle <= r.upTo) return r.base + r.slope * (frictionAngle - r.from);
  }
  return kUsaceSandStiffness.back().base;
}

double usaceSandTipExponent(double frictionAngle) {
  for (const ExponentRange& r : kUsaceSandTipExponent) {
    if (frictionAngle <= r.upTo) return r.exponent;
  }
  return kUsaceSandTipExponent.back().exponent;
}

// Fixed USACE movements in the solver unit of length.
double usaceMovement(const AnalysisInput& in, double inches) {
  return isEnglish(in) ? inches : inches / kInchesPerMetre;
}

double defaultPeakDisplacement(double outsideDiameter, double zPeak) {
  return zPeak > 0 ? zPeak : kDefaultPeakPerDiameter * outsideDiameter;
}

void buildDefaultTzCurve(double outsideDiameter, TzNode& node, double zPeak, double residualRatio,
                         bool softening) {
  const double peak = defaultPeakDisplacement(outsideDiameter, zPeak);
  const double residual = residualRatio > 0 ? residualRatio : kDefaultResidualRatio;
  LoadTransferCurve& c = node.curve;
  c.pointCount = kCurvePointCount;
  for (int p = 1; p <= kCurvePointCount; ++p) {
    const std::size_t k = static_cast<std::size_t>(p - 1);
    const double loadRatio =
        softening && p >= kFirstResidualPoint ? residual : kDefaultTzLoadRatio[k];
    c.movement(p) = kDefaultTzMovementRatio[k] * peak;
    c.load(p) = loadRatio * node.tMax;
  }
}

void buildUsaceClayTzCurve(const AnalysisInput& in, TzNode& node) {
  LoadTransferCurve& c = node.curve;
  c.pointCount = kCurvePointCount;
  for (int p = 1; p <= kCurvePointCount; ++p) {
    const std::size_t k = static_cast<std::size_t>(p - 1);
    c.movement(p) = usaceMovement(in, kUsaceTzMovement[k]);
    c.load(p) = kUsaceClayLoadRatio[k] * node.tMax;
  }
}

// Hyperbolic curve t = z / (z / tf + 1 / k), computed in psf and inches.
void buildUsaceSandTzCurve(const AnalysisInput& in, TzNode& node) {
  const double psfPerStress = isEnglish(in) ? kPsfPerPsi : kPsfPerKpa;
  const double tf = psfPerStress * node.tMax;
  const double k = usaceSandStiffness(node.frictionAngle);
  LoadTransferCurve& c = node.curve;
  c.pointCount = kCurvePointCount;
  c.movement(1) = 0;
  c.load(1) = 0;
  for (int p = 2; p <= kCurvePointCount; ++p) {
    const double z = kUsaceTzMovement[static_cast<std::size_t>(p - 1)];
    c.load(p) = tf > kNoCurveLoad ? z / (z / tf + 1.0 / k) / psfPerStress : 0.0;
    c.movement(p) = usaceMovement(in, z);
  }
}

}  // namespace

double solverDiameter(const AnalysisInput& in, double diameter) {
  return isEnglish(in) ? diameter : diameter / 1000.0;
}

double unitSideFrictionAt(const AnalysisInput& in, const SegmentGrid& grid,
                          const LoadTransferHandover& handover, double depth) {
  const double z = profileDepth(in, depth);
  const int n = grid.stepCount;
  if (n < 1) return 0.0;
  const double h = in.lengthIncrement;
  double value = handover.sideFrictionProfile(n);
  if (z <= 0.0) {  // the first pair lies at the ground surface
    value = handover.sideFrictionProfile(1);
  } else if (z < (n - 1) * h) {
    // The first k whose depth (k - 1) h is at z or below it. The depths grow with k, so the
    // search may start near z / h and step to that k instead of walking from the top.
    int k = 2;
    if (h > 0.0 && std::isfinite(h)) {
      const double guess = z / h + 1.0;
      k = guess < 2.0 ? 2 : (guess > n ? n : static_cast<int>(guess));
      while (k > 2 && (k - 2) * h >= z) --k;
      while (k < n && (k - 1) * h < z) ++k;
    }
    for (; k <= n; ++k) {
      const double dk = (k - 1) * h;
      if (z == dk) {
        value = handover.sideFrictionProfile(k);
        break;
      }
      if (dk > z) {
        value = interpolateLine((k - 2) * h, handover.sideFrictionProfile(k - 1), dk,
                                handover.sideFrictionProfile(k), z);
        break;
      }
    }
  }
  return isEnglish(in) ? value * 1000.0 / 12.0 / 12.0 : value;
}

double layerValueAt(const AnalysisInput& in, int column, double depth) {
  const int m = in.soilLayerCount;
  if (m < 1) return 0.0;
  const double z = profileDepth(in, depth);
  if (z <= 0) return in.soilProperty(1, column);
  if (z >= in.soilDepth(m)) return in.soilProperty(m, column);
  for (int i = 1; i <= m / 2; ++i) {
    const int top = 2 * i - 1;
    const int bottom = 2 * i;
    if (z == in.soilDepth(top)) return in.soilProperty(top, column);
    if (in.soilDepth(bottom) > z) {
      if (in.soilDepth(bottom) == in.soilDepth(top)) return in.soilProperty(top, column);
      return interpolateLine(in.soilDepth(top), in.soilProperty(top, column), in.soilDepth(bottom),
                             in.soilProperty(bottom, column), z);
    }
  }
  return 0.0;
}

int soilTypeAt(const AnalysisInput& in, double depth) {
  const int m = in.soilLayerCount;
  if (m < 1) return 0;
  const double z = profileDepth(in, depth);
  const auto typeOfRow = [&in](int row) {
    return static_cast<int>(in.soilProperty(row, SoilProperty::soilType));
  };
  if (z <= 0) return typeOfRow(1);
  if (z >= in.soilDepth(m)) return typeOfRow(m);
  for (int i = 1; i <= m / 2; ++i) {
    if (in.soilDepth(2 * i) >= z) return typeOfRow(2 * i);
  }
  return 0;
}

void buildClayTzCurve(const AnalysisInput& in, double outsideDiameter, TzNode& node, double zPeak,
                      double residualRatio) {
  if (usesUsaceCurves(in)) {
    buildUsaceClayTzCurve(in, node);
  } else {
    buildDefaultTzCurve(outsideDiameter, node, zPeak, residualRatio, true);
  }
}

void buildSandTzCurve(const AnalysisInput& in, double outsideDiameter, TzNode& node, double zPeak) {
  if (usesUsaceCurves(in)) {
    buildUsaceSandTzCurve(in, node);
  } else {
    buildDefaultTzCurve(outsideDiameter, node, zPeak, 0.0, false);
  }
}

void applyTzModifiers(const AnalysisInput& in, TzNode& node, double depth) {
  const TzModifierTable& m = in.tzModifiers;
  const int n = m.rowCount;
  if (in.tzModifierSwitch != 1 || n < 1) return;
  double loadFactor = m.loadMultiplier(n);
  double movementFactor = m.movementMultiplier(n);
  if (depth <= m.depth(1)) {
    loadFactor = m.loadMultiplier(1);
    movementFactor = m.movementMultiplier(1);
  } else if (depth < m.depth(n)) {
    for (int r = 2; r <= n; ++r) {
      if (depth == m.depth(r)) {
        loadFactor = m.loadMultiplier(r);
        movementFactor = m.movementMultiplier(r);
        break;
      }
      if (m.depth(r) > depth) {
        loadFactor = interpolateLine(m.depth(r - 1), m.loadMultiplier(r - 1), m.depth(r),
                                     m.loadMultiplier(r), depth);
        movementFactor = interpolateLine(m.depth(r - 1), m.movementMultiplier(r - 1), m.depth(r),
                                         m.movementMultiplier(r), depth);
        break;
      }
    }
  }
  for (int p = 1; p <= kCurvePointCount; ++p) {
    node.curve.load(p) *= loadFactor;
    node.curve.movement(p) *= movementFactor;
  }
}

void buildNodeCurve(const AnalysisInput& in, double outsideDiameter, TzNode& node) {
  node.peakDisplacement = layerValueAt(in, SoilProperty::peakDisplacement, node.depth);
  node.residualRatio = layerValueAt(in, SoilProperty::residualRatio, node.depth);
  if (node.soilType == kClay) {
    buildClayTzCurve(in, outsideDiameter, node, node.peakDisplacement, node.residualRatio);
  } else {
    buildSandTzCurve(in, outsideDiameter, node, node.peakDisplacement);
  }
  applyTzModifiers(in, node, profileDepth(in, node.depth));
}

LoadTransferCurve buildTipCurve(const AnalysisInput& in, double tipCapacity, double outsideDiameter,
                                int tipSoilType, double tipFrictionAngle,
                                double tipReferenceDisplacement) {
  const double qp = isEnglish(in) ? tipCapacity * 1000.0 : tipCapacity;
  const double d = outsideDiameter;
  LoadTransferCurve c;
  c.pointCount = kCurvePointCount;
  if (!usesUsaceCurves(in)) {
    for (int p = 1; p <= kCurvePointCount; ++p) {
      const std::size_t k = static_cast<std::size_t>(p - 1);
      c.movement(p) = kDefaultTipMovementRatio[k] * d;
      c.load(p) = kDefaultTipLoadRatio[k] * qp;
    }
    return c;
  }
  for (int p = 1; p <= kCurvePointCount; ++p) {
    c.movement(p) = usaceMovement(in, kUsaceTipMovement[static_cast<std::size_t>(p - 1)]);
  }
  c.load(1) = 0;
  if (tipSoilType == kSand || tipSoilType == kSilt) {
    const double wr = tipReferenceDisplacement > 0 ? tipReferenceDisplacement
                                                   : kUsaceSandReferencePerDiameter * d;
    const double e = usaceSandTipExponent(tipFrictionAngle);
    for (int p = 2; p <= kCurvePointCount; ++p) c.load(p) = qp * std::pow(c.movement(p) / wr, e);
  } else {
    const double w50 = 2.0 * kUsaceClayStrainAtHalf * d;
    for (int p = 2; p <= kCurvePointCount; ++p) {
      c.load(p) = std::min(qp, 0.5 * qp * std::pow(c.movement(p) / w50, 0.5));
    }
  }
  return c;
}

void applyTipCurveModifiers(const AnalysisInput& in, LoadTransferCurve& curve) {
  if (in.tipModifierSwitch != 1) return;
  for (int p = 1; p <= kCurvePointCount; ++p) {
    curve.load(p) *= in.tipModifiers.loadMultiplier;
    curve.movement(p) *= in.tipModifiers.movementMultiplier;
  }
}

double curveValueAt(const LoadTransferCurve& curve, double movement) {
  for (int p = 1; p <= kCurvePointCount; ++p) {
    if (curve.movement(p) == movement) return curve.load(p);
    if (curve.movement(p) > movement) {
      if (p == 1) return curve.load(1);
      return interpolateLine(curve.movement(p - 1), curve.load(p - 1), curve.movement(p),
                             curve.load(p), movement);
    }
  }
  return curve.load(kCurvePointCount);
}

bool curveAscending(const LoadTransferCurve& curve) {
  if (!(curve.movement(1) == curve.movement(1))) return false;
  for (int p = 2; p <= kCurvePointCount; ++p) {
    if (!(curve.movement(p) >= curve.movement(p - 1))) return false;
  }
  return true;
}

double curveValueAtAscending(const LoadTransferCurve& curve, double movement) {
  // The walk of curveValueAt stops at the first point at or beyond the movement: none when the
  // movement lies beyond the last point (or is undefined).
  if (!(movement <= curve.movement(kCurvePointCount))) return curve.load(kCurvePointCount);
  int low = 1, high = kCurvePointCount;
  while (low < high) {
    const int mid = (low + high) / 2;
    if (curve.movement(mid) >= movement) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  const int p = low;
  if (curve.movement(p) == movement) return curve.load(p);
  if (p == 1) return curve.load(1);
  return interpolateLine(curve.movement(p - 1), curve.load(p - 1), curve.movement(p), curve.load(p),
                         movement);
}

double tipLoadAt(const LoadTransferCurve& curve, double movement) {
  for (int p = 1; p <= kCurvePointCount; ++p) {
    if (curve.movement(p) >= movement) {
      if (p == 1) return curve.load(1);
      return interpolateLine(curve.movement(p - 1), curve.load(p - 1), curve.movement(p),
                             curve.load(p), movement);
    }
  }
  return curve.load(kCurvePointCount);
}

}  // namespace quarn
