// What the four cone-based shaft methods (NGI-05, ICP-05, Fugro-05, UWA-05) share: the cone
// resistance of a segment for the shaft rules, the cone-method clay rule used by ICP, Fugro and
// UWA, and the per-step stage that turns a method's unit friction at the segment ends into the
// unit friction and the cumulative skin friction at every penetration step.
//
// Units: English ft, in, kip/ft2 (ksf); SI m, mm, kPa. The shaft rules work with an atmospheric
// pressure of 100 kPa, that is 100 / 47.88 = 2.0885546 ksf.
#pragma once

#include <algorithm>

#include "capacity/api_rules.hpp"  // floorBottomStress
#include "model/analysis_state.hpp"
#include "model/codes.hpp"
#include "model/constants.hpp"

namespace quarn {

inline constexpr double kConeAtmosphericPressureEnglish = 2.0885546;  // ksf
inline constexpr double kConeAtmosphericPressureSI = 100.0;           // kPa

// Atmospheric pressure of the shaft rules in the stress unit of the run.
double coneAtmosphericPressure(const AnalysisInput& input);

// True for a sand segment (soil type 1); every other soil type is cohesive.
bool isSandSegment(const SegmentGrid& grid, int k);

// Pile length down to the top of segment k, (k - 1) x length increment (ft / m).
double pileLengthToSegmentTop(const AnalysisInput& input, int k);

// Distance of the top of segment k above the final pile tip, measured along the pile: the
// embedded length less (k - 1) x length increment; negative below the tip (ft / m).
double distanceAboveFinalTip(const AnalysisInput& input, int k);

// Cone resistance of segment k for the shaft rules (ksf / kPa): the segment's own value when given,
// else the CPT profile at the pile length down to the segment top, else 2.8 pa N from the blow
// count. English cone resistances are held in psf and are turned into ksf here.
double coneResistanceForShaft(const AnalysisInput& input, const SegmentGrid& grid, int k);

// Unit friction at both ends of the cohesive segment k by the cone-method clay rule, written to
// the method's unitFrictionAtEnds and plugFriction. Floors the bottom stress of
// the segment at 1.0E-10 and writes the plasticity-index error line to the report when the index
// is negative.
void coneMethodClayFriction(const AnalysisInput& input, const SegmentGrid& grid,
                            SegmentStresses& stresses, MethodSteps& out, OutputFile& report, int k);

// The per-step stage of a cone method (the shaft step stage): the unit friction at the steps,
// trapezoidal increments over the length increment with the full perimeter, no friction limit
// and no tension reduction, into the method's steps (its unit friction profile, skin friction and
// settlement column).
void computeConeStepValues(const AnalysisInput& input, const SegmentGrid& grid, StepArrays& scratch,
                           MethodSteps& out);

}  // namespace quarn
