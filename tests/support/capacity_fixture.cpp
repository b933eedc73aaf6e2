#include "support/capacity_fixture.hpp"

#include <cmath>

#include "capacity/capacity.hpp"
#include "engine/units.hpp"

namespace quarn::testing {

std::unique_ptr<AnalysisState> makePileState(int unitSystem, double outsideDiameter,
                                             double pileLength) {
  auto s = std::make_unique<AnalysisState>();
  s->unitSystem = unitSystem;
  setUnitLabels(*s, unitSystem);
  s->outputInterval = 1;
  s->pile.pileType = 1;
  s->pile.pileEnd = 1;
  s->pile.outsideDiameterInput = outsideDiameter;
  s->pile.outsideDiameter = outsideDiameter;
  s->pile.totalPileLength = pileLength;
  s->pile.pileLength = pileLength;
  s->pile.enhancedEndLength = pileLength - 1.0E-7;
  return s;
}

void makeOpenEnded(AnalysisState& s, double insideDiameter) {
  s.pile.pileEnd = 0;
  s.pile.insideDiameter = insideDiameter;
  s.pile.enhancedEndInsideDiameter = insideDiameter;
}

void addLayer(AnalysisState& s, const Layer& layer) {
  for (int row = 0; row < 2; ++row) {
    const int r = ++s.soilLayerCount;
    s.soilDepth(r) = row == 0 ? layer.top : layer.bottom;
    s.soilProperty(r, 1) = layer.type;
    s.soilProperty(r, 2) = layer.k;
    s.soilProperty(r, 3) = layer.unitWeight;
    s.soilProperty(r, 4) = layer.phi;
    s.soilProperty(r, 5) = layer.nq;
    s.soilProperty(r, 6) = layer.maxFriction;
    s.soilProperty(r, 7) = layer.maxBearing;
    s.soilProperty(r, 8) = row == 1 && layer.suBottom >= 0 ? layer.suBottom : layer.su;
    s.soilProperty(r, 9) = layer.remolded;
    s.soilProperty(r, 10) = layer.blowCount;
    s.soilProperty(r, 11) = layer.p11;
    s.soilProperty(r, 12) = layer.p12;
    s.soilProperty(r, 13) = layer.p13;
    s.soilProperty(r, 14) = layer.p14;
    s.soilProperty(r, 15) = layer.lrfdFriction;
    s.soilProperty(r, 16) = layer.lrfdBearing;
  }
}

void countStepsForTest(AnalysisState& s) {
  const int n = static_cast<int>(s.pile.pileLength / s.lengthIncrement + 1.0E-6);
  s.stepCount = n + 1;
  const int interval = s.outputInterval;
  s.outputRowCount = (n + interval - 1) / interval + 1;
}

void prepareSegments(AnalysisState& s, double lengthIncrement, double profileBottom) {
  s.lengthIncrement = lengthIncrement;
  s.profileBottomDepth = profileBottom;
  s.segmentCount = static_cast<int>(profileBottom / lengthIncrement + 1.0E-6);
  s.verticalIncrement = lengthIncrement * std::cos(s.pile.batterAngle);
  evaluateSegments(s);
  for (int k = 1; k <= s.segmentCount; ++k) s.segmentLength(k) = s.segmentBottom(k) - s.segmentTop(k);
  countStepsForTest(s);
}

void runDriver(AnalysisState& s, int method) {
  s.currentMethod = method;
  computeCapacityProfile(s);
}

}  // namespace quarn::testing
