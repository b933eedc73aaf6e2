// The load-transfer curves of the load-settlement analysis: t-z curves along the shaft and the
// q-w curve at the tip, in their default and USACE families, with the look-ups that give the soil
// values at a node's depth.
//
// Solver units: inches, pounds and psi in the English system; metres, kN and kPa otherwise. A
// depth handed to a look-up is in inches (English) or metres, and so is every diameter handed
// to a builder (solverDiameter turns the input's inches or millimetres into it).
//
// Each look-up and builder reads the input (unit system, load-transfer method, soil profile,
// modifiers); unitSideFrictionAt also reads the step count of the grid and the capacity stage's
// hand-over. Only the curve or node handed over is written.
#pragma once

#include "model/analysis_state.hpp"
#include "model/codes.hpp"

namespace quarn {

// Two consecutive soil rows at least this far apart (ft / m) make a layer that gets report
// nodes, and whose upper row gives a verification curve its friction angle.
inline constexpr double kThickLayer = 0.11;

// A diameter of the input (in / mm) in the solver's unit (in / m).
double solverDiameter(const AnalysisInput& in, double diameter);

// Maximum unit side friction tMax (psi / kPa) at a depth below ground, from the side friction
// profile handed over by the capacity tables (at (k - 1) x length increment, k = 1 .. steps).
double unitSideFrictionAt(const AnalysisInput& in, const SegmentGrid& grid,
                          const LoadTransferHandover& handover, double depth);

// A soil property column (SoilProperty) of the profile at a depth below ground, interpolated
// within its layer; a depth on a layer bottom takes the top value of the layer below.
double layerValueAt(const AnalysisInput& in, int column, double depth);

// Soil type code of the layer holding a depth below ground.
int soilTypeAt(const AnalysisInput& in, double depth);

// Fill the node's curve from its tMax (and, for the USACE sand family, its friction angle);
// outsideDiameter in in / m. A zPeak or residualRatio not greater than 0 selects the default.
void buildClayTzCurve(const AnalysisInput& in, double outsideDiameter, TzNode& node, double zPeak,
                      double residualRatio);
void buildSandTzCurve(const AnalysisInput& in, double outsideDiameter, TzNode& node, double zPeak);

// Scales the node's curve by the t-z modifier table at a depth below ground in ft / m.
void applyTzModifiers(const AnalysisInput& in, TzNode& node, double depth);

// The node's peak displacement and residual ratio at its depth (inches / metres), then the clay
// curve for soil type 2 and the sand curve otherwise, then the modifiers.
void buildNodeCurve(const AnalysisInput& in, double outsideDiameter, TzNode& node);

// Tip curve from the tip capacity (kip / kN), the outer diameter (in / m), the tip soil type,
// the tip friction angle and the tip reference displacement (in / m).
LoadTransferCurve buildTipCurve(const AnalysisInput& in, double tipCapacity, double outsideDiameter,
                                int tipSoilType, double tipFrictionAngle,
                                double tipReferenceDisplacement);

// Scales the tip curve by the tip curve modifiers.
void applyTipCurveModifiers(const AnalysisInput& in, LoadTransferCurve& curve);

// Unit load transfer of a t-z curve at a movement (the movement of a point gives its load;
// beyond the last point the last load).
double curveValueAt(const LoadTransferCurve& curve, double movement);

// Whether a curve's movements never decrease and hold no undefined value, as the curves are
// built: curveValueAtAscending then finds the same points as curveValueAt.
bool curveAscending(const LoadTransferCurve& curve);

// curveValueAt for a curve whose movements ascend (curveAscending), the same value to the last
// bit: the bounding points are found by bisection, and a movement beyond the last point (the
// larger tip movements) is known at once, in place of a walk over every point.
double curveValueAtAscending(const LoadTransferCurve& curve, double movement);

// Tip load of the tip curve at a tip movement (the first point at or beyond it bounds the
// interpolation).
double tipLoadAt(const LoadTransferCurve& curve, double movement);

}  // namespace quarn
