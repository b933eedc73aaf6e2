// Hostile input: whatever the files hold, a run ends with status 0, 1 or 3, never with an internal
// error, never writes any file but its report and plot data file, leaves its input files as they
// were, and a run that ends early says why in plain words on the console and as the report's
// last line.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "quarn/quarn.h"
#include "quarn/run.hpp"
#include "support/input_deck.hpp"
#include "support/temp_folder.hpp"

namespace quarn {
namespace {

using testing::InputDeck;
using testing::renderInputDeck;
using testing::splitLines;
using testing::TempFolder;

struct Outcome {
  int status = -1;
  std::string report;
  std::string plot;
  std::string errors;
  std::string lastReportLine;
  std::string folder;  // with its trailing separator
};

// Runs the input (and auxiliary) text in a fresh folder and checks what every run must keep to,
// whatever its input: a known status, no internal error, a message for every early end, the
// input files unchanged and no other file written.
Outcome runHostile(const std::string& inputText, const std::optional<std::string>& cptText = {}) {
  TempFolder dir;
  RunFiles files;
  files.inputFileName = dir.file("pile.dat");
  files.reportFileName = dir.file("pile.out");
  files.plotFileName = dir.file("pile.plt");
  dir.write("pile.dat", inputText);
  std::set<std::string> expected{"pile.dat", "pile.out", "pile.plt"};
  if (cptText) {
    files.auxFileName = dir.file("pile.cpt");
    dir.write("pile.cpt", *cptText);
    expected.insert("pile.cpt");
  }
  std::ostringstream out, err;
  std::istringstream in;
  Outcome o;
  o.status = runAnalysisFiles(files, {&out, &in, &err});
  o.report = dir.read("pile.out");
  o.plot = dir.read("pile.plt");
  o.errors = err.str();
  o.folder = dir.path().string() + "/";
  const auto lines = splitLines(o.report);
  if (!lines.empty()) o.lastReportLine = lines.back();

  EXPECT_TRUE(o.status == 0 || o.status == 1 || o.status == 3) << o.status;
  EXPECT_EQ(o.errors.find("internal error"), std::string::npos) << o.errors;
  if (o.status == 3) {
    EXPECT_NE(o.errors, "");
    EXPECT_EQ(o.errors, o.lastReportLine + "\n");
  }
  EXPECT_EQ(dir.read("pile.dat"), inputText);
  if (cptText) {
    EXPECT_EQ(dir.read("pile.cpt"), *cptText);
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_TRUE(expected.count(entry.path().filename().string()))
        << "file written: " << entry.path().filename();
  }
  return o;
}

// The default deck as text, one record a line.
std::vector<std::string> deckLines(const InputDeck& deck = {}) {
  return splitLines(renderInputDeck(deck));
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The values of a record line.
std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> values;
  std::istringstream in(line);
  for (std::string value; in >> value;) values.push_back(value);
  return values;
}

std::string withToken(const std::string& line, std::size_t index, const std::string& value) {
  auto values = tokens(line);
  values.at(index) = value;
  std::string joined;
  for (const std::string& v : values) joined += (joined.empty() ? "" : " ") + v;
  return joined;
}

// The deck with the line of the given record number (1 = the title) replaced.
std::string withLine(const InputDeck& deck, std::size_t record, const std::string& text) {
  auto lines = deckLines(deck);
  lines.at(record - 1) = text;
  return joinLines(lines);
}

constexpr std::size_t kFirstNumericRecord = 4;  // records 1 to 3 are texts

// ---- A table of hostile files --------------------------------------------------------------

struct HostileCase {
  const char* name;
  std::string input;
  std::optional<std::string> cpt;
  int status;
  const char* message;     // the start of the report's last line (the file name may follow)
  const char* where = "";  // a read diagnostic: what follows the file name (line, record, value)
};

InputDeck with(InputDeck d, void (*change)(InputDeck&)) {
  change(d);
  return d;
}

std::vector<HostileCase> hostileCases() {
  const InputDeck base;
  const std::string text = renderInputDeck(base);
  const auto lines = deckLines(base);
  std::vector<HostileCase> cases = {
      {"empty input file",
       "",
       {},
       3,
       "end-of-file during read, unit 7, file ",
       ", an empty file: record 1 (project title) is missing"},
      {"only the title lines",
       joinLines({lines[0], lines[1], lines[2]}),
       {},
       3,
       "end-of-file during read, unit 7, file ",
       ", after line 3: record 4, value 1 (unit system) is missing"},
      {"records missing after the soil rows",
       joinLines(std::vector<std::string>(lines.begin(), lines.begin() + 17)),
       {},
       3,
       "end-of-file during read, unit 7, file ",
       // 3 text lines, records 4 to 9, then 4 soil rows of 2 lines: record 12 is line 18.
       ", after line 17: record 12, value 1 (t-z depth switch) is missing"},
      {"last record missing",
       joinLines(std::vector<std::string>(lines.begin(), lines.end() - 1)),
       {},
       3,
       "end-of-file during read, unit 7, file ",
       // Lines 18 to 25: records 12, 15, 16, 17, 19, 20, 23 and 26.
       ", after line 24: record 26, value 1 (tip curve multiplier switch) is missing"},
      {"text for the unit system",
       withLine(base, 4, "one 5 4 0"),
       {},
       3,
       "input conversion error, unit 7, file ",
       ", line 4: record 4, value 1 (unit system) \"one\" is not a number"},
      {"text for a length",
       withLine(base, 5, "0 0 24 23 29E6 long 5"),
       {},
       3,
       "input conversion error, unit 7, file ",
       ", line 5: record 5, value 6 (total pile length) \"long\" is not a number"},
      {"quoted number for a count",
       withLine(base, 4, "1 '5' 4 0"),
       {},
       3,
       "input conversion error, unit 7, file ",
       ", line 4: record 4, value 2 (output interval) \"5\" is a quoted text, not a number"},
      {"quote not closed",
       withLine(base, 4, "1 5 4 '0"),
       {},
       3,
       "list-directed I/O syntax error, unit 7, file ",
       ", line 4: record 4, value 4 (pile end) \"'0\" is a quoted text not closed on its line"},
      {"control bytes in a record",
       withLine(base, 6, std::string("0 \x01\x02 0", 7)),
       {},
       3,
       "input conversion error, unit 7, file ",
       ", line 6: record 6, value 2 (enhanced end inside diameter) \"\\x01\\x02\" is not a "
       "number"},
      {"real for the soil row count",
       withLine(base, 4, "1 5 4.0 0"),
       {},
       3,
       "input conversion error, unit 7, file ",
       ", line 4: record 4, value 3 (soil row count) \"4.0\" is not an integer"},
      {"real for a switch",
       withLine(base, 7, "0 1 1 0 4 0.5 0"),
       {},
       3,
       "input conversion error, unit 7, file ",
       ", line 7: record 7, value 6 (CPT switch) \"0.5\" is not an integer"},
      {"integer beyond 32 bits",
       withLine(base, 4, "1 2147483648 4 0"),
       {},
       3,
       "input conversion error, unit 7, file ",
       ", line 4: record 4, value 2 (output interval) \"2147483648\" is out of range (an integer "
       "lies between -2147483648 and 2147483647)"},
      {"real beyond double",
       withLine(base, 9, "1E309 0"),
       {},
       3,
       "input conversion error, unit 7, file ",
       ", line 9: record 9, value 1 (profile bottom depth) \"1E309\" is out of range (beyond "
       "1.8E308)"},
      {"81 soil rows",
       renderInputDeck(with(base, [](InputDeck& d) { d.soilRowCount = 81; })),
       {},
       3,
       "input rejected: record 4 of the input file gives 81 soil rows; at most 80 are allowed; "
       "unit 7, file ",
       ", line 4: record 4, value 3 (soil row count) \"81\""},
      {"101 t-z depths",
       renderInputDeck(with(base,
                            [](InputDeck& d) {
                              d.tzDepthSwitch = 1;
                              d.tzDepthCount = 101;
                            })),
       {},
       3,
       "input rejected: record 13 of the input file gives 101 t-z output depths"},
      {"101 section rows",
       renderInputDeck(with(base, [](InputDeck& d) { d.sectionCount = 101; })),
       {},
       3,
       "input rejected: record 17 of the input file gives 101 cross-section rows"},
      {"101 modifier rows",
       renderInputDeck(with(base,
                            [](InputDeck& d) {
                              d.tzModifierSwitch = 1;
                              d.tzModifierCount = 101;
                            })),
       {},
       3,
       "input rejected: record 21 of the input file gives 101 t-z modifier rows"},
      {"21 tip movements",
       renderInputDeck(with(base,
                            [](InputDeck& d) {
                              d.tipMovementSwitch = 1;
                              d.tipMovementCount = 21;
                            })),
       {},
       3,
       "input rejected: record 24 of the input file gives 21 tip movements"},
      {"1001 CPT points", text, "0 1001\n", 3,
       "input rejected: record 1 of the auxiliary file gives 1001 CPT points; at most 1000 are "
       "allowed; unit 4, file ",
       ", line 1: record 1, value 2 (number of points) \"1001\""},
      {"largest count of soil rows",
       renderInputDeck(with(base, [](InputDeck& d) { d.soilRowCount = 2147483647; })),
       {},
       3,
       "input rejected: record 4 of the input file gives 2147483647 soil rows"},
      {"negative count of soil rows",
       renderInputDeck(with(base,
                            [](InputDeck& d) {
                              d.soil.clear();
                              d.soilRowCount = -2147483647 - 1;
                            })),
       {},
       3,
       "input rejected: the soil profile has no rows"},
      {"unit system 3",
       renderInputDeck(with(base, [](InputDeck& d) { d.unitSystem = 3; })),
       {},
       3,
       "input rejected: the unit system is 3; it must be 1 (English) or 2 (SI)"},
      {"zero length increment",
       renderInputDeck(with(base, [](InputDeck& d) { d.lengthIncrement = 0; })),
       {},
       3,
       "input rejected: the length increment is 0; it must be positive"},
      {"negative length increment",
       renderInputDeck(with(base, [](InputDeck& d) { d.lengthIncrement = -1; })),
       {},
       3,
       "input rejected: the length increment is -1; it must be positive"},
      {"negative output interval",
       renderInputDeck(with(base, [](InputDeck& d) { d.outputInterval = -5; })),
       {},
       3,
       "input rejected: the output interval is -5"},
      {"smallest output interval",
       renderInputDeck(with(base, [](InputDeck& d) { d.outputInterval = -2147483647 - 1; })),
       {},
       3,
       "input rejected: the output interval is -2147483648"},
      {"largest output interval lists the first and the last step",
       renderInputDeck(with(base, [](InputDeck& d) { d.outputInterval = 2147483647; })),
       {},
       0,
       ""},
      {"embedded length beyond double",
       renderInputDeck(with(base,
                            [](InputDeck& d) {
                              d.totalLength = 1e308;
                              d.stickup = -1e308;
                            })),
       {},
       3,
       "input rejected: the total pile length is 1e+308; no value of a pile or its soil is beyond "
       "1e+15 in size"},
      {"a length just within the largest size",
       renderInputDeck(with(base, [](InputDeck& d) { d.usaceCriticalDepth = 1e15; })),
       {},
       0,
       ""},
      {"a limit of any size means no limit",
       renderInputDeck(with(base, [](InputDeck& d) { d.soil[0].property[6] = 1e300; })),
       {},
       0,
       ""},
      {"batter angle of 90 degrees",
       renderInputDeck(with(base, [](InputDeck& d) { d.batterAngle = 90; })),
       {},
       3,
       "input rejected: the batter angle is 90 degrees; it must be less than 90 degrees from the "
       "vertical"},
      {"batter angle pointing upwards",
       renderInputDeck(with(base, [](InputDeck& d) { d.batterAngle = -135; })),
       {},
       3,
       "input rejected: the batter angle is -135 degrees"},
      {"taper angle of 90 degrees",
       renderInputDeck(with(base, [](InputDeck& d) { d.taperAngle = 90; })),
       {},
       3,
       "input rejected: the taper angle is 90 degrees; it must be less than 90 degrees"},
      {"taper narrowing the pile to less than nothing completes",
       // 24 in = 2 ft at the butt; 2 x 55 ft x tan 5 degrees = 9.6 ft: the tip area is taken
       // from the square of the (negative) tip diameter, as the methods say.
       renderInputDeck(with(base,
                            [](InputDeck& d) {
                              d.pileType = 5;
                              d.taperAngle = 5;
                            })),
       {},
       0,
       ""},
      {"increment too small to count the steps",
       renderInputDeck(with(base, [](InputDeck& d) { d.lengthIncrement = 1e-308; })),
       {},
       3,
       "input rejected: the embedded length 50 at a length increment of 1e-308 needs more than "
       "501 penetration steps; at most 501 are allowed"},
      {"soil profile ending above the pile tip",
       renderInputDeck(with(base, [](InputDeck& d) { d.profileBottomDepth = 40; })),
       {},
       1,
       "IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER"},
      {"soil rows ending above the pile tip",
       renderInputDeck(with(base,
                            [](InputDeck& d) {
                              d.soil[3].depth =
                                  30;  // rows end at 30 ft; the computation goes on to 60 ft
                            })),
       {},
       0,
       ""},
      {"empty auxiliary file", text, "", 3, "end-of-file during read, unit 4, file ",
       ", an empty file: record 1, value 1 (not used) is missing"},
      {"auxiliary file with fewer points than its count", text, "0 3\n1 100\n2 200\n", 3,
       "end-of-file during read, unit 4, file ",
       ", after line 3: CPT point 3, record 2, value 1 (depth) is missing"},
      {"text for a cone resistance", text, "0 1\n1 high\n", 3,
       "input conversion error, unit 4, file ",
       ", line 2: CPT point 1, record 2, value 2 (cone resistance) \"high\" is not a number"},
  };
  return cases;
}

TEST(HostileInput, EachEndsWithItsStatusAndAPlainMessage) {
  for (const HostileCase& c : hostileCases()) {
    SCOPED_TRACE(c.name);
    const Outcome o = runHostile(c.input, c.cpt);
    EXPECT_EQ(o.status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(o.errors, "");
      continue;
    }
    const std::string message = c.message;
    if (c.status == 1) {
      EXPECT_NE(o.report.find(message), std::string::npos) << o.lastReportLine;
      continue;
    }
    EXPECT_EQ(o.lastReportLine.substr(0, message.size()), message);
    // A read diagnostic, and a count above its limit, names the file it could not read.
    if (message.rfind("input rejected", 0) != 0 || message.back() == ' ') {
      const std::string file =
          message.find("unit 4") != std::string::npos ? "pile.cpt" : "pile.dat";
      EXPECT_EQ(o.lastReportLine, message + o.folder + file + c.where);
    }
  }
}

// ---- NaN, infinity and the extremes in every field -------------------------------------------

// Every value of every numeric record, in turn, replaced by a NaN or an infinity: the reader
// takes none of them for a number, whatever field it stands in.
TEST(HostileInput, NanAndInfinityInEveryFieldAreConversionErrors) {
  const auto lines = deckLines();
  for (std::size_t record = kFirstNumericRecord; record <= lines.size(); ++record) {
    for (std::size_t value = 0; value < tokens(lines[record - 1]).size(); ++value) {
      for (const char* notANumber : {"NaN", "-inf", "Infinity"}) {
        SCOPED_TRACE("record " + std::to_string(record) + " value " + std::to_string(value + 1) +
                     ": " + notANumber);
        auto changed = lines;
        changed[record - 1] = withToken(lines[record - 1], value, notANumber);
        const Outcome o = runHostile(joinLines(changed));
        EXPECT_EQ(o.status, 3);
        // The record's line and the value's place and text follow the file name.
        const std::string start = "input conversion error, unit 7, file " + o.folder +
                                  "pile.dat, line " + std::to_string(record) + ": ";
        const std::string end = "\"" + std::string(notANumber) + "\" is not a number";
        EXPECT_EQ(o.lastReportLine.substr(0, start.size()), start) << o.lastReportLine;
        EXPECT_NE(o.lastReportLine.find(", value " + std::to_string(value + 1)), std::string::npos)
            << o.lastReportLine;
        EXPECT_TRUE(
            o.lastReportLine.ends_with(end) ||
            o.lastReportLine.ends_with("\"" + std::string(notANumber) + "\" is not an integer"))
            << o.lastReportLine;
      }
    }
  }
  for (const char* cpt : {"0 1\nNaN 100\n", "0 1\n1 inf\n", "nan 1\n1 100\n"}) {
    SCOPED_TRACE(cpt);
    const Outcome o = runHostile(joinLines(lines), std::string(cpt));
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(o.lastReportLine.rfind(
                  "input conversion error, unit 4, file " + o.folder + "pile.cpt, line ", 0),
              0u)
        << o.lastReportLine;
  }
}

// A text field takes any characters.
TEST(HostileInput, NanAndHugeNumbersInTheTitleAreText) {
  auto lines = deckLines();
  lines[0] = "NaN inf 1E308";
  const Outcome o = runHostile(joinLines(lines));
  EXPECT_EQ(o.status, 0) << o.errors;
}

// The kind of every value of the deck's records, line by line as renderInputDeck writes them:
// 'T' a text line, 'I' an integer, 'R' a real, 'C' a real code (the soil type, rejected by its
// own rule), 'L' a real that is a limit (any size means no limit), 'N' a real whose negative
// values mean "not given", 'X' a real that is read and not used (the tenth value of a sand row).
std::vector<std::string> recordKinds(const InputDeck& d) {
  std::vector<std::string> kinds = {"T",   "T",       "T",         "IIII", "RRRRRRR",
                                    "RRR", "RRIRIII", "IIIIIIIII", "RR"};
  // Without an enhanced end section its length counts as not given below 1E-5, and its inside
  // diameter is then replaced by the pile's.
  if (d.enhancedEndLength == 0) kinds[5] = "NXR";
  for (const auto& row : d.soil) {
    kinds.push_back("RCRRRR");
    kinds.push_back(row.property[1] == 1 ? "LLRRXRRRRRRRRR" : "LLRRRRRRRRRRRR");
  }
  kinds.push_back("I");
  if (d.tzDepthSwitch == 1) {
    kinds.push_back("I");
    kinds.insert(kinds.end(), d.tzDepths.size(), "R");
  }
  kinds.insert(kinds.end(), {"IR", "III", "II"});
  kinds.insert(kinds.end(), d.sections.size(), "RR");
  kinds.insert(kinds.end(), {"IR", "I"});
  if (d.tzModifierSwitch == 1) {
    kinds.push_back("I");
    kinds.insert(kinds.end(), d.tzModifiers.size(), "RRR");
  }
  kinds.push_back("I");
  if (d.tipMovementSwitch == 1) {
    kinds.push_back("I");
    kinds.insert(kinds.end(), d.tipMovements.size(), "R");
  }
  kinds.push_back("I");
  if (d.tipModifierSwitch == 1) kinds.push_back("RR");
  return kinds;
}

// Every optional record present.
InputDeck deckWithEveryRecord(InputDeck d) {
  d.tzDepthSwitch = 1;
  d.tzDepths = {20, 40};
  d.sectionOption = 2;
  d.sections = {{0, 30}, {50, 30}};
  d.tzModifierSwitch = 1;
  d.tzModifiers = {{0, 1, 1}, {60, 1, 1}};
  d.tipMovementSwitch = 1;
  d.tipMovements = {0.1, 0.5, 1.0};
  d.tipModifierSwitch = 1;
  return d;
}

const std::vector<std::string> kIntegerExtremes = {"2147483647", "-2147483648"};
const std::vector<std::string> kRealExtremes = {"1E308", "-1E308", "1E-308"};

// A run that ends early says why in plain words: a rejection or a read diagnostic, never a
// number that is not one.
void expectPlainEnd(const Outcome& o) {
  if (o.status != 3) return;
  EXPECT_TRUE(o.lastReportLine.rfind("input rejected: ", 0) == 0 ||
              o.lastReportLine.rfind("input conversion error, unit ", 0) == 0)
      << o.lastReportLine;
  for (const char* word : {"inf", "nan"}) {
    EXPECT_EQ(o.lastReportLine.find(word), std::string::npos) << o.lastReportLine;
  }
}

// What 1E308 or -1E308 in a real field leads to: a rejection that names the value, or, in a
// limit or a value not used, a completed run.
void expectHugeRealOutcome(const Outcome& o, char kind, const std::string& extreme) {
  if (kind == 'L' || kind == 'X' || (kind == 'N' && extreme[0] == '-')) {
    EXPECT_EQ(o.status, 0) << o.errors;
    return;
  }
  if (kind == 'C') {
    EXPECT_EQ(o.status, 3);
    return;
  }
  const std::string shown = extreme[0] == '-' ? "-1e+308" : "1e+308";
  EXPECT_EQ(o.status, 3);
  EXPECT_NE(o.lastReportLine.find(" is " + shown +
                                  "; no value of a pile or its soil is beyond "
                                  "1e+15 in size"),
            std::string::npos)
      << o.lastReportLine;
}

// Each value of the input in turn replaced by each extreme of its kind.
void sweepInputExtremes(const InputDeck& deck, const std::optional<std::string>& cpt) {
  const auto lines = deckLines(deck);
  const auto kinds = recordKinds(deck);
  ASSERT_EQ(lines.size(), kinds.size());
  for (std::size_t record = kFirstNumericRecord; record <= lines.size(); ++record) {
    const std::string& kind = kinds[record - 1];
    ASSERT_EQ(tokens(lines[record - 1]).size(), kind.size()) << "record " << record;
    for (std::size_t value = 0; value < kind.size(); ++value) {
      const auto& extremes = kind[value] == 'I' ? kIntegerExtremes : kRealExtremes;
      for (const std::string& extreme : extremes) {
        SCOPED_TRACE("record " + std::to_string(record) + " value " + std::to_string(value + 1) +
                     ": " + extreme);
        auto changed = lines;
        changed[record - 1] = withToken(lines[record - 1], value, extreme);
        const Outcome o = runHostile(joinLines(changed), cpt);
        expectPlainEnd(o);
        if (kind[value] != 'I' && extreme != "1E-308") {
          expectHugeRealOutcome(o, kind[value], extreme);
        }
      }
    }
  }
}

// The largest and smallest integers in every integer field, and 1E308, -1E308 and 1E-308 in every
// real field of the input file and of the CPT file: each run ends with one of its statuses and no
// internal error (checked by runHostile); a run that ends early names the value in plain words;
// a real too large for any pile is rejected, unless it is a limit or not used.
TEST(HostileInput, ExtremeValuesInEveryFieldOfAnEnglishRunEndCleanly) {
  sweepInputExtremes(deckWithEveryRecord({}), std::string("0 2\n0 100\n60 200\n"));
}

InputDeck siConeDeck() {
  InputDeck d = deckWithEveryRecord({});
  d.unitSystem = 2;
  d.outsideDiameter = 610;
  d.insideDiameter = 580;
  d.elasticModulus = 2.0e8;
  d.totalLength = 16;
  d.stickup = 1;
  d.lengthIncrement = 0.5;
  d.profileBottomDepth = 20;
  d.cptDataSwitch = 1;
  d.loadTransferMethod = 7;
  d.methodSelected = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  d.soil = {testing::sandRow(0, 19, 32, 15), testing::sandRow(8, 9, 33, 20),
            testing::clayRow(8, 8, 60, 30), testing::clayRow(20, 8, 90, 40)};
  for (auto& row : d.soil) {
    row.property[10] = 2;     // yield stress ratio
    row.property[11] = 25;    // plasticity index
    row.property[12] = 4000;  // cone resistance, kPa
  }
  d.tzDepths = {5, 10};
  d.sections = {{0, 0.02}, {15, 0.02}};
  d.tzModifiers = {{0, 1, 1}, {20, 1, 1}};
  d.tipMovements = {2.5, 10, 25};
  return d;
}

TEST(HostileInput, ExtremeValuesInEveryFieldOfAnSiConeRunEndCleanly) {
  const std::vector<std::string> cptLines = {"0 3", "0 3000", "8 6000", "20 9000"};
  sweepInputExtremes(siConeDeck(), joinLines(cptLines));
  const std::string kinds[] = {"II", "RR", "RR", "RR"};
  const std::string input = renderInputDeck(siConeDeck());
  for (std::size_t line = 0; line < cptLines.size(); ++line) {
    for (std::size_t value = 0; value < kinds[line].size(); ++value) {
      const auto& extremes = kinds[line][value] == 'I' ? kIntegerExtremes : kRealExtremes;
      for (const std::string& extreme : extremes) {
        SCOPED_TRACE("CPT line " + std::to_string(line + 1) + " value " +
                     std::to_string(value + 1) + ": " + extreme);
        auto changed = cptLines;
        changed[line] = withToken(cptLines[line], value, extreme);
        const Outcome o = runHostile(input, joinLines(changed));
        expectPlainEnd(o);
        if (kinds[line][value] == 'R' && extreme != "1E-308") {
          expectHugeRealOutcome(o, 'R', extreme);
        }
      }
    }
  }
}

// ---- The largest tables ----------------------------------------------------------------------

// 501 penetration steps over a grid of 500 segments that ends above the last step (a battered
// pile): every search and every per-step table is at its limit, in every method, in compression
// and in tension.
TEST(HostileInput, MostStepsOverTheDeepestGridInEveryMethod) {
  InputDeck english;
  english.totalLength = 505;
  english.stickup = 5;
  english.batterAngle = 14;  // the tip at 500 x cos 14 = 485.1 ft
  english.profileBottomDepth = 500;
  english.outputInterval = 1;
  english.methodSelected = {1, 1, 1, 1, 1, 0, 0, 0, 0};
  english.soil = {testing::sandRow(0, 120, 32, 15), testing::sandRow(200, 57.6, 34, 30),
                  testing::clayRow(200, 55, 2000, 1000), testing::clayRow(500, 55, 4000, 2000)};
  for (auto& row : english.soil) row.property[13] = 500;  // the user's unit skin friction, psf
  english.tzDepthSwitch = 1;
  english.tzDepths = {0, 250, 485, 500, 1000};

  InputDeck si = siConeDeck();
  si.totalLength = 51;
  si.stickup = 1;
  si.lengthIncrement = 0.1;
  si.batterAngle = 14;
  si.profileBottomDepth = 50;
  si.outputInterval = 1;
  si.soil[1].depth = 25;
  si.soil[2].depth = 25;
  si.soil[3].depth = 50;
  si.sections = {{0, 0.02}, {51, 0.02}};
  std::string cpt = "0 501\n";
  for (int k = 0; k <= 500; ++k) {
    cpt += std::to_string(k * 0.1) + " " + std::to_string(3000 + 10 * k) + "\n";
  }

  for (const auto& [deck, aux] : {std::pair{english, std::optional<std::string>()},
                                  std::pair{si, std::optional<std::string>(cpt)}}) {
    for (int loading : {0, 1}) {
      SCOPED_TRACE((deck.unitSystem == 1 ? "English, loading " : "SI, loading ") +
                   std::to_string(loading));
      InputDeck d = deck;
      d.loadingType = loading;
      const Outcome o = runHostile(renderInputDeck(d), aux);
      EXPECT_EQ(o.status, 0) << o.errors;
    }
  }
}

// ---- Long lines ----------------------------------------------------------------------------

constexpr std::size_t kMegabyte = 1 << 20;

TEST(HostileInput, LinesOfAMegabyte) {
  const auto lines = deckLines();
  {
    SCOPED_TRACE("a title of a megabyte keeps its first 72 characters");
    auto changed = lines;
    changed[0] = std::string(kMegabyte, 'T');
    const Outcome o = runHostile(joinLines(changed));
    EXPECT_EQ(o.status, 0) << o.errors;
    EXPECT_EQ(o.report.find(std::string(73, 'T')), std::string::npos);
  }
  {
    SCOPED_TRACE("a megabyte of blanks before the values of a record");
    auto changed = lines;
    changed[3] = std::string(kMegabyte, ' ') + lines[3];
    EXPECT_EQ(runHostile(joinLines(changed)).status, 0);
  }
  {
    SCOPED_TRACE("a comment of a megabyte after the values of a record");
    auto changed = lines;
    changed[4] = lines[4] + " " + std::string(kMegabyte, 'c');
    EXPECT_EQ(runHostile(joinLines(changed)).status, 0);
  }
  {
    SCOPED_TRACE("an integer of a megabyte of digits");
    auto changed = lines;
    changed[3] = withToken(lines[3], 1, std::string(kMegabyte, '7'));
    const Outcome o = runHostile(joinLines(changed));
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(o.lastReportLine.rfind("input conversion error, unit 7", 0), 0u);
  }
  {
    SCOPED_TRACE("a real of a megabyte of digits is beyond double");
    auto changed = lines;
    changed[8] = std::string(kMegabyte, '9') + " 0";
    const Outcome o = runHostile(joinLines(changed));
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(o.lastReportLine.rfind("input conversion error, unit 7", 0), 0u);
  }
  {
    SCOPED_TRACE("a megabyte of leading zeros before a depth");
    auto changed = lines;
    changed[8] = "0." + std::string(kMegabyte, '0') + "1E1000000 0";  // 1E-48577 reads as 0
    const Outcome o = runHostile(joinLines(changed));
    EXPECT_EQ(o.status, 1);  // the profile then ends at the surface, above the tip
  }
  {
    SCOPED_TRACE("a megabyte of empty values");
    auto changed = lines;
    changed[7] = std::string(kMegabyte, ',');
    EXPECT_EQ(runHostile(joinLines(changed)).status, 0);
  }
}

// ---- names.dat ----------------------------------------------------------------------------

// Swaps a standard stream's buffer for the length of a test.
class StreamRedirect {
 public:
  StreamRedirect(std::ios& stream, std::streambuf* buffer)
      : stream_(stream), previous_(stream.rdbuf(buffer)) {}
  ~StreamRedirect() { stream_.rdbuf(previous_); }

 private:
  std::ios& stream_;
  std::streambuf* previous_;
};

TEST(HostileInput, ShortRunControlFileWithoutConsoleInput) {
  for (int records = 0; records < 8; ++records) {
    SCOPED_TRACE(std::to_string(records) + " records");
    TempFolder folder;
    const char* record[] = {"front end", "v2", "", "0", "pile.dat", "pile.out", "pile.plt", ""};
    std::string names;
    for (int r = 0; r < records; ++r) names += std::string(record[r]) + "\n";
    folder.write("names.dat", names);
    folder.write("pile.dat", renderInputDeck(InputDeck{}));
    testing::WorkingDirectory cwd(folder.path());
    std::istringstream noInput;
    std::ostringstream console, errors;
    StreamRedirect in(std::cin, noInput.rdbuf());
    StreamRedirect out(std::cout, console.rdbuf());
    StreamRedirect err(std::cerr, errors.rdbuf());
    EXPECT_EQ(IQUARN(QUARN_GUARD_A, QUARN_GUARD_B), 3);
    if (records < 4) {
      EXPECT_EQ(errors.str(), "end-of-file during read, unit 2, file names.dat\n");
    } else {
      EXPECT_EQ(errors.str(),
                "no file names: names.dat holds fewer than eight records and no name was typed "
                "on the console\n");
      EXPECT_NE(console.str().find("ENTER A FILE NAME FOR YOUR INPUT FILE."), std::string::npos);
    }
    EXPECT_FALSE(folder.exists("pile.out"));
    EXPECT_FALSE(folder.exists("pile.plt"));
  }
}

}  // namespace
}  // namespace quarn
