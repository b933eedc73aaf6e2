// Reading a plot data file back: the header, one block of rows per capacity table, the t-z curves,
// the tip curve, the load distributions, the load-settlement curve and the verification curves.
//
// The file carries no labels: its sections follow each other in a fixed order and are split by
// the counts it holds. Fixed records are read by their columns; a field filled with asterisks
// (a value too wide for it) is a missing value.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quarn::tools {

using MaybeNumber = std::optional<double>;

// A plot file that does not follow the record order, with the line where reading failed.
class PlotFileError : public std::runtime_error {
 public:
  PlotFileError(const std::string& message, int line);
  int line() const { return line_; }

 private:
  int line_;
};

struct PlotHeader {
  int tableCount = 0;          // capacity tables that follow
  int rowCount = 0;            // rows per table, also segments per load distribution
  int unitSystem = 0;          // 1 English, 2 SI
  int loadTransferMethod = 0;  // 1..9, the numbering of the method selection flags
};

// One shown penetration step of a capacity table (ft / m, kip / kN, ksf / kPa).
struct CapacityPoint {
  MaybeNumber pileLength;
  MaybeNumber skinFriction;
  MaybeNumber endBearing;  // the self weight in tension
  MaybeNumber ultimateCapacity;
  MaybeNumber unitSideFriction;
};

struct CapacityTable {
  std::vector<CapacityPoint> rows;
};

// One point of a t-z curve: unit load transfer t (psi / kPa) at pile movement z (in / m).
struct TzPoint {
  MaybeNumber t;
  MaybeNumber z;
};

struct TzCurve {
  int number = 0;     // the curve's number (verification curves: its place in the depth list)
  MaybeNumber depth;  // below ground, ft / m
  std::vector<TzPoint> points;
};

// One point of the tip curve: tip load (kip / kN) at tip movement (in / m).
struct TipPoint {
  MaybeNumber load;
  MaybeNumber movement;
};

// One pile segment of a load distribution, from the tip up.
struct DistributionPoint {
  MaybeNumber distanceFromTop;  // of the segment's midpoint, along the pile, ft / m
  MaybeNumber load;             // kip / kN
  MaybeNumber movement;         // in / m
};

struct LoadDistribution {
  std::vector<DistributionPoint> points;  // tip first
};

struct LoadSettlementPoint {
  MaybeNumber topLoad;
  MaybeNumber topMovement;
  MaybeNumber tipLoad;
  MaybeNumber tipMovement;  // the assumed tip movement
};

struct PlotData {
  PlotHeader header;
  std::vector<CapacityTable> tables;  // in the order of the report
  // The load-settlement sections are present when the run got that far.
  bool hasLoadSettlement = false;
  std::vector<TzCurve> tzCurves;
  std::vector<TipPoint> tipCurve;
  std::vector<LoadDistribution> distributions;  // one per assumed tip movement
  std::vector<LoadSettlementPoint> loadSettlement;
  std::vector<TzCurve> verificationCurves;  // empty when the input lists no depths
};

// Splits the text of a plot data file into its sections. Throws PlotFileError when the text
// breaks the record order (a count that is not a count, a section cut short, lines left over).
// A file that ends right after the capacity tables (a run that stopped there) reads without its
// load-settlement sections.
PlotData parsePlotData(const std::string& text);

// Reads and parses a plot data file; throws PlotFileError (line 0) when it cannot be read.
PlotData readPlotFile(const std::string& path);

// One fixed-column field: blanks around it ignored, asterisks give no value, an exponent written
// without its letter (0.1234+100) accepted. Throws std::invalid_argument for anything else.
MaybeNumber parseFixedField(const std::string& field);

}  // namespace quarn::tools
