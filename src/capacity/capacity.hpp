// The capacity methods: the segment pass, the unit end bearing of every method, the capacity
// driver (tip resistance, plug resolution, self weight), one procedure per static method (listed
// in the registry, capacity/methods.hpp) and the forming of the capacity rows. Each method leaves
// its results in its own MethodSteps; what one method or stage hands to another is named below.
#pragma once

#include "capacity/charts.hpp"  // the chart look-ups (apiNqFromDelta for the input echo)
#include "model/analysis_state.hpp"
#include "model/codes.hpp"
#include "model/constants.hpp"

namespace quarn {

// Segment grid, soil values at mid-segment, effective stresses, missing friction angles and
// shear strengths (carried.lastSptFrictionAngle read and written), and the USACE critical-depth
// stresses (carried.carriedCriticalDepth). The USACE critical depth in use is handed over in
// carried.usaceCriticalDepth: the input's, or the depth found by the stress method.
void evaluateSegments(const AnalysisInput& input, SegmentGrid& grid, SegmentStresses& stresses,
                      CarriedValues& carried);
void limitStressAtCriticalDepth(const AnalysisInput& input, const SegmentGrid& grid,
                                SegmentStresses& stresses, CarriedValues& carried);
// The blow-count correlation: updates angle (degrees) from the blow count n and the effective
// overburden b (lb/in2); may leave it unchanged.
void sptFrictionAngle(double& angle, double n, double b);
// True when some segment carries a non-zero user unit skin friction or unit end bearing
// (columns 13, 14): the user-specified method is then computed.
bool anySegmentCarriesUserValues(const SegmentGrid& grid);

// Unit end bearing of a method at both ends of every segment, into driver.unitEndBearing; USACE
// caps the stress below carried.usaceCriticalDepth. Writes the grid: hands over the Nq estimate
// of a sand segment given without one (keepEstimatedNq).
void computeUnitEndBearing(const AnalysisInput& input, SegmentGrid& grid,
                           const SegmentStresses& stresses, const CarriedValues& carried,
                           Method method, DriverArrays& driver);
double keepEstimatedNq(SegmentGrid& grid, int k);
// Cone resistance at segment k for the tip rules (segment value, CPT profile, blow count), in
// ksf or kPa. k may be segmentCount + 1 (the segment below the last): the last segment's values
// are used and the profile is read at (k - 1) x vertical increment.
double coneResistanceAt(const AnalysisInput& input, const SegmentGrid& grid, int k);
// The CPT profile interpolated at a depth (clamped to its first and last points; 0 without points),
// in the unit it was read in.
double coneResistanceFromProfile(const AnalysisInput& input, double depth);

// The capacity driver for one method: unit end bearing, annulus, plug friction, plugged tip and
// plug decision in its working arrays (driver), the tip, plug length and plug state of every step
// in the method's steps (own, whose plugFriction it reads). It writes the grid (segment lengths,
// the Nq estimate) and the stresses (the floor of a cohesive bottom stress, by the API rule of the
// plug friction); in tension carried.selfWeightWaterTable.
void computeCapacityProfile(const AnalysisInput& input, SegmentGrid& grid,
                            SegmentStresses& stresses, CarriedValues& carried, DriverArrays& driver,
                            MethodSteps& own, Method method);
// The driver's last stage alone (plugged tip, plug decision, self weight in tension), from the
// working arrays it left; writes the segment lengths of the grid.
void resolvePlugAndTip(const AnalysisInput& input, SegmentGrid& grid, CarriedValues& carried,
                       DriverArrays& driver, MethodSteps& own, Method method);
// The penetration steps the driver works on: int(pileLength / lengthIncrement + 1.0E-6) + 1. The
// driver counts them itself because its first calls of a pass come before the step count is set.
int penetrationStepCount(const AnalysisInput& input);
// The water table of the self weight: waterTableDepth, or 0.1 when it is shallower than 1.0.
double selfWeightWaterTable(const AnalysisInput& input);
// Self weight of the pile (kip / kN) with its tip at tipDepth below ground: buoyant below the water
// table waterTable, plus the stick-up.
double pileSelfWeight(const AnalysisInput& input, double waterTable, double tipDepth);

// ---- What each method procedure leaves for the driver and the tables ---------------------------
//
// Every procedure runs after the segment pass and the step count of the pass (grid.stepCount,
// steps i = 1 .. stepCount with the tip at (i - 1) x verticalIncrement); it must read segment
// indices through segmentOrLast and search depths with segmentHoldingDepth, or with SegmentDepths
// and its cursor for the depths of every step (never past the last segment). Cumulative skin
// frictions are forces (kip / kN) with entry 1 equal to 0; "factored" means with every increment
// multiplied by the LRFD friction factor of segment i (column 15).
//
// For the driver (computeCapacityProfile, run right after the procedure for the same method):
//   plugFriction(e, k), e = 1, 2, k = 1 .. segmentCount (FHWA, USACE, API and the cone
//   methods). The driver reads both ends in sand and end 1 alone (for both ends) in
//   cohesive segments, as the friction of the soil plug. Revised Lambda and the user method leave
//   none: the driver forms their plug friction by the API rule.
//
// For the tables and the load-settlement hand-over, in the method's MethodSteps (methodSteps(m) of
// the run state), per step i: unitFriction (the unit side friction profile), skinFriction
// (factored cumulative) and settlementSkinFriction, written by the procedure; tip, plugLength and
// plugState, written by the driver (the user method writes its own tip, and in tension the driver
// overwrites it with the self weight). A method's steps stay until it runs again, so a table may
// be written after later methods ran (FHWA and USACE after Revised Lambda).

// The rows of a method's capacity table from its steps (end bearing = tip x the LRFD bearing
// factor of segment i) into tables.capacityRows; when the method is the input's
// loadTransferMethod, its unit friction profile and unfactored tip go to the hand-over.
void formCapacityRows(const AnalysisInput& input, const SegmentGrid& grid, Method method,
                      const MethodSteps& steps, CapacityTables& tables,
                      LoadTransferHandover& handover);

// The static methods: each fills its unit side friction and its skin friction per step.
// FHWA: the Tomlinson adhesion factor of a clay segment without a decided case is the one carried
// from the last clay segment (carried.lastAdhesionFactor, read and written); the displaced volume
// of the sand rule reads FHWA's own plug state from its last driver run (out.plugState).
void computeFhwaSideFriction(const AnalysisInput& input, const SegmentGrid& grid,
                             const SegmentStresses& stresses, CarriedValues& carried,
                             StepArrays& scratch, MethodSteps& out);
// USACE: with the stress method of the critical depth (usaceCriticalDepthMethod 1) it finds the
// critical depth, the bottom of the first segment whose stress passes 3.5 ksf (168 kPa), and hands
// it over in criticalDepth (the run passes carried.usaceCriticalDepth).
void computeUsaceSideFriction(const AnalysisInput& input, const SegmentGrid& grid,
                              const SegmentStresses& stresses, double& criticalDepth,
                              StepArrays& scratch, MethodSteps& out);
void computeRevisedLambda(const AnalysisInput& input, const SegmentGrid& grid,
                          const SegmentStresses& stresses, StepArrays& scratch, MethodSteps& out);
// API: hands over the API limit of a sand limit given as 9999 in the grid
// (replaceApiFrictionLimits) and the floor of the cohesive bottom stress.
void computeApi2010(const AnalysisInput& input, SegmentGrid& grid, SegmentStresses& stresses,
                    StepArrays& scratch, MethodSteps& out);
void computeUserLoadTransfer(const AnalysisInput& input, const SegmentGrid& grid,
                             StepArrays& scratch, MethodSteps& out);
// The cone methods read the input and the grid; the cohesive rules floor the bottom stress
// (floorBottomStress) and ICP, Fugro and UWA report a missing plasticity index; the shaft step
// stage works in the shared working arrays; the results go to the method's steps.
void computeNgi05(const AnalysisInput& input, const SegmentGrid& grid, SegmentStresses& stresses,
                  StepArrays& scratch, MethodSteps& out);
void computeIcp05(const AnalysisInput& input, const SegmentGrid& grid, SegmentStresses& stresses,
                  StepArrays& scratch, MethodSteps& out, OutputFile& report);
void computeFugro05(const AnalysisInput& input, const SegmentGrid& grid, SegmentStresses& stresses,
                    StepArrays& scratch, MethodSteps& out, OutputFile& report);
void computeUwa05(const AnalysisInput& input, const SegmentGrid& grid, SegmentStresses& stresses,
                  StepArrays& scratch, MethodSteps& out, OutputFile& report);
// Unified CPT: the unit and skin friction per step as the other cone methods, and its own tip,
// plug state (plugged) and plug length (0) at every step: the capacity driver does not run for it.
void computeUnified(const AnalysisInput& input, const SegmentGrid& grid,
                    const SegmentStresses& stresses, StepArrays& scratch, MethodSteps& out);

}  // namespace quarn
