// The capacity tables of the report and the records of the plot data file.
#pragma once

#include "model/analysis_state.hpp"

namespace quarn {

// [H]: table count, rows per table, unit system, load-transfer method. userValuesGiven: some
// segment carries a user unit skin friction or end bearing (the user method's table is written).
void writePlotHeader(const AnalysisInput& in, const SegmentGrid& grid, bool userValuesGiven,
                     OutputFile& plot);
// The number of capacity tables the run will write: the selected methods among FHWA, USACE,
// Revised Lambda and API, the user-specified method when selected and userValuesGiven, and, with
// CPT data (cptDataSwitch 1), the selected cone methods.
int capacityTableCount(const AnalysisInput& in, bool userValuesGiven);

// Writes the table of a method (selection number 1..10) from the rows the capacity stage formed
// (formCapacityRows) to the report, and its rows to the plot data file (only the methods of the
// input file's flags), when the method is selected (a cone method only with CPT data).
void reportMethodResults(const AnalysisInput& input, const UnitLabels& labels,
                         const SegmentGrid& grid, CapacityTables& tables, RunControl& run,
                         int selectionNumber);

// Writes the table of a method (selection number) from tables.capacityRows: title box, headings of
// its variant, the shown rows, and a plot record after each row (and the shown rows into the
// run's results when a caller asked for them).
void writeCapacityTable(const AnalysisInput& input, const UnitLabels& labels,
                        const SegmentGrid& grid, CapacityTables& tables, RunControl& run,
                        int selectionNumber);

// The shown-row rule: steps 1, 1 + interval, 1 + 2 interval, ... and always the last. The counter
// starts at interval - 1 and is carried from one step to the next.
bool isStepShown(int step, int stepCount, int interval, int& counter);

// The closing notes of the capacity tables.
void writeCapacityNotes(const AnalysisInput& input, OutputFile& report);

}  // namespace quarn
