// Small analysis states built by hand for the capacity method tests: a vertical pile over a grid of
// equal segments, with the LRFD factors at 1 and everything else left for the test to set.
#pragma once

#include <memory>

#include "engine/analysis_state.hpp"

namespace quarn::test {

// `segments` segments of `increment` (ft / m) from the ground surface; the length increment and
// the vertical increment are both `increment` unless the test changes them.
inline std::unique_ptr<AnalysisState> makeSegmentGrid(int unitSystem, int segments,
                                                      double increment) {
  auto s = std::make_unique<AnalysisState>();
  s->unitSystem = unitSystem;
  s->segmentCount = segments;
  s->lengthIncrement = increment;
  s->verticalIncrement = increment;
  for (int k = 1; k <= segments; ++k) {
    s->segmentTop(k) = (k - 1) * increment;
    s->segmentBottom(k) = k * increment;
    s->segmentLength(k) = increment;
    s->segmentProperty(k, 15) = 1.0;
    s->segmentProperty(k, 16) = 1.0;
  }
  s->segmentTop(segments + 1) = segments * increment;
  return s;
}

// Embedded length and the penetration step count int(L / dL + 1.0E-6) + 1.
inline void setPileLength(AnalysisState& s, double length) {
  s.pile.pileLength = length;
  s.stepCount = static_cast<int>(length / s.lengthIncrement + 1.0E-6) + 1;
}

// Effective vertical stress growing linearly with depth: unitWeight x depth at every segment end.
inline void setLinearStress(AnalysisState& s, double unitWeight) {
  for (int k = 1; k <= s.segmentCount; ++k) {
    s.verticalStress(1, k) = unitWeight * s.segmentTop(k);
    s.verticalStress(2, k) = unitWeight * s.segmentBottom(k);
  }
}

// English grid of 20 one-foot segments under a 24-inch pile 10 ft long: segment 1 sand with
// phi 35, qc 200000 psf and sigma'v 1 ksf at both ends, every other segment clay.
inline std::unique_ptr<AnalysisState> englishSandSegmentOverClay() {
  auto s = makeSegmentGrid(kEnglish, 20, 1.0);
  s->pile.outsideDiameter = 24;
  setPileLength(*s, 10);
  s->segmentProperty(1, 1) = 1;
  s->segmentProperty(1, 4) = 35;
  s->segmentProperty(1, 12) = 200000;
  s->verticalStress(1, 1) = 1;
  s->verticalStress(2, 1) = 1;
  for (int k = 2; k <= 20; ++k) s->segmentProperty(k, 1) = 2;
  return s;
}

}  // namespace quarn::test
