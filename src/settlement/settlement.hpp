// The load-settlement analysis: t-z and q-w curves, the solver marching up from the tip, and
// the t-z curves generated for verification.
//
// It reads the input, the grid (step count, listed rows, the tip segment's soil values) and the
// capacity stage's hand-over (side friction profile, tip capacity); it writes its own record
// (LoadSettlementState), the report, the plot data file and, when a caller asked for them (a
// non-null results), the run's numbers. The input keeps its units: the solver works on the
// diameters in its own unit (solverDiameter).
#pragma once

#include "model/analysis_state.hpp"

namespace quarn {

// The banner, the curves, the march for every assumed tip movement and the load-versus-
// settlement table. (The capacity notes that precede it are the run sequence's.)
void runLoadSettlementAnalysis(const AnalysisInput& in, const SegmentGrid& grid,
                               const LoadTransferHandover& handover, LoadSettlementState& ls,
                               OutputFile& report, OutputFile& plot, RunResults* results);

// Everything of the analysis but the banner and the final table: the report nodes and their
// t-z curve table, the solver nodes, the stiffness table, the tip curve, the assumed tip
// movements and the march.
void computeLoadSettlement(const AnalysisInput& in, const SegmentGrid& grid,
                           const LoadTransferHandover& handover, LoadSettlementState& ls,
                           OutputFile& report, OutputFile& plot, RunResults* results);

// Axial stiffness AE (lb / kN) at a distance along the pile from its top (in / m), from the
// stiffness table of the analysis.
double axialStiffnessAt(const LoadSettlementState& ls, double distance);

// Unit load transfer (psi / kPa) at a vertical position below the pile top (in / m) and a
// movement, with the solver node n = 1 .. NSEG that serves the position: node n's curve value,
// interpolated in position with node n - 1's when the position lies above node n.
double unitLoadTransferAtNode(const LoadSettlementState& ls, int n, double position,
                              double movement);

// The t-z curves at the listed verification depths, to the report and the plot data file (their
// nodes take the place of the solver's in the node storage).
void writeVerificationCurves(const AnalysisInput& in, const SegmentGrid& grid,
                             const LoadTransferHandover& handover, LoadSettlementState& ls,
                             OutputFile& report, OutputFile& plot, RunResults* results);

}  // namespace quarn
