// The input stage: reading the input data file and the auxiliary CPT file, the derived pile
// geometry, the checks that stop a run, the discretisation, and the report's opening pages.
//
// It writes the input record (AnalysisInput) and the counts of the segment grid (SegmentGrid);
// it reads the unit labels and writes to the report and the console it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/analysis_state.hpp"
#include "quarn/input.hpp"
#include "textio/free_form.hpp"
#include "textio/text_file.hpp"

namespace quarn {

// ---- Reading ---------------------------------------------------------------------------------

// Where the values of the input data file and the CPT file were read, for the diagnostics of the
// input checks. Reading notes only where each record begins; the place of a value is found again
// from the file's text, kept once, when a message asks for it (rarely, and then for one value).
class InputPlaces {
 public:
  // Notes that record `name`, of `values` values, begins on line `line` of `file` (a file whose
  // whole text is held in memory; the first record of a file keeps a copy of it).
  void add(const InputFile& file, const RecordName& name, std::size_t line, std::size_t values);
  // Room for `records` more records (a table about to be read).
  void reserve(std::size_t records) { records_.reserve(records_.size() + records); }
  // "; unit 7, file x.dat, line 4: record 4, value 1 (unit system) "3"": the place of value
  // `value` of the record (of the row `itemNumber` of a repeated record) read from unit `unit`;
  // empty when no such value was read.
  std::string describe(int unit, std::string_view record, int itemNumber, std::size_t value) const;
  // Places in a deck held in memory: no file and no line, the record and value named, the value
  // in the shortest form that reads back the same ("; input deck: record 4, value 1 (unit
  // system) "3""). `deck` must outlive the describing.
  void useDeck(const InputDeck& deck) { deck_ = &deck; }

 private:
  std::string describeInDeck(int unit, std::string_view record, int itemNumber,
                             std::size_t value) const;
  const InputDeck* deck_ = nullptr;
  struct Record {
    int unit;
    std::size_t file;  // in files_
    RecordName name;
    std::size_t line;   // where the record begins
    std::size_t count;  // its values
  };
  struct KeptFile {
    int unit;
    std::string name;  // without trailing blanks
    std::string text;
  };
  std::vector<Record> records_;
  std::vector<KeptFile> files_;
};

// Reads every record of the input data file (unit 7) into `deck`, as typed; with `places`, keeps
// where each value was read. Throws RunStopped (status 3) on a read error or a count above its
// table limit.
void readInputDeckFile(InputFile& file, InputDeck& deck, InputPlaces* places = nullptr);
// Reads the auxiliary CPT file (unit 4) into the CPT points of `deck`, as readInputDeckFile.
void readCptDeckFile(InputFile& aux, InputDeck& deck, InputPlaces* places = nullptr);

// What reading a file checks that a deck in memory may break: a list longer than its table, a
// real that is not a number or infinite (no file can give it), a text record with a line break.
// Throws RunStopped (status 3) naming the record and value.
void checkInputDeck(const InputDeck& deck);

// Fills `in` (freshly reset) from `deck` with the derivations made on reading (R1 to R4 below,
// in the order the records come); `deck` must have passed checkInputDeck or come from a file.
void applyInputDeck(const InputDeck& deck, AnalysisInput& in);

// Writes `deck` as the records of an input data file and, with `cpt`, of its auxiliary CPT file
// ("0 0" when it has no points): one record a line, reals in the shortest form that reads back
// as the same double.
void writeInputDeckRecords(const InputDeck& deck, OutputFile& input, OutputFile* cpt);

// Reads every record of the input data file (unit 7) into `in`, with the derivations made on
// reading; with `places`, keeps where each value was read. Throws RunStopped (status 3) on a read
// error or a count above its table limit.
void readInputFile(InputFile& file, AnalysisInput& in, InputPlaces* places = nullptr);

// Reads the auxiliary CPT file (unit 4) into the CPT profile of `in`, as readInputFile.
// Throws RunStopped (status 3) on a read error or more CPT points than the profile holds.
void readAuxiliaryFile(InputFile& aux, AnalysisInput& in, InputPlaces* places = nullptr);

// The derivations made on reading.
// R1, R2 (after the pile record): the tip area in ft2 / m2 and the working outside diameter.
void deriveTipAreaAndDiameters(PileDefinition& pile, std::int32_t unitSystem);
// R3 (after the enhanced end record): without an enhanced end, the whole pile is one.
void deriveEnhancedEndDefaults(PileDefinition& pile);
// R4 (after the two records of a soil row): sand blow count, water table, stresses in ksf,
// SI displacements in metres, and the limits given as zero.
void deriveSoilRow(AnalysisInput& in, int row);

// ---- Checks ----------------------------------------------------------------------------------

// Rejects input the methods cannot work with (status 3 with a plain message), after both files
// have been read. With `places`, the message ends with the place of the value it names.
void validateInput(const AnalysisInput& in, const InputPlaces* places = nullptr);

// The depth the soil profile must reach: the vertical depth of the pile tip plus two outside
// diameters (0 in a unit system other than English and SI). Before the echo: it takes the batter
// in degrees.
double requiredSoilDepth(const AnalysisInput& in);

// Soil-extent checks: a console warning, then the stop (status 1) with a report line when the
// profile bottom is above the pile tip plus two diameters. Returns false when the run stops.
bool checkSoilExtent(const AnalysisInput& in, const UnitLabels& labels, OutputFile& console,
                     OutputFile& report);

// ---- The values settled with the echo ---------------------------------------------------------

// H-piles and precast piles given by their perimeter are non-circular: they carry their given
// tip area and are echoed by perimeter and tip area.
bool isNonCircular(const PileDefinition& pile);
// Pipe piles and circular precast piles are tubular: an annulus, echoed with the inside diameter.
bool isTubular(const PileDefinition& pile);

// The cross-section area of the axial stiffness (in2 / m2) that the echo shows and E1 settles:
// with section option 0 the area from the pile type and diameters, otherwise the area as read.
double echoedCrossSectionArea(const PileDefinition& pile, std::int32_t unitSystem);

// The embedded length (ft / m) E2 settles: the total length less the stick-up.
double embeddedLength(const PileDefinition& pile);

// E1 to E4, made once the input is echoed (the echo shows the values they settle):
void deriveCrossSectionArea(PileDefinition& pile, std::int32_t unitSystem);  // E1
void deriveEmbeddedLength(PileDefinition& pile);                             // E2
void deriveBatterRadians(PileDefinition& pile);  // E3: batterAngle degrees to radians
void restoreCptProperties(AnalysisInput& in);    // E4
// All four, in that order (E4 with CPT data only, cptDataSwitch above 0).
void deriveEchoedValues(AnalysisInput& in);

// ---- Discretisation --------------------------------------------------------------------------

// Fits the soil rows to the length increment: a layer boundary closer than half an increment to
// the row above merges with it; one closer than a whole increment is pushed down to one.
void fitSoilRowsToIncrement(AnalysisInput& in);

// Counts the segments of the profile (stop with status 1 above 500, written to the console and
// the report) and sets the vertical increment (after the echo: the batter in radians). Returns
// false when the run stops.
bool discretise(const AnalysisInput& in, SegmentGrid& grid, OutputFile& console,
                OutputFile& report);

// Counts the penetration steps and the listed rows of the capacity tables.
void countSteps(const AnalysisInput& in, SegmentGrid& grid);

// ---- Report and console texts ----------------------------------------------------------------

void writeConsoleBanner(OutputFile& console);
// The banner, the names of the run's files and the time and date of the analysis.
void writeReportHeader(const RunFiles& files, OutputFile& report);
void writeProceeding(OutputFile& console);
// The input as the engine understood it. Shows the values E1 to E4 settle
// (deriveEchoedValues), which the run sequence makes right after it.
void writeInputEcho(const AnalysisInput& in, const UnitLabels& labels, OutputFile& report);
void writeResultBanner(OutputFile& report);

}  // namespace quarn
