// The capacity methods: the segment pass, the unit end bearing of every method, the capacity
// driver (tip resistance, plug resolution, self weight) and one procedure per static method.
// Each procedure reads and writes the analysis state it is given.
#pragma once

#include "engine/analysis_state.hpp"

namespace quarn {

// Segment grid, soil values at mid-segment, effective stresses, missing friction angles and
// shear strengths, and the USACE critical-depth stresses.
void evaluateSegments(AnalysisState& s);
void limitStressAtCriticalDepth(AnalysisState& s);
// The blow-count correlation: updates angle (degrees) from the blow count n and the effective
// overburden b (lb/in2); may leave it unchanged.
void sptFrictionAngle(double& angle, double n, double b);

// Unit end bearing of the current method at both ends of every segment.
void computeUnitEndBearing(AnalysisState& s);
// Cone resistance at segment k for the tip rules (segment value, CPT profile, blow count).
double coneResistanceAt(const AnalysisState& s, int k);
double coneResistanceFromProfile(const AnalysisState& s, double depth);
// API bearing capacity factor Nq from the interface friction angle delta (degrees); the input
// echo shows it for a sand row whose Nq is not given (delta = friction angle - 5).
double apiNqFromDelta(double delta);

// The capacity driver for s.currentMethod.
void computeCapacityProfile(AnalysisState& s);
void resolvePlugAndTip(AnalysisState& s);

// The static methods: each fills its unit side friction and its skin friction per step.
void computeFhwaSideFriction(AnalysisState& s);
void computeUsaceSideFriction(AnalysisState& s);
void computeRevisedLambda(AnalysisState& s);
void computeApi2010(AnalysisState& s);
void computeUserLoadTransfer(AnalysisState& s);
void computeNgi05(AnalysisState& s);
void computeIcp05(AnalysisState& s);
void computeFugro05(AnalysisState& s);
void computeUwa05(AnalysisState& s);

}  // namespace quarn
