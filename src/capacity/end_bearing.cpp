// Not yet written: the procedures below do nothing.
#include "capacity/capacity.hpp"
#include "engine/interpolation.hpp"

namespace quarn {

void computeUnitEndBearing(AnalysisState&) {}
double coneResistanceAt(const AnalysisState&, int) { return 0; }
double coneResistanceFromProfile(const AnalysisState&, double) { return 0; }

double apiNqFromDelta(double delta) {
  static constexpr double kDelta[] = {15, 20, 25, 30, 35};
  static constexpr double kNq[] = {8, 12, 20, 40, 50};
  return interpolateClamped(kDelta, kNq, delta);
}
}  // namespace quarn
