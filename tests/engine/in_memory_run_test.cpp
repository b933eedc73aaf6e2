// The run of an input held in memory against the run of the same input on files: the same numbers
// bit for bit (every double compared with ==), the same report and plot data when they are asked
// for, from any number of threads at once; and the checks of a file named by record and value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "quarn/input.hpp"
#include "quarn/run.hpp"
#include "support/temp_folder.hpp"

namespace quarn {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

struct Case {
  std::string input;
  std::string cpt;  // empty: no CPT file
};

// Every example and both bench cases.
std::vector<Case> allCases() {
  const fs::path examples = QUARN_EXAMPLES_DIR;
  const fs::path bench = QUARN_BENCH_DATA_DIR;
  const auto example = [&](const std::string& name, bool cpt) {
    const fs::path base = examples / name / name;
    return Case{base.string() + ".dat", cpt ? base.string() + ".cpt" : ""};
  };
  return {example("pipe-sand-over-clay", false),
          example("h-pile-sand", false),
          example("precast-clay-tension", false),
          example("pipe-cpt-si", true),
          {(bench / "largest.dat").string(), (bench / "largest.cpt").string()},
          {(bench / "largest-english.dat").string(), (bench / "largest-english.cpt").string()}};
}

InputDeck readDeck(const Case& c) {
  InputDeck deck;
  std::string message;
  EXPECT_EQ(readInputDeck(c.input, c.cpt, deck, message), 0) << message;
  return deck;
}

RunResults runFiles(const Case& c, const TempFolder& folder, std::string* report = nullptr,
                    std::string* plot = nullptr) {
  std::ostringstream out, err;
  RunResults results;
  const RunFiles files{c.input, folder.file("run.out"), folder.file("run.plt"), c.cpt};
  EXPECT_EQ(runAnalysisFiles(files, ConsoleSink{&out, nullptr, &err}, &results), 0) << err.str();
  if (report) *report = folder.read("run.out");
  if (plot) *plot = folder.read("run.plt");
  return results;
}

RunResults runDeck(const InputDeck& deck, const MemoryRunOptions& options = {}) {
  RunResults results;
  EXPECT_EQ(runInMemory(deck, results, options), 0) << results.message;
  return results;
}

TEST(InMemoryRun, GivesTheFileRunsNumbersBitForBitOnEveryExampleAndBenchCase) {
  TempFolder folder;
  for (const Case& c : allCases()) {
    SCOPED_TRACE(c.input);
    const RunResults fromFiles = runFiles(c, folder);
    ASSERT_TRUE(fromFiles.inputRead);
    ASSERT_FALSE(fromFiles.tables.empty());
    const RunResults inMemory = runDeck(readDeck(c));
    EXPECT_TRUE(inMemory == fromFiles);  // every double with ==, every count and flag
    EXPECT_EQ(inMemory.tables.size(), fromFiles.tables.size());
    EXPECT_EQ(inMemory.loadSettlement.size(), fromFiles.loadSettlement.size());
    EXPECT_EQ(inMemory.status, 0);
    EXPECT_EQ(inMemory.message, "");
  }
}

TEST(InMemoryRun, WritesTheFileRunsReportAndPlotWhenAskedFor) {
  // The report's date and time are fixed so that two runs agree.
  ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "86400", 1), 0);
  TempFolder folder;
  for (const Case& c : allCases()) {
    SCOPED_TRACE(c.input);
    std::string fileReport, filePlot;
    runFiles(c, folder, &fileReport, &filePlot);
    std::ostringstream report, plot;
    MemoryRunOptions options;
    options.inputName = c.input;
    options.reportFileName = folder.file("run.out");  // the header shows the names
    options.plotFileName = folder.file("run.plt");
    options.report = &report;
    options.plot = &plot;
    runDeck(readDeck(c), options);
    EXPECT_EQ(report.str(), fileReport);
    EXPECT_EQ(plot.str(), filePlot);
  }
  unsetenv("SOURCE_DATE_EPOCH");
}

// The Unified CPT method, selected in memory only: its echo line and its table, right after the
// UWA table and before the closing notes; the plot data and every other line as without it.
TEST(InMemoryRun, TheUnifiedMethodAddsItsTableAfterTheNineAndLeavesThePlotDataAsItWas) {
  const auto run = [](const InputDeck& deck, std::string& report, std::string& plot) {
    std::ostringstream reportText, plotText;
    MemoryRunOptions options;
    options.report = &reportText;
    options.plot = &plotText;
    RunResults results = runDeck(deck, options);
    report = reportText.str();
    plot = plotText.str();
    return results;
  };
  const std::string echoLine = "          - Unified CPT (ISO 19901-4:2025)\n";
  const std::string title = "*  UNIFIED CPT METHOD  *";
  ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "86400", 1), 0);
  for (const char* example : {"pipe-cpt-si", "pipe-sand-over-clay"}) {
    SCOPED_TRACE(example);
    const bool cpt = std::string(example) == "pipe-cpt-si";
    const fs::path base = fs::path(QUARN_EXAMPLES_DIR) / example / example;
    InputDeck deck = readDeck({base.string() + ".dat", cpt ? base.string() + ".cpt" : ""});
    std::string report, plot, unifiedReport, unifiedPlot;
    const RunResults without = run(deck, report, plot);
    deck.unifiedMethod = 1;
    const RunResults with = run(deck, unifiedReport, unifiedPlot);
    EXPECT_EQ(unifiedPlot, plot);
    EXPECT_EQ(report.find(title), std::string::npos);
    EXPECT_EQ(report.find(echoLine), std::string::npos);
    // The echo names it; without that line the report is the other's up to the notes.
    const std::size_t echo = unifiedReport.find(echoLine);
    ASSERT_NE(echo, std::string::npos);
    unifiedReport.erase(echo, echoLine.size());
    const std::size_t notes = report.find("NOTES:");
    const std::size_t unifiedNotes = unifiedReport.find("NOTES:");
    ASSERT_NE(notes, std::string::npos);
    EXPECT_EQ(unifiedReport.substr(unifiedNotes), report.substr(notes));
    const std::size_t lastRowEnd = report.find_last_not_of(" \n", notes - 1) + 1;
    EXPECT_EQ(unifiedReport.substr(0, lastRowEnd), report.substr(0, lastRowEnd));
    if (cpt) {
      const std::size_t table = unifiedReport.find(title);
      EXPECT_GT(table, unifiedReport.find("(UWA) METHOD"));
      EXPECT_LT(table, unifiedNotes);
      ASSERT_EQ(with.tables.size(), without.tables.size() + 1);
      EXPECT_EQ(with.tables.back().method, 10);
      EXPECT_FALSE(with.tables.back().plugColumn);  // no plug resolution, no plug column
      EXPECT_GT(with.tables.back().allRows.back().endBearing, 0.0);
      EXPECT_TRUE(with.input.unifiedMethod);
    } else {
      EXPECT_EQ(unifiedReport.find(title), std::string::npos);  // a cone method: no CPT data
      EXPECT_EQ(with.tables.size(), without.tables.size());
    }
  }
  unsetenv("SOURCE_DATE_EPOCH");
}

TEST(InMemoryRun, WithoutReportAndPlotTouchesNoFile) {
  TempFolder folder;
  const fs::path cwd = fs::current_path();
  fs::current_path(folder.path());
  const RunResults results = runDeck(readDeck(allCases().front()));
  fs::current_path(cwd);
  EXPECT_FALSE(results.tables.empty());
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

// The check of an input in memory writes what the check of its files writes (header and echo)
// to the report file it names, hands over the same input, and writes no plot data; a rejected
// value stops it as it stops the run, named by record and value.
TEST(CheckInMemory, WritesTheFileChecksHeaderAndEchoAndNoPlotData) {
  ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "86400", 1), 0);
  for (const Case& c : allCases()) {
    SCOPED_TRACE(c.input);
    TempFolder folder;
    RunResults fromFiles;
    std::ostringstream out, err;
    const RunFiles files{c.input, folder.file("check.out"), folder.file("check.plt"), c.cpt};
    ASSERT_EQ(checkInputFiles(files, ConsoleSink{&out, nullptr, &err}, &fromFiles), 0);
    const std::string fileReport = folder.read("check.out");
    fs::remove(folder.file("check.out"));
    MemoryRunOptions options;
    options.inputName = c.input;
    options.reportFileName = folder.file("check.out");
    options.plotFileName = folder.file("check.plt");
    RunResults inMemory;
    EXPECT_EQ(checkInMemory(readDeck(c), inMemory, options), 0) << inMemory.message;
    EXPECT_EQ(folder.read("check.out"), fileReport);
    EXPECT_FALSE(fs::exists(folder.file("check.plt")));
    EXPECT_TRUE(inMemory.input == fromFiles.input);
    EXPECT_TRUE(inMemory.tables.empty());
  }
  unsetenv("SOURCE_DATE_EPOCH");
  InputDeck bad = readDeck(allCases().front());
  bad.unitSystem = 3;
  RunResults results;
  EXPECT_EQ(checkInMemory(bad, results), 3);
  EXPECT_EQ(results.status, 3);
  EXPECT_EQ(results.message.rfind("input rejected: the unit system is 3", 0), 0u)
      << results.message;
}

TEST(InMemoryRun, ManyThreadsAtOnceGiveTheSequentialResults) {
  const std::vector<Case> cases = allCases();
  std::vector<InputDeck> decks;
  std::vector<RunResults> sequential;
  for (const Case& c : cases) {
    decks.push_back(readDeck(c));
    sequential.push_back(runDeck(decks.back()));
  }
  constexpr int kThreads = 4;
  constexpr int kRounds = 3;
  std::vector<std::vector<RunResults>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        for (std::size_t k = 0; k < decks.size(); ++k) {
          // Each thread starts at another case, so that different cases overlap.
          const std::size_t i = (k + static_cast<std::size_t>(t)) % decks.size();
          RunResults results;
          runInMemory(decks[i], results);
          if (round == kRounds - 1) got[t].push_back(std::move(results));
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    for (std::size_t k = 0; k < decks.size(); ++k) {
      const std::size_t i = (k + static_cast<std::size_t>(t)) % decks.size();
      EXPECT_TRUE(got[t][k] == sequential[i]) << "thread " << t << ", " << cases[i].input;
    }
  }
}

TEST(InputDeckFiles, WrittenAndReadBackGiveTheSameDeck) {
  TempFolder folder;
  for (const Case& c : allCases()) {
    SCOPED_TRACE(c.input);
    const InputDeck deck = readDeck(c);
    std::string message;
    ASSERT_EQ(writeInputDeck(deck, folder.file("copy.dat"), folder.file("copy.cpt"), message), 0)
        << message;
    InputDeck again;
    ASSERT_EQ(readInputDeck(folder.file("copy.dat"), c.cpt.empty() ? "" : folder.file("copy.cpt"),
                            again, message),
              0)
        << message;
    EXPECT_TRUE(again == deck);
  }
}

TEST(InputDeckFiles, ReadKeepsTheValuesAsTypedBeforeAnyDerivation) {
  const InputDeck deck = readDeck(allCases().front());  // pipe-sand-over-clay, English
  EXPECT_EQ(deck.unitSystem, 1);
  EXPECT_EQ(deck.outsideDiameter, 24.0);
  ASSERT_EQ(deck.soilRows.size(), 6U);
  // A sand row's blow count stays where it is typed (the 4th value of record 11) and the
  // maximum unit friction stays 0: no move to property 10, no "no limit" value.
  EXPECT_EQ(deck.soilRows[0].remoldedShearStrengthOrBlowCount, 12.0);
  EXPECT_EQ(deck.soilRows[0].blowCountOrYieldStressRatio, 0.0);
  EXPECT_EQ(deck.soilRows[0].maximumUnitFriction, 0.0);
  // Clay strengths stay in psf (the engine holds ksf).
  EXPECT_EQ(deck.soilRows[4].undrainedShearStrength, 1500.0);
}

// A deck changed one field from a valid example, with the status and message its run gives.
struct Rejection {
  const char* name;
  void (*change)(InputDeck&);
  std::int32_t status;
  std::string message;
};

TEST(InMemoryRun, RejectsWhatAFileRunRejectsNamingTheRecordAndValue) {
  const InputDeck valid = readDeck(allCases().front());
  const Rejection cases[] = {
      {"unit system", [](InputDeck& d) { d.unitSystem = 3; }, 3,
       "input rejected: the unit system is 3; it must be 1 (English) or 2 (SI); input deck: "
       "record 4, value 1 (unit system) \"3\""},
      {"soil type", [](InputDeck& d) { d.soilRows[2].soilType = 4.5; }, 3,
       "input rejected: the soil type of soil row 3 is 4.5; it must be 1 (sand), 2 (clay) or 3 "
       "(silt); input deck: soil row 3, record 10, value 2 (soil type) \"4.5\""},
      {"not a number", [](InputDeck& d) { d.outsideDiameter = std::nan(""); }, 3,
       "input conversion error, input deck: record 5, value 3 (outside diameter) \"nan\" is not "
       "a number"},
      {"infinite CPT value",
       [](InputDeck& d) {
         d.cptPoints = {{1.0, 100.0}, {2.0, std::numeric_limits<double>::infinity()}};
       },
       3,
       "input conversion error, CPT points of the input deck: CPT point 2, record 2, value 2 "
       "(cone resistance) \"inf\" is not a number"},
      {"too many soil rows", [](InputDeck& d) { d.soilRows.resize(82, d.soilRows.back()); }, 3,
       "input rejected: the input deck gives 82 soil rows; at most 80 are allowed; input deck: "
       "record 4, value 3 (soil row count) \"82\""},
      // Stops at an input check: the report would say why; the message says it without one.
      // The tip at 80 ft (85 ft less 5 ft of stick-up) plus two diameters of 2 ft is 84 ft.
      {"profile too shallow", [](InputDeck& d) { d.profileBottomDepth = 82.0; }, 1,
       "run stopped: the profile bottom depth 82.00 ft (record 9) is less than the depth of the "
       "pile tip plus two diameters, 84.00 ft"},
      // 100 ft / 0.19 ft = 526.3: 526 segments (the 80 ft pile takes 421 steps, within 501).
      {"too many segments", [](InputDeck& d) { d.lengthIncrement = 0.19; }, 1,
       "run stopped: the profile bottom depth over the length increment (records 9 and 7) gives "
       "526 segments; at most 500 are allowed"},
      {"title on two lines", [](InputDeck& d) { d.projectTitle = "one\ntwo"; }, 3,
       "input rejected: the project title holds a line break; a text record is one line; input "
       "deck: record 1 (project title)"},
      {"Fst of 0", [](InputDeck& d) { d.soilRows[1].unifiedFst = 0.0; }, 3,
       "invalid value, input deck: soil row 2, the Unified CPT factor Fst \"0\" is not above 0"},
      {"qt not one per point",
       [](InputDeck& d) {
         d.cptPoints = {{1.0, 100.0}, {2.0, 200.0}};
         d.cptCorrectedConeResistance = {110.0};
       },
       3,
       "invalid value, input deck: 1 corrected cone resistance qt readings for 2 CPT points; "
       "give one per point or none"},
      {"infinite u2",
       [](InputDeck& d) {
         d.cptPoints = {{1.0, 100.0}, {2.0, 200.0}};
         d.cptPorePressure = {std::nan(""), std::numeric_limits<double>::infinity()};
       },
       3,
       "input conversion error, input deck: CPT point 2, the pore pressure u2 \"inf\" is not a "
       "number"},
  };
  for (const Rejection& c : cases) {
    SCOPED_TRACE(c.name);
    InputDeck deck = valid;
    c.change(deck);
    RunResults results;
    EXPECT_EQ(runInMemory(deck, results), c.status);
    EXPECT_EQ(results.status, c.status);
    EXPECT_EQ(results.message, c.message);
    EXPECT_TRUE(results.tables.empty());
  }
}

TEST(InMemoryRun, ACarriageReturnInsideATextLineRunsAsInTheFile) {
  // A '\r' inside a line is part of the text a file gives (only one before the line end is
  // dropped): the deck read from the file runs in memory as the file does.
  TempFolder folder;
  std::ifstream example(allCases().front().input, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(example)), std::istreambuf_iterator<char>());
  const std::string jobNumber = "EX-1 pipe-sand-over-clay\n";
  ASSERT_NE(text.find(jobNumber), std::string::npos);
  text.replace(text.find(jobNumber), jobNumber.size(), "EX-1\rpipe\n");
  folder.write("cr.dat", text);
  const Case c{folder.file("cr.dat"), ""};
  const InputDeck deck = readDeck(c);
  EXPECT_EQ(deck.jobNumber, "EX-1\rpipe");
  EXPECT_TRUE(runDeck(deck) == runFiles(c, folder));
}

TEST(InMemoryRun, AFileRunKeepsItsStatusAndMessageInTheResults) {
  TempFolder folder;
  folder.write("bad.dat", "t\nd\nj\n3 1 2 0\n");
  std::ostringstream out, err;
  RunResults results;
  const RunFiles files{folder.file("bad.dat"), folder.file("bad.out"), folder.file("bad.plt"), ""};
  EXPECT_EQ(runAnalysisFiles(files, ConsoleSink{&out, nullptr, &err}, &results), 3);
  EXPECT_EQ(results.status, 3);
  EXPECT_EQ(results.message + "\n", err.str());
}

}  // namespace
}  // namespace quarn
