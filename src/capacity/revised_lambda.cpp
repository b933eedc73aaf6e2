// Revised Lambda side friction: at every penetration step the total skin friction
// lambda (sigma'm + 2 um) P z from the means over the embedded depth, with lambda drawn from the
// pile flexibility; each increment's friction is the growth of that total.
//
// Sources: Vijayvergiya and Focht (1972), "A new way to predict capacity of piles in clay",
// Offshore Technology Conference, OTC 1718; Kraft, Focht and Amerasinghe (1981), "Friction
// capacity of piles driven into clay", J. Geotech. Eng. Div. ASCE 107(GT11).
// Units: English ft, in, kip/ft2 (ksf), kip; SI m, mm, kPa, kN.
#include "capacity/revised_lambda.hpp"

#include <algorithm>
#include <cmath>

#include "capacity/capacity.hpp"
#include "capacity/segment_search.hpp"
#include "capacity/shaft_steps.hpp"

namespace quarn {

namespace {

// Per-segment values of the method.
struct LambdaSegments {
  Table1<double, kMaxSegments> resistance;       // u(k), unit resistance
  Table1<double, kMaxSegments> stressArea;       // S-sigma(k), stress times length
  Table1<double, kMaxSegments> resistanceArea;   // S-u(k), resistance times length
  Table1<double, kMaxSegments> stressAbove;      // S-sigma(1) + ... + S-sigma(k - 1)
  Table1<double, kMaxSegments> resistanceAbove;  // S-u(1) + ... + S-u(k - 1)
};

// Unit resistance of every segment: K sigma'avg tan(phi) in sand, su in clay and silt; nothing
// over the zero-friction length.
void fillSegmentValues(const AnalysisInput& input, const SegmentGrid& grid,
                       const SegmentStresses& stresses, LambdaSegments& seg) {
  const int n = grid.segmentCount;
  for (int k = 1; k <= n; ++k) {
    double kEarth = grid.segmentProperty(k, SoilProperty::earthPressureCoefficient);
    if (kEarth == 0) kEarth = 1.0;
    if (grid.segmentProperty(k, SoilProperty::soilType) - 1 <= 0) {
      seg.resistance(k) = 0.5 * kEarth *
                          (stresses.verticalStress(1, k) + stresses.verticalStress(2, k)) *
                          std::tan(grid.segmentProperty(k, SoilProperty::frictionAngle) /
                                   kDegreesPerRadianAsWritten);
    } else {
      seg.resistance(k) = grid.segmentProperty(k, SoilProperty::shearStrength);
    }
  }
  const double zeroFriction = input.pile.zeroFrictionLength;
  double bottom = 0;
  for (int k = 1; k <= n; ++k) {
    bottom += grid.segmentLength(k);
    if (zeroFriction - bottom < -1.0E-6) break;
    seg.resistance(k) = 0;
    if (std::fabs(zeroFriction - bottom) <= 1.0E-6) break;
  }
  for (int k = 1; k <= n; ++k) {
    seg.stressArea(k) = 0.5 * grid.segmentLength(k) *
                        (stresses.verticalStress(1, k) + stresses.verticalStress(2, k));
    seg.resistanceArea(k) = seg.resistance(k) * grid.segmentLength(k);
  }
  // The sums over the segments above each segment, added from the top as the means add them.
  double stressSum = 0, resistanceSum = 0;
  for (int k = 1; k <= n; ++k) {
    seg.stressAbove(k) = stressSum;
    seg.resistanceAbove(k) = resistanceSum;
    stressSum += seg.stressArea(k);
    resistanceSum += seg.resistanceArea(k);
  }
}

struct DepthMeans {
  double stress = 0;      // sigma'm
  double resistance = 0;  // um
};

// Mean effective stress and mean unit resistance over the depth z.
DepthMeans meansOverDepth(const SegmentGrid& grid, const SegmentStresses& stresses,
                          const LambdaSegments& seg, SegmentDepths::Cursor& cursor,
                          const SegmentDepths& depths, double z) {
  DepthMeans m;
  if (z - grid.segmentLength(1) <= 1.0E-6) {
    const double stressAtZ =
        stresses.verticalStress(1, 1) +
        (stresses.verticalStress(2, 1) - stresses.verticalStress(1, 1)) * z / grid.segmentLength(1);
    m.stress = 0.5 * (stresses.verticalStress(1, 1) + stressAtZ);
    m.resistance = seg.resistance(1);
    return m;
  }
  const int k = cursor.holding(z).k;
  double above = 0, stressSum = 0, resistanceSum = 0;
  if (depths.ordered()) {  // the sums over the segments above, made once
    above = depths.accumulatedLength(k - 1);
    stressSum = seg.stressAbove(k);
    resistanceSum = seg.resistanceAbove(k);
  } else {
    for (int j = 1; j < k; ++j) {
      above += grid.segmentLength(j);
      stressSum += seg.stressArea(j);
      resistanceSum += seg.resistanceArea(j);
    }
  }
  const double d = z - above;
  const double stressAtZ =
      stresses.verticalStress(1, k) +
      (stresses.verticalStress(2, k) - stresses.verticalStress(1, k)) * d / grid.segmentLength(k);
  m.stress = (stressSum + 0.5 * (stresses.verticalStress(1, k) + stressAtZ) * d) / z;
  m.resistance = (resistanceSum + seg.resistance(k) * d) / z;
  return m;
}

// Net section area in in2 or mm2: the user tip area, or the annulus of the enhanced end.
double sectionArea(const AnalysisInput& input) {
  const PileDefinition& p = input.pile;
  if (p.tipArea > 0.0001) return isEnglish(input) ? p.tipArea * 144 : p.tipArea * 1000000;
  return kQuarterPiAsWritten * (p.outsideDiameter * p.outsideDiameter -
                                p.enhancedEndInsideDiameter * p.enhancedEndInsideDiameter);
}

// Pile flexibility parameter mu at depth z.
double flexibility(const AnalysisInput& input, double z, double um) {
  const double d = input.pile.outsideDiameter;
  const double ae = sectionArea(input) * input.pile.elasticModulus;
  if (isEnglish(input)) return kThousandPiAsWritten * d * z * z * um / (ae * 0.1);
  return 3141590 * d * z * z * um / (ae * 2.54);
}

}  // namespace

double revisedLambdaCoefficient(double mu, double um, double stressMean) {
  if (mu == 0) return 0;
  const double line =
      um / stressMean >= 0.4 ? 0.232 - 0.032 * std::log(mu) : 0.178 - 0.016 * std::log(mu);
  return std::max(0.14, line);
}

void computeRevisedLambda(const AnalysisInput& input, const SegmentGrid& grid,
                          const SegmentStresses& stresses, StepArrays& scratch, MethodSteps& out) {
  LambdaSegments seg;
  fillSegmentValues(input, grid, stresses, seg);
  const SegmentDepths depths(grid);
  SegmentDepths::Cursor cursor(depths);

  const int steps = grid.stepCount;
  const double p = kPiAsWritten * diameterInLengthUnit(input);
  const double dl = input.lengthIncrement;
  const bool tension = input.loadingType == kLoadTension;
  auto& unit = out.unitFriction;
  auto& limit = scratch.lambdaFrictionLimitAtStep;

  // cumulative(j) is the running total C(j) of the skin friction down to step j. In tension with
  // a reduction factor t other than 1 the compression total Cc(j) and its unit friction are kept
  // alongside: where a limit or a repeat acts in either, the tension total is t Cc(j), since
  // reducing the running total again at every such step would shrink it towards two increments'
  // worth and then below zero.
  const double t = input.tensionReductionFactor;
  const bool reducedTension = tension && t != 1.0;
  Table1<double, kMaxSteps> cumulative;
  Table1<double, kMaxSteps> compressionTotal;  // Cc(j)
  Table1<double, kMaxSteps> compressionUnit;   // fc(j)
  for (int j = 1; j <= steps; ++j) {
    const double z = (j - 1) * grid.verticalIncrement;
    scratch.stepDepth(j) = z;
    limit(j) = grid.segmentProperty(segmentOrLast(grid, j), SoilProperty::maxUnitFriction);

    const DepthMeans m = meansOverDepth(grid, stresses, seg, cursor, depths, z);
    const double mu = flexibility(input, z, m.resistance);
    const double lambda = revisedLambdaCoefficient(mu, m.resistance, m.stress);
    const double total = lambda * (2 * m.resistance + m.stress) * p * z;

    // A falling total repeats the previous step's unit friction.
    const double f0 = (total - cumulative(j - 1)) / (p * dl);
    double f = j >= 2 && f0 < 1.0E-7 ? unit(j - 1) : f0;
    const bool plain = (j == 1 || f0 >= 1.0E-7) && !(limit(j) < f);  // neither repeated nor limited
    f = std::min(limit(j), f);

    bool asCompression = false;  // the tension total taken as t Cc(j)
    if (reducedTension) {
      const double fc0 = (total - compressionTotal(j - 1)) / (p * dl);
      double fc = j >= 2 && fc0 < 1.0E-7 ? compressionUnit(j - 1) : fc0;
      const bool plainC = (j == 1 || fc0 >= 1.0E-7) && !(limit(j) < fc);
      fc = std::min(limit(j), fc);
      compressionTotal(j) = compressionTotal(j - 1) + dl * p * fc;
      compressionUnit(j) = fc;
      asCompression = !(plain && plainC);
    }

    if (asCompression) {
      cumulative(j) = t * compressionTotal(j);
      unit(j) = t * compressionUnit(j);
    } else if (tension) {
      cumulative(j) = t * (cumulative(j - 1) + dl * p * f);
      unit(j) = (cumulative(j) - cumulative(j - 1)) / (p * dl);
      if (j >= 2 && unit(j) < 1.0E-7) unit(j) = unit(j - 1);
    } else {
      cumulative(j) = cumulative(j - 1) + dl * p * f;
      unit(j) = f;
    }
    out.settlementSkinFriction(j) = cumulative(j);
  }

  // The report's totals are LRFD-factored increment by increment.
  double factored = 0;
  for (int j = 1; j <= steps; ++j) {
    factored += (cumulative(j) - cumulative(j - 1)) *
                grid.segmentProperty(segmentOrLast(grid, j), SoilProperty::frictionFactor);
    out.skinFriction(j) = factored;
    if (input.reducedResistanceSwitch == 1) out.settlementSkinFriction(j) = factored;
  }
}

}  // namespace quarn
