// The working data and results of the load-settlement analysis: the t-z node storage, the tip
// curve, the axial stiffness table, the assumed tip movements and the load-settlement curve.
//
// Included by model/analysis_state.hpp after the limits of the data model (it sizes its tables
// with them); include analysis_state.hpp to use it.
#pragma once

#include <cstdint>

#include "model/indexed.hpp"

namespace quarn {

// Every t-z and q-w curve has exactly this many points; point 1 is (0, 0).
inline constexpr int kCurvePointCount = 10;

// A load-transfer curve, movement increasing: a t-z curve of the shaft (movement z in in / m
// against unit load transfer t in psi / kPa) or the q-w curve of the tip (tip movement w in
// in / m against tip load Q in lb / kN).
struct LoadTransferCurve {
  std::int32_t pointCount = 0;
  Table1<double, kCurvePointCount> movement;
  Table1<double, kCurvePointCount> load;
};

// One node of a node set. Lengths in inches (English) or metres (SI).
struct TzNode {
  double position = 0;        // below the pile top, measured vertically
  double depth = 0;           // below the ground surface
  double tMax = 0;            // maximum unit side friction, psi / kPa
  std::int32_t soilType = 0;  // 1 sand, 2 clay, 3 silt
  double frictionAngle = 0;   // degrees
  double peakDisplacement = 0;
  double residualRatio = 0;
  LoadTransferCurve curve;
};

// Top load and movement against tip load and movement, one entry per assumed tip movement.
// Loads in pounds (English) or kN (SI); movements in inches or metres.
struct LoadSettlementCurve {
  std::int32_t count = 0;
  Table1<double, kMaxTipMovements> topLoad;
  Table1<double, kMaxTipMovements> topMovement;
  Table1<double, kMaxTipMovements> tipLoad;
  Table1<double, kMaxTipMovements> tipMovement;
};

// The load-settlement analysis's nodes, curves and results.
// Written and read by: the load-settlement analysis and the verification curves (settlement stage).
struct LoadSettlementState {
  // Node storage: the report node set, then the solver node set, then the verification nodes.
  std::int32_t nodeCount = 0;
  GrowingTable1<TzNode, kMaxNodes> node;

  // Axial stiffness along the pile: distance from the pile top (in / m), AE (lb / kN).
  std::int32_t stiffnessCount = 0;
  Table1<double, kMaxSectionRows> stiffnessDistance;
  Table1<double, kMaxSectionRows> axialStiffness;

  LoadTransferCurve tipCurve;  // q-w

  // Assumed tip movements (in / m).
  std::int32_t tipMovementCount = 0;
  Table1<double, kMaxTipMovements> tipMovement;

  // Per assumed tip movement i: axial load and movement at each segment boundary b, b = 1 at
  // the tip up to b = segments + 1 at the pile top; kept for inspection, each entry written by
  // the march before anything reads it.
  UnfilledTable2<double, kMaxTipMovements, kMaxNodes + 1> boundaryLoad;
  UnfilledTable2<double, kMaxTipMovements, kMaxNodes + 1> boundaryMovement;

  LoadSettlementCurve curve;
};

}  // namespace quarn
