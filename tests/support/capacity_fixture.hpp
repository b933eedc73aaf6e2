// Small analysis states built by hand for the capacity tests: a pile, soil layers given with the
// values as held after reading (English stresses in ksf, unit weights in pcf), the segment grid of
// an increment, and the segment pass run on them.
#pragma once

#include <memory>

#include "model/analysis_state.hpp"

namespace quarn::testing {

// One soil layer: the same values at its top and bottom rows unless a bottom value is given.
struct Layer {
  double top = 0;
  double bottom = 0;
  int type = 1;           // 1 sand, 2 clay, 3 silt
  double k = 0;           // 0: the engine takes 0.8
  double unitWeight = 0;  // pcf / kN/m3
  double phi = 0;         // degrees
  double nq = 0;
  double maxFriction = kNoLimit;
  double maxBearing = kNoLimit;
  double su = 0;
  double remolded = 0;
  double blowCount = 0;
  double p11 = 0;
  double p12 = 0;  // cone resistance or user end bearing
  double p13 = 0;  // user unit skin friction (English, psf)
  double p14 = 0;
  double lrfdFriction = 1;
  double lrfdBearing = 1;
  double suBottom = -1;  // su at the bottom row when not negative
};

// A fresh state in the given unit system with its labels: a closed-ended steel pipe pile
// (type 1) of the given outside diameter (in / mm) and embedded length (ft / m), no stick-up,
// output interval 1, compression.
std::unique_ptr<AnalysisState> makePileState(int unitSystem, double outsideDiameter,
                                             double pileLength);

// Makes the pile open-ended with the given inside diameter, used for the enhanced end section too
// (whose length defaults to the pile length less 1.0E-7).
void makeOpenEnded(AnalysisState& s, double insideDiameter);

// Appends the two rows of a layer.
void addLayer(AnalysisState& s, const Layer& layer);

// The segment grid of the increment down to the profile bottom (segment count, vertical
// increment from the batter angle in radians), then the segment pass, the segment lengths and
// the step counts; the state is then ready for a driver call or a method procedure.
void prepareSegments(AnalysisState& s, double lengthIncrement, double profileBottom);

// The step and row counts of the tables (int(L / increment + 1.0E-6) + 1 steps).
void countStepsForTest(AnalysisState& s);

// Runs the driver for a method index on the prepared state.
void runDriver(AnalysisState& s, int method);

}  // namespace quarn::testing
