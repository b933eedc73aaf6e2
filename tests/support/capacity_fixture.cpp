/*
 * Builds an AnalysisState in memory, without an input file, and takes it as far as a capacity
 * driver run. The calls build on each other: makePileState comes first, makeOpenEnded and addLayer
 * then change its input, prepareSegments derives the grid and stresses from that input, and
 * runDriver works on the result. Input changed after prepareSegments does not reach the grid until
 * it is called again.
 */
#include "support/capacity_fixture.hpp"

#include <cmath>

#include "capacity/capacity.hpp"
#include "model/units.hpp"

namespace quarn::testing {

std::unique_ptr<AnalysisState> makePileState(int unitSystem, double outsideDiameter,
                                             double pileLength) {
  auto s = std::make_unique<AnalysisState>();
  s->input.unitSystem = unitSystem;
  setUnitLabels(s->labels, unitSystem);
  s->input.outputInterval = 1;
  s->input.pile.pileType = 1;
  s->input.pile.pileEnd = 1;
  s->input.pile.outsideDiameterInput = outsideDiameter;
  s->input.pile.outsideDiameter = outsideDiameter;
  s->input.pile.totalPileLength = pileLength;
  s->input.pile.pileLength = pileLength;
  s->input.pile.enhancedEndLength = pileLength - 1.0E-7;
  return s;
}

void makeOpenEnded(AnalysisState& s, double insideDiameter) {
  s.input.pile.pileEnd = 0;
  s.input.pile.insideDiameter = insideDiameter;
  s.input.pile.enhancedEndInsideDiameter = insideDiameter;
}

void addLayer(AnalysisState& s, const Layer& layer) {
  for (int row = 0; row < 2; ++row) {
    // Rows count from 1 and are appended in call order without sorting, so layers take the order
    // in which they were added.
    const int r = ++s.input.soilLayerCount;
    s.input.soilDepth(r) = row == 0 ? layer.top : layer.bottom;
    s.input.soilProperty(r, 1) = layer.type;
    s.input.soilProperty(r, 2) = layer.k;
    s.input.soilProperty(r, 3) = layer.unitWeight;
    s.input.soilProperty(r, 4) = layer.phi;
    s.input.soilProperty(r, 5) = layer.nq;
    s.input.soilProperty(r, 6) = layer.maxFriction;
    s.input.soilProperty(r, 7) = layer.maxBearing;
    // Zero counts as a given bottom strength; only a negative suBottom falls back to su. With su 1
    // and suBottom 2 the rows hold 1 and 2.
    s.input.soilProperty(r, 8) = row == 1 && layer.suBottom >= 0 ? layer.suBottom : layer.su;
    s.input.soilProperty(r, 9) = layer.remolded;
    s.input.soilProperty(r, 10) = layer.blowCount;
    s.input.soilProperty(r, 11) = layer.p11;
    s.input.soilProperty(r, 12) = layer.p12;
    s.input.soilProperty(r, 13) = layer.p13;
    s.input.soilProperty(r, 14) = layer.p14;
    s.input.soilProperty(r, 15) = layer.lrfdFriction;
    s.input.soilProperty(r, 16) = layer.lrfdBearing;
  }
}

void countStepsForTest(AnalysisState& s) {
  // The small addition keeps truncation from losing a step: 0.3 / 0.1 gives 2.9999999999999996 in
  // doubles, which would truncate to 2 instead of 3.
  const int n = static_cast<int>(s.input.pile.pileLength / s.input.lengthIncrement + 1.0E-6);
  s.grid.stepCount = n + 1;
  const int interval = s.input.outputInterval;
  // Rounds the intervals up, then adds the starting row: n = 10 with interval 4 gives 13 / 4 + 1 =
  // 4 rows. The interval must not be zero.
  s.grid.outputRowCount = (n + interval - 1) / interval + 1;
}

void prepareSegments(AnalysisState& s, double lengthIncrement, double profileBottom) {
  s.input.lengthIncrement = lengthIncrement;
  s.input.profileBottomDepth = profileBottom;
  s.grid.segmentCount = static_cast<int>(profileBottom / lengthIncrement + 1.0E-6);
  s.grid.verticalIncrement = lengthIncrement * std::cos(s.input.pile.batterAngle);
  evaluateSegments(s.input, s.grid, s.stresses, s.carried);
  // Runs after the segment pass because it reads the segment tops and bottoms, which nothing
  // earlier in this function sets.
  for (int k = 1; k <= s.grid.segmentCount; ++k)
    s.grid.segmentLength(k) = s.grid.segmentBottom(k) - s.grid.segmentTop(k);
  countStepsForTest(s);
}

void runDriver(AnalysisState& s, int method) {
  // The index is cast without a range check, and the same value picks both the driver's method and
  // the step storage it fills.
  const Method m = static_cast<Method>(method);
  computeCapacityProfile(s.input, s.grid, s.stresses, s.carried, s.driver, s.methodSteps(m), m);
}

}  // namespace quarn::testing
