// The capacity methods: the segment pass, the unit end bearing of every method, the capacity
// driver (tip resistance, plug resolution, self weight) and one procedure per static method.
// Each procedure reads and writes the analysis state it is given.
#pragma once

#include "capacity/charts.hpp"  // the chart look-ups (apiNqFromDelta for the input echo)
#include "model/analysis_state.hpp"
#include "model/codes.hpp"
#include "model/constants.hpp"

namespace quarn {

// Segment grid, soil values at mid-segment, effective stresses, missing friction angles and
// shear strengths, and the USACE critical-depth stresses.
void evaluateSegments(AnalysisState& s);
void limitStressAtCriticalDepth(AnalysisState& s);
// The blow-count correlation: updates angle (degrees) from the blow count n and the effective
// overburden b (lb/in2); may leave it unchanged.
void sptFrictionAngle(double& angle, double n, double b);
// True when some segment carries a non-zero user unit skin friction or unit end bearing
// (columns 13, 14): the user-specified method is then computed.
bool anySegmentCarriesUserValues(const AnalysisState& s);

// Unit end bearing of the current method at both ends of every segment.
void computeUnitEndBearing(AnalysisState& s);
// Cone resistance at segment k for the tip rules (segment value, CPT profile, blow count), in
// ksf or kPa. k may be segmentCount + 1 (the segment below the last): the last segment's values
// are used and the profile is read at (k - 1) x vertical increment.
double coneResistanceAt(const AnalysisState& s, int k);
// The CPT profile interpolated at a depth (clamped to its first and last points; 0 without points),
// in the unit it was read in.
double coneResistanceFromProfile(const AnalysisState& s, double depth);

// The capacity driver for s.driver.currentMethod.
void computeCapacityProfile(AnalysisState& s);
void resolvePlugAndTip(AnalysisState& s);
// The penetration steps the driver works on: int(pileLength / lengthIncrement + 1.0E-6) + 1. The
// driver counts them itself because its first calls of a pass come before the step count is set.
int penetrationStepCount(const AnalysisState& s);
// Self weight of the pile (kip / kN) with its tip at tipDepth below ground: buoyant below the water
// table, plus the stick-up. A water table shallower than 1.0 is taken (and kept) at 0.1.
double pileSelfWeight(AnalysisState& s, double tipDepth);

// ---- What each method procedure leaves for the driver and the tables ---------------------------
//
// Every procedure runs after the segment pass and the step count of the pass (s.grid.stepCount, steps
// i = 1 .. stepCount with the tip at (i - 1) x verticalIncrement); it must read segment indices
// through segmentOrLast and search depths with segmentHoldingDepth, or with SegmentDepths and its
// cursor for the depths of every step (never past the last segment).
// Cumulative skin frictions are forces (kip / kN) with entry 1 equal to 0; "factored" means with
// every increment multiplied by the LRFD friction factor of segment i (column 15).
//
// For the driver (computeCapacityProfile, run right after the procedure with currentMethod set):
//   unitSideFriction(e, k, m), e = 1, 2, k = 1 .. segmentCount, in the slot of the method m
//   (FHWA, USACE, API and the cone methods). The driver reads both ends in sand and end 1 alone
//   (for both ends) in cohesive segments, as the friction of the soil plug. Revised Lambda and the
//   user method leave no slot: the driver forms their plug friction by the API rule.
//
// For the tables and the load-settlement hand-over (reportMethodResults), per step i:
//   FHWA (1):           fhwaSkinFrictionAtStep(i)   factored cumulative skin friction
//                       fhwaUnitFrictionAtStep(i)   unit side friction profile (ksf / kPa)
//   USACE (2):          skinFrictionAtStep(i)       factored cumulative skin friction
//                       unitFrictionAtStep(i)       unit side friction profile
//   Revised Lambda (3): lambdaSkinFrictionAtStep(i), lambdaUnitFrictionAtStep(i)
//   API (4), NGI (6), ICP (7), Fugro (8), UWA (9):
//                       skinFrictionAtStep(i)       factored cumulative skin friction
//                       unitSideFrictionAtStep(i)   unit side friction profile
//   User (5):           userSkinFriction(i)         cumulative skin friction (factored as its
//                                                   procedure defines it)
//                       userTipResistance(i)        tip force before the LRFD bearing factor
//                                                   (the driver overwrites it in tension)
//                       (its profile is column 13 of the segment holding each step depth)
//   and settlementSkinFriction(i, n) in the column of the method's selection number n.
// The driver supplies the rest: tipResistance and plugLength (the last driver call's), the copies
// fhwaTipResistance / fhwaPlugLength, usaceTipResistance / usacePlugLength and userTipResistance,
// and plugState(i, m) per method. USACE must be written to the shared per-step arrays (its table is
// written before API and the cone methods reuse them); FHWA and Revised Lambda to their own,
// because the USACE and Lambda procedures run before their tables are written.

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
