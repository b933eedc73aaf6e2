// Handing a run's numbers to a caller that asked for them (RunResults, include/quarn/results.hpp).
#pragma once

#include <vector>

#include "model/analysis_state.hpp"

namespace quarn {

// Copies the input as held once the input and auxiliary files are read.
void captureRunInput(const AnalysisInput& input, RunResults& results);

// A t-z curve as the report lists it (its number, depth and ten points).
void captureTzCurve(std::vector<TzCurve>& curves, int number, double depth,
                    const LoadTransferCurve& curve);

// The load distribution of assumed tip movement `tipMovement`, with room for `count` segments:
// a march capturing a point per segment appends to it directly, without a look-up per point
// and without growing the list step by step.
std::vector<DistributionPoint>& distributionWithRoom(RunResults& results, int tipMovement,
                                                     int count);

// The point of the load-settlement curve of assumed tip movement `tipMovement` (1, 2, ...).
void captureLoadSettlementPoint(RunResults& results, int tipMovement, double topLoad,
                                double topMovement, double tipLoad, double tipMovementValue);

}  // namespace quarn
