// Reading the input data file and the auxiliary CPT file, the derived pile geometry, the checks
// that stop a run, the discretisation, and the report's opening pages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/analysis_state.hpp"
#include "textio/free_form.hpp"
#include "textio/text_file.hpp"

namespace quarn {

// Where the values of the input data file and the CPT file were read, kept for the diagnostics
// of the input checks.
class InputPlaces {
 public:
  // Keeps the places of the values of one record of `file`.
  void add(const InputFile& file, const RecordName& name, std::vector<ValuePlace> values);
  // "; unit 7, file x.dat, line 4: record 4, value 1 (unit system) "3"": the place of value
  // `value` of the record (of the row `itemNumber` of a repeated record) read from unit `unit`;
  // empty when no such value was read.
  std::string describe(int unit, std::string_view record, int itemNumber,
                       std::size_t value) const;

 private:
  struct Record {
    int unit;
    std::string file;
    RecordName name;
    std::vector<ValuePlace> values;
  };
  std::vector<Record> records_;
};

// Reads every record of the input data file (unit 7) with the derivations made on reading; with
// `places`, keeps where each value was read. Throws RunStopped (status 3) on a read error or a
// count above its table limit.
void readInputFile(AnalysisState& s, InputFile& input, InputPlaces* places = nullptr);

// Reads the auxiliary CPT file (unit 4), as readInputFile.
// Throws RunStopped (status 3) on a read error or more CPT points than the profile holds.
void readAuxiliaryFile(AnalysisState& s, InputFile& aux, InputPlaces* places = nullptr);

// The derivations made on reading.
void deriveTipAreaAndDiameters(AnalysisState& s);  // R1, R2: after the pile record
void deriveEnhancedEndDefaults(AnalysisState& s);  // R3: after the enhanced end record
void deriveSoilRow(AnalysisState& s, int row);     // R4: after the two records of a soil row

// Rejects input the methods cannot work with (status 3 with a plain message), after both files
// have been read and the labels set. With `places`, the message ends with the place of the value
// it names.
void validateInput(AnalysisState& s, const InputPlaces* places = nullptr);

// The depth the soil profile must reach: the vertical depth of the pile tip plus two outside
// diameters (0 in a unit system other than English and SI).
double requiredSoilDepth(const AnalysisState& s);

// Soil-extent checks: a console warning, then the stop (status 1) when the profile bottom is
// above the pile tip plus two diameters. Returns false when the run stops.
bool checkSoilExtent(AnalysisState& s);

// The derivations made while the input is echoed (called by writeInputEcho).
void deriveCrossSectionArea(AnalysisState& s);   // E1
void deriveEmbeddedLength(AnalysisState& s);     // E2
void deriveBatterRadians(AnalysisState& s);      // E3
void restoreCptProperties(AnalysisState& s);     // E4

// Fits the soil rows to the increment, counts the segments (stop with status 1 above 500) and
// sets the vertical increment. Returns false when the run stops.
bool discretise(AnalysisState& s);

// Counts the penetration steps and the listed rows of the capacity tables.
void countSteps(AnalysisState& s);

// Report and console texts.
void writeConsoleBanner(AnalysisState& s);
void writeReportHeader(AnalysisState& s);
void writeProceeding(AnalysisState& s);
void writeInputEcho(AnalysisState& s);
void writeResultBanner(AnalysisState& s);

}  // namespace quarn
