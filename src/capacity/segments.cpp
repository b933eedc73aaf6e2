// The segment pass: the grid of computation segments, the soil values at mid-segment, the
// effective vertical stress at both segment ends, missing friction angles from the blow count,
// missing undrained shear strengths from the cone resistance, and the USACE critical depth with
// the stress limited at it.
#include <array>

#include "capacity/capacity.hpp"
#include "model/interpolation.hpp"

namespace quarn {

namespace {

constexpr int kInterpolatedColumnsLast = 17;

// ---- Blow-count charts ----------------------------------------------------------------------

// Friction angle against blow count at an overburden of 0, 20 and 40 lb/in2.
constexpr std::array<double, 7> kPhi0N{0, 2, 4, 6, 10, 15, 20};
constexpr std::array<double, 7> kPhi0{0, 32, 34, 36, 38, 42, 45};
constexpr std::array<double, 11> kPhi20N{6, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
constexpr std::array<double, 11> kPhi20{30, 32, 34, 36, 37, 39, 40, 41, 42, 44, 45};
constexpr std::array<double, 17> kPhi40N{10, 15, 20, 25, 30, 35, 40, 45, 50,
                                         55, 60, 65, 70, 75, 80, 85, 90};
constexpr std::array<double, 17> kPhi40{31, 32, 34, 35, 36, 36, 37, 38, 39,
                                        39, 40, 41, 42, 42, 43, 44, 44};
// Upper bound of the correlated angle at an overburden of 0 and of 40 lb/in2.
constexpr std::array<double, 5> kBoundN{3, 4, 10, 30, 60};
constexpr std::array<double, 5> kBound0{30, 32, 35, 40, 43};
constexpr std::array<double, 5> kBound40{25, 27, 30, 35, 38};

double phi0(double n) { return interpolateClamped(kPhi0N, kPhi0, n); }
double phi20(double n) { return interpolateClamped(kPhi20N, kPhi20, n); }
double phi40(double n) { return interpolateClamped(kPhi40N, kPhi40, n); }

// The chart angle before the upper bound; `angle` is returned when the chart leaves it unchanged.
double chartFrictionAngle(double angle, double n, double b) {
  if (b <= 20.0) {
    if (n < 6.0) return phi0(n) - (b / 20.0) * (phi0(n) - 30.0);
    if (n < 20.0) return phi0(n) - (b / 20.0) * (phi0(n) - phi20(n));
    if (n < 55.0) return phi20(n) + ((20.0 - b) / 20.0) * (45.0 - phi20(n));
    if (n == 55.0) return 45.0 + 0.3 * (20.0 - b);
    if (n < 90.0) return phi40(n) + ((40.0 - b) / 20.0) * (45.0 - phi40(n));
    return 50.0;
  }
  if (b < 40.0) {
    if (n <= 6.0) return 30.0;
    if (n < 10.0) return 30.0 + 0.5 * (n - 6.0);
    if (n <= 55.0) return phi20(n) - ((b - 20.0) / 20.0) * (phi20(n) - phi40(n));
    if (n < 90.0) return phi40(n) + ((40.0 - b) / 20.0) * (45.0 - phi40(n));
    if (n == 90.0) return angle;
    return 50.0;
  }
  if (n > 10.0 && n < 90.0) return phi40(n);
  return angle;
}

double frictionAngleBound(double n, double b) {
  const double f0 = interpolateClamped(kBoundN, kBound0, n);
  const double f40 = interpolateClamped(kBoundN, kBound40, n);
  if (b <= 0.0) return f0;
  if (b >= 40.0) return f40;
  return f0 + (f40 - f0) * b / 40.0;
}

// ---- Segment values --------------------------------------------------------------------------

// Soil values at the middle of segment k from the row pair (r, r + 1), r chosen by the segment
// top and never moving back. The search stops at the last row pair, whose line is then extended
// downward; a pair without width (1.0E-6 or less: a layer collapsed to a single depth) gives the
// upper row. Rows pair up into layers (1, 2), (3, 4), ..., so an even r bounds a gap between two
// layers: a middle below the gap takes the lower layer's top row as it stands, since the line
// across the gap extended below it runs off to absurd values (a sand row's 9,999,999 "no limit"
// falling to a clay row's few ksf turns negative one segment lower).
// The records of the segment pass.
struct SegmentRecords {
  const AnalysisInput& input;
  SegmentGrid& grid;
  SegmentStresses& stresses;
  CarriedValues& carried;
};

void takeSoilValues(const SegmentRecords& s, int k, int& r) {
  const double top = s.grid.segmentTop(k);
  while (r + 1 < s.input.soilLayerCount && s.input.soilDepth(r + 1) - top <= 1.0E-6) ++r;
  const double middle = top + s.grid.verticalIncrement / 2.0;
  const double width = s.input.soilDepth(r + 1) - s.input.soilDepth(r);
  const double x = middle - s.input.soilDepth(r);
  const bool acrossGap = r % 2 == 0;
  for (int j = 2; j <= kInterpolatedColumnsLast; ++j) {
    const double upper = s.input.soilProperty(r, j);
    const double lower = s.input.soilProperty(r + 1, j);
    if (width <= 1.0E-6) {
      s.grid.segmentProperty(k, j) = upper;
    } else if (acrossGap && x > width) {
      s.grid.segmentProperty(k, j) = lower;
    } else {
      s.grid.segmentProperty(k, j) = upper + (lower - upper) * x / width;
    }
  }
  s.grid.segmentProperty(k, SoilProperty::soilType) =
      s.input.soilProperty(r, SoilProperty::soilType);
  if (s.grid.segmentProperty(k, SoilProperty::earthPressureCoefficient) == 0.0)
    s.grid.segmentProperty(k, SoilProperty::earthPressureCoefficient) = 0.8;
  if (s.input.unitSystem == kEnglish) {
    // The user's unit skin friction and end bearing from lb/ft2 to kip/ft2, reduced for tension
    // whatever the loading.
    for (int j : {13, 14}) {
      s.grid.segmentProperty(k, j) =
          s.grid.segmentProperty(k, j) * s.input.tensionReductionFactor / 1000.0;
    }
  }
}

// Effective vertical stress at both ends of segment k (kip/ft2 or kPa), accumulated from above.
void accumulateStress(const SegmentRecords& s, int k) {
  double weight = (s.grid.segmentBottom(k) - s.grid.segmentTop(k)) *
                  s.grid.segmentProperty(k, SoilProperty::unitWeight);
  if (s.input.unitSystem == kEnglish) weight /= 1000.0;
  s.stresses.verticalStress(1, k) = k == 1 ? 0.0 : s.stresses.verticalStress(2, k - 1);
  s.stresses.verticalStress(2, k) = s.stresses.verticalStress(1, k) + weight;
}

// A missing friction angle from the blow count at the segment bottom's overburden (lb/in2); a
// segment without blow count takes the last correlation made in the run.
void supplyFrictionAngle(const SegmentRecords& s, int k) {
  if (s.grid.segmentProperty(k, SoilProperty::frictionAngle) >= 1.0E-10) return;
  const double n = s.grid.segmentProperty(k, SoilProperty::blowCount);
  if (n > 0.0) {
    const double overburden = s.input.unitSystem == kEnglish
                                  ? 1000.0 * s.stresses.verticalStress(2, k) / 144.0
                                  : s.stresses.verticalStress(2, k) / 6.8948;
    sptFrictionAngle(s.carried.lastSptFrictionAngle, n, overburden);
  }
  s.grid.segmentProperty(k, SoilProperty::frictionAngle) = s.carried.lastSptFrictionAngle;
}

// A missing undrained shear strength from column 12 / 15. With CPT data column 12 holds the cone
// resistance as read, in psf in the English system, while su is held in ksf.
void supplyShearStrength(const SegmentRecords& s, int k) {
  if (s.grid.segmentProperty(k, SoilProperty::shearStrength) >= 1.0E-10) return;
  double su = s.grid.segmentProperty(k, SoilProperty::coneResistance) / 15.0;
  if (s.input.unitSystem == kEnglish && s.input.cptDataSwitch > 0) su /= 1000.0;
  s.grid.segmentProperty(k, SoilProperty::shearStrength) = su;
}

// Critical depth of a sand segment from its friction angle: 10, 15 or 20 diameters.
double sandCriticalDepth(double phi, double diameterLength) {
  if (phi < 33.0) return 10.0 * diameterLength;
  if (phi < 36.0) return 15.0 * diameterLength;
  return 20.0 * diameterLength;
}

// The effective stress at depth dc on the line of the segment above the first segment j >= 2
// whose bottom reaches dc.
double stressAtCriticalDepth(const AnalysisInput& input, const SegmentGrid& grid,
                             const SegmentStresses& stresses, int k, double dc) {
  int j = 2;
  while (j < k && grid.segmentBottom(j) < dc) ++j;
  const double scale = input.unitSystem == kEnglish ? 1000.0 : 1.0;
  if (j == 2)
    return (dc - grid.segmentTop(1)) * grid.segmentProperty(1, SoilProperty::unitWeight) / scale;
  return stresses.verticalStress(2, j - 2) +
         (dc - grid.segmentTop(j - 1)) * grid.segmentProperty(j - 1, SoilProperty::unitWeight) /
             scale;
}

}  // namespace

void sptFrictionAngle(double& angle, double n, double b) {
  const double value = chartFrictionAngle(angle, n, b);
  const double bound = frictionAngleBound(n, b);
  angle = value > bound ? bound : value;
}

void limitStressAtCriticalDepth(const AnalysisInput& input, const SegmentGrid& grid,
                                SegmentStresses& stresses, CarriedValues& carried) {
  const int method = input.usaceCriticalDepthMethod;
  // The stress method finds its depth afresh; the others take the input's.
  double& criticalDepth = carried.usaceCriticalDepth;
  criticalDepth = method == 1 ? 0.0 : input.usaceCriticalDepth;
  const int n = grid.segmentCount;
  if (n < 1) return;
  const bool english = input.unitSystem == kEnglish;
  const double diameterLength =
      english ? input.pile.outsideDiameter / 12.0 : input.pile.outsideDiameter / 1000.0;
  const double threshold = english ? 3.5 : 167.58;
  stresses.limitedVerticalStress(1, 1) = 0.0;
  stresses.limitedVerticalStress(2, 1) = stresses.verticalStress(2, 1);

  double& dc = carried.carriedCriticalDepth;
  for (int k = 2; k <= n; ++k) {
    if (method == 1 && stresses.verticalStress(2, k) > threshold && criticalDepth < 1.0E-5) {
      criticalDepth = grid.segmentBottom(k);
    }
    if (grid.segmentProperty(k, SoilProperty::soilType) < 1.5)
      dc = sandCriticalDepth(grid.segmentProperty(k, SoilProperty::frictionAngle), diameterLength);
  }

  for (int k = 2; k <= n; ++k) {
    if (grid.segmentProperty(k, SoilProperty::soilType) < 1.5)
      dc = sandCriticalDepth(grid.segmentProperty(k, SoilProperty::frictionAngle), diameterLength);
    double depth = dc;
    bool limited = true;
    if (method == 2) depth = criticalDepth;
    if (method == 1) {
      depth = criticalDepth;
      limited = criticalDepth >= 1.0E-5;
    }
    if (!limited || grid.segmentBottom(k) < depth) {
      stresses.limitedVerticalStress(2, k) = stresses.verticalStress(2, k);
    } else {
      stresses.limitedVerticalStress(2, k) = stressAtCriticalDepth(input, grid, stresses, k, depth);
    }
  }
  for (int k = 1; k < n; ++k)
    stresses.limitedVerticalStress(1, k + 1) = stresses.limitedVerticalStress(2, k);
}

void evaluateSegments(const AnalysisInput& input, SegmentGrid& grid, SegmentStresses& stresses,
                      CarriedValues& carried) {
  const int n = grid.segmentCount;
  grid.segmentTop(1) = 0.0;
  for (int k = 1; k <= n; ++k) {
    grid.segmentBottom(k) = grid.segmentTop(k) + grid.verticalIncrement;
    grid.segmentTop(k + 1) = grid.segmentBottom(k);
  }
  const SegmentRecords s{input, grid, stresses, carried};
  int r = 1;
  for (int k = 1; k <= n; ++k) {
    takeSoilValues(s, k, r);
    accumulateStress(s, k);
    supplyFrictionAngle(s, k);
    supplyShearStrength(s, k);
  }
  limitStressAtCriticalDepth(input, grid, stresses, carried);
}

bool anySegmentCarriesUserValues(const SegmentGrid& grid) {
  for (int k = 1; k <= grid.segmentCount; ++k) {
    if (grid.segmentProperty(k, SoilProperty::userUnitFriction) != 0.0 ||
        grid.segmentProperty(k, SoilProperty::userUnitBearing) != 0.0)
      return true;
  }
  return false;
}

}  // namespace quarn
