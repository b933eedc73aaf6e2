// Small analysis states built by hand for the capacity method tests: a vertical pile over a grid of
// equal segments, with the LRFD factors at 1 and everything else left for the test to set.
#pragma once

#include <memory>

#include "model/analysis_state.hpp"

namespace quarn::test {

// `segments` segments of `increment` (ft / m) from the ground surface; the length increment and
// the vertical increment are both `increment` unless the test changes them.
inline std::unique_ptr<AnalysisState> makeSegmentGrid(int unitSystem, int segments,
                                                      double increment) {
  auto s = std::make_unique<AnalysisState>();
  s->input.unitSystem = unitSystem;
  s->grid.segmentCount = segments;
  s->input.lengthIncrement = increment;
  s->grid.verticalIncrement = increment;
  for (int k = 1; k <= segments; ++k) {
    s->grid.segmentTop(k) = (k - 1) * increment;
    s->grid.segmentBottom(k) = k * increment;
    s->grid.segmentLength(k) = increment;
    s->grid.segmentProperty(k, 15) = 1.0;
    s->grid.segmentProperty(k, 16) = 1.0;
  }
  s->grid.segmentTop(segments + 1) = segments * increment;
  return s;
}

// Embedded length and the penetration step count int(L / dL + 1.0E-6) + 1.
inline void setPileLength(AnalysisState& s, double length) {
  s.input.pile.pileLength = length;
  s.grid.stepCount = static_cast<int>(length / s.input.lengthIncrement + 1.0E-6) + 1;
}

// Effective vertical stress growing linearly with depth: unitWeight x depth at every segment end.
inline void setLinearStress(AnalysisState& s, double unitWeight) {
  for (int k = 1; k <= s.grid.segmentCount; ++k) {
    s.stresses.verticalStress(1, k) = unitWeight * s.grid.segmentTop(k);
    s.stresses.verticalStress(2, k) = unitWeight * s.grid.segmentBottom(k);
  }
}

// English grid of 20 one-foot segments under a 24-inch pile 10 ft long: segment 1 sand with
// phi 35, qc 200000 psf and sigma'v 1 ksf at both ends, every other segment clay.
inline std::unique_ptr<AnalysisState> englishSandSegmentOverClay() {
  auto s = makeSegmentGrid(kEnglish, 20, 1.0);
  s->input.pile.outsideDiameter = 24;
  setPileLength(*s, 10);
  s->grid.segmentProperty(1, 1) = 1;
  s->grid.segmentProperty(1, 4) = 35;
  s->grid.segmentProperty(1, 12) = 200000;
  s->stresses.verticalStress(1, 1) = 1;
  s->stresses.verticalStress(2, 1) = 1;
  for (int k = 2; k <= 20; ++k) s->grid.segmentProperty(k, 1) = 2;
  return s;
}

// The sand case of the cone method tests: SI, D = 1000 mm, 1 m segments, L = 10 m, every segment
// clay but sand segment k with the friction angle phi, cone resistance qc (kPa) and sigma'v 80 at
// its top, 90 at its bottom; the enhanced end's inside diameter Di (mm; 0 closed-ended).
inline std::unique_ptr<AnalysisState> coneSandCase(int k, double insideDiameter, double qc,
                                                   double phi) {
  auto s = makeSegmentGrid(kSI, 20, 1.0);
  s->input.pile.outsideDiameter = 1000;
  s->input.pile.enhancedEndInsideDiameter = insideDiameter;
  setPileLength(*s, 10);
  for (int j = 1; j <= 20; ++j) s->grid.segmentProperty(j, 1) = 2;
  s->grid.segmentProperty(k, 1) = 1;
  if (phi != 0) s->grid.segmentProperty(k, 4) = phi;
  s->grid.segmentProperty(k, 12) = qc;
  s->stresses.verticalStress(1, k) = 80;
  s->stresses.verticalStress(2, k) = 90;
  return s;
}

}  // namespace quarn::test
