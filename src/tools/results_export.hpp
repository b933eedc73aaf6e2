// Exports of a run's numbers at full precision: the capacity tables as tidy CSV rows, and the
// whole result (input, tables, curves, load distributions, load-settlement curve) as JSON.
//
// A value that the report shows as asterisks (too wide for its field, or not a number) is
// written as an empty CSV field or a JSON null; every other value is written with the shortest
// decimal form that reads back as the same double.
#pragma once

#include <iosfwd>
#include <string>

#include "quarn/input.hpp"
#include "quarn/results.hpp"

namespace quarn::tools {

// One row per shown step (every step with allSteps) and method: method, pile length, depth, skin
// friction, end bearing (self weight in tension), ultimate capacity, plugged (1 plugged, 0 the
// tip governed by the plug's friction) and plug length (both empty without a plug column), unit
// side friction; the header names the units of the run.
void writeCapacityCsv(const RunResults& results, std::ostream& out, bool allSteps = false);

// The whole result as one JSON document (schema: docs/results.schema.json). Its `input` block is
// the labelled form of `given`, the input as it was typed (null without one, or when it has no
// labelled form), so that the results file runs again; `derivedInput` holds the input as the
// engine held it once read.
void writeResultsJson(const RunResults& results, std::ostream& out,
                      const InputDeck* given = nullptr);

// Write to a file; throw std::runtime_error when it cannot be written.
void writeCapacityCsvFile(const RunResults& results, const std::string& path,
                          bool allSteps = false);
void writeResultsJsonFile(const RunResults& results, const std::string& path,
                          const InputDeck* given = nullptr);

// Whether a report field of the given format ("F8.1", "E16.4") shows the value, not asterisks.
bool fitsReportField(double value, const char* format);

}  // namespace quarn::tools
