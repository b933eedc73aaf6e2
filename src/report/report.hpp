// The capacity tables of the report and the records of the plot data file.
#pragma once

#include "engine/analysis_state.hpp"

namespace quarn {

// [H]: table count, rows per table, unit system, load-transfer method.
void writePlotHeader(AnalysisState& s);

// Forms the capacity rows of a method (selection number 1..9) from its results and writes its
// table to the report and its rows to the plot data file when the method is selected; captures
// the method's side friction profile and tip for the load-settlement analysis when it is the one
// named by loadTransferMethod.
void reportMethodResults(AnalysisState& s, int selectionNumber);

// The closing notes of the capacity tables.
void writeCapacityNotes(AnalysisState& s);

}  // namespace quarn
