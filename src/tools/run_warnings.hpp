// Warnings of likely mistakes in an input and of values no sound run produces. They go to the
// console and the JSON export, never into the report or the plot data file.
#pragma once

#include "quarn/results.hpp"

namespace quarn::tools {

// Appends to results.warnings what the input as read shows: a gap between two soil layers, LRFD
// factors of 0 on every soil row, assumed tip movements larger than the pile's diameter or, in SI
// units, large enough to have been written in millimetres. Nothing without an input read.
void addInputWarnings(RunResults& results);

// Appends to results.warnings the values of a completed run that no sound analysis gives: a
// negative skin friction, end bearing or ultimate capacity in compression, a skin friction below
// 0 or falling as the pile gets longer, a negative load of a t-z or tip curve in compression.
// One warning per table or curve, naming the first offending row.
void addResultWarnings(RunResults& results);

}  // namespace quarn::tools
