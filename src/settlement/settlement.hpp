// The load-settlement analysis: t-z and q-w curves, the solver marching up from the tip, and
// the t-z curves generated for verification.
#pragma once

#include "model/analysis_state.hpp"

namespace quarn {

// The closing notes of the capacity tables, the banner, the curves, the march for every assumed
// tip movement and the load-versus-settlement table.
void runLoadSettlementAnalysis(AnalysisState& s);

// Everything of the analysis but the banner and the final table; writeCurveTables = 1 writes the
// t-z curve table of the report nodes.
void computeLoadSettlement(AnalysisState& s, int writeCurveTables);

// Axial stiffness AE (lb / kN) at a distance along the pile from its top (in / m), from the
// stiffness table of the analysis.
double axialStiffnessAt(const AnalysisState& s, double distance);

// Unit load transfer (psi / kPa) at a vertical position below the pile top (in / m) and a
// movement, from the curves of the solver nodes.
double unitLoadTransferAt(const AnalysisState& s, double position, double movement);
// The same with the solver node that serves the position already found (n = 1 .. NSEG): node n's
// curve value, interpolated in position with node n - 1's when the position lies above node n.
double unitLoadTransferAtNode(const AnalysisState& s, int n, double position, double movement);

// The t-z curves at the listed verification depths, to the report and the plot data file.
void writeVerificationCurves(AnalysisState& s);

}  // namespace quarn
