// Cone penetration data as the site investigation contractor delivers them: GEF (CPT-GEF), AGS4
// (the SCPG and SCPT groups) and CSV with a header naming the columns and their units. The
// readers turn them into the points a run takes (depth and cone resistance in the run's units),
// keeping the sleeve friction, pore pressure u2 and corrected cone resistance qt where given.
#pragma once

#include <string>
#include <vector>

#include "model/analysis_state.hpp"
#include "quarn/input.hpp"

namespace quarn::tools {

// The most points a run takes.
inline constexpr int kCptRunPoints = kMaxCptPoints;

enum class CptFormat { csv, gef, ags4 };

// One cone penetration test, in metres and kPa, in the file's order of readings. A value the file
// leaves void (or a column it does not have) is NaN.
struct CptTest {
  std::string id;  // AGS4: LOCA_ID, or LOCA_ID/TESN where a location holds several tests
  std::vector<double> depth, qc, fs, u2, qt;
  std::vector<int> line;  // the line of the file each reading is on
  bool hasFs = false, hasU2 = false, hasQt = false;
  std::string units;              // the units the file gives, e.g. "depth m, qc MPa, fs MPa"
  double preExcavatedDepth = -1;  // GEF #MEASUREMENTVAR 13 (m), -1 when not given
  std::string surfaceLevel;       // GEF #ZID as written
};

struct CptFile {
  CptFormat format = CptFormat::csv;
  std::vector<CptTest> tests;
};

// The format of a file: from its first characters (#GEFID, a "GROUP" row) and otherwise from its
// extension (.gef, .ags, anything else CSV).
CptFormat cptFormatOf(const std::string& path, const std::string& text);

// Reads `text` (from the file `name`, which messages name). Returns 0, or 3 with a message naming
// the file, the line and the column ("site.csv:7: column 2 (qc): \"1,2x\" is not a number").
int parseCptText(const std::string& text, CptFormat format, const std::string& name, CptFile& file,
                 std::string& message);

// As parseCptText, reading the file at `path`, its format from cptFormatOf.
int readCptFile(const std::string& path, CptFile& file, std::string& message);

// The test named `id` (its id, or the LOCA_ID of a location with one test); with `id` empty the
// file's only test. Returns nullptr with a message listing the tests when none fits.
const CptTest* selectCptTest(const CptFile& file, const std::string& id, const std::string& name,
                             std::string& message);

// The points a run takes from `test`: depth and cone resistance (ft and psf when `english`, else m
// and kPa, to 12 significant digits), readings without a cone resistance left out. Above
// `maxPoints` readings the depth range from the first to the last reading is cut into `maxPoints`
// equal windows (each closed at the top and open at the bottom, the last closed at both ends) and
// each window holding readings gives one point, the mean depth and mean cone resistance of its
// readings; `note` then says so (and is empty otherwise).
// Beside each point the sleeve friction, u2 and qt, in psf or kPa: a column the test does not
// have gives an empty list, a point without that reading NaN. Where readings are averaged, each of
// these is the mean of the window's readings that have it (NaN when none has).
struct CptRunData {
  std::vector<CptPointInput> points;
  std::vector<double> sleeveFriction, porePressure, correctedConeResistance;
};
CptRunData cptRunData(const CptTest& test, bool english, int maxPoints, std::string& note);

}  // namespace quarn::tools
