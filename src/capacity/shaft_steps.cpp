#include "capacity/shaft_steps.hpp"

#include <algorithm>
#include <cmath>

#include "capacity/segment_search.hpp"

namespace quarn {

namespace {

constexpr double kEps = 1.0E-6;

// Perimeter of the pile at the bottom of the increment that ends at step depth z; a tapered pile
// narrows by 2 tan(omega) per unit length below its top (the stick-up included).
double perimeterAt(const AnalysisInput& input, const ShaftStepOptions& options, double z) {
  if (options.perimeterScaledLast) {
    return kPiAsWritten * input.pile.outsideDiameter / (isEnglish(input) ? 12.0 : 1000.0);
  }
  const double d = diameterInLengthUnit(input);
  const double omega = input.pile.taperAngle;
  if (options.taperedPerimeter && omega > 0) {
    return kPiAsWritten * (d - 2.0 * std::tan(kRadiansPerDegreeAsWritten * omega) *
                                   (z + input.pile.stickupLength));
  }
  return kPiAsWritten * d;
}

double trapezoid(const ShaftStepOptions& options, double a, double b, double dl, double p) {
  return options.halvedLengthFirst ? (a + b) * (dl / 2.0) * p : (a + b) * dl / 2.0 * p;
}

}  // namespace

void computeShaftSteps(const AnalysisInput& input, const SegmentGrid& grid,
                       const Table2<double, 2, kMaxSegments>& segmentFriction,
                       const ShaftStepOptions& options, StepArrays& scratch, MethodSteps& out) {
  const int steps = grid.stepCount;
  const double dz = grid.verticalIncrement;
  const double dl = input.lengthIncrement;
  const bool reduce = options.tensionReduction && input.loadingType == kLoadTension;
  auto& unit = options.limitAsItGoes ? out.unitFriction : scratch.unitFrictionAtStep;
  auto& limit = scratch.frictionLimitAtStep;
  auto& increment = scratch.skinFrictionIncrement;
  auto& factored = scratch.factoredSkinFrictionAtStep;

  for (int i = 1; i <= steps + 1; ++i) scratch.stepDepth(i) = (i - 1) * dz;

  // Unit friction at each step depth: nothing above the zero-friction length, below it the
  // method's value interpolated inside the segment that holds the depth.
  const SegmentDepths depths(grid);
  SegmentDepths::Cursor cursor(depths);
  for (int i = 1; i <= steps; ++i) {
    const double z = scratch.stepDepth(i);
    if (z - input.pile.zeroFrictionLength <= -kEps) {
      unit(i) = 0;
      continue;
    }
    const SegmentAt at = cursor.holding(z);
    unit(i) = valueInSegment(segmentFriction(1, at.k), segmentFriction(2, at.k), at);
  }
  // The maximum unit friction of the segment whose top lies at the step.
  if (options.frictionLimit) {
    for (int i = 1; i <= steps; ++i) {
      limit(i) = grid.segmentProperty(segmentOrLast(grid, i), SoilProperty::maxUnitFriction);
    }
  }
  // FHWA and USACE leave every sum of a single step as it was.
  if (options.limitAsItGoes && steps < 2) return;
  if (!options.limitAsItGoes) {
    if (reduce) {
      for (int i = 1; i <= steps; ++i) unit(i) *= input.tensionReductionFactor;
    }
    for (int i = 1; i <= steps; ++i) {
      out.unitFriction(i) = options.frictionLimit ? std::min(unit(i), limit(i)) : unit(i);
    }
  }

  // Trapezoids over each length increment, capped by the same integral of the limits.
  increment(1) = 0;
  for (int i = 2; i <= steps; ++i) {
    const double p = perimeterAt(input, options, scratch.stepDepth(i));
    if (options.limitAsItGoes && reduce) unit(i) *= input.tensionReductionFactor;
    double q = trapezoid(options, unit(i - 1), unit(i), dl, p);
    if (options.frictionLimit) {
      const double qMax = trapezoid(options, limit(i - 1), limit(i), dl, p);
      if (options.limitAsItGoes) {
        // The increment used the unlimited value; the step keeps the limited one.
        unit(i) = std::min(limit(i), unit(i));
        if (q - qMax > kEps) q = qMax;
      } else {
        q = q - qMax <= kEps ? q : qMax;
      }
    }
    increment(i) = q;
  }

  // The plain and the LRFD-factored sums (the factor of segment i); the tables show the factored.
  double plain = 0;
  factored(1) = 0;
  out.skinFriction(1) = 0;
  for (int i = 2; i <= steps; ++i) {
    plain += increment(i);
    factored(i) =
        factored(i - 1) +
        increment(i) * grid.segmentProperty(segmentOrLast(grid, i), SoilProperty::frictionFactor);
    out.skinFriction(i) = factored(i);
    if (input.reducedResistanceSwitch == 0) {
      out.settlementSkinFriction(i) = plain;
    } else if (input.reducedResistanceSwitch == 1) {
      out.settlementSkinFriction(i) = factored(i);
    }
  }
}

}  // namespace quarn
