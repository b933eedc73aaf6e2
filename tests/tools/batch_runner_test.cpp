// Batch runs: the manifest, the refusal of cases that share a file, runs across threads giving
// the outputs of sequential runs, failed cases that do not stop the others, and the summary.
#include "tools/batch_runner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "quarn/results.hpp"
#include "quarn/run.hpp"
#include "support/temp_folder.hpp"

namespace quarn::tools {
namespace {

namespace fs = std::filesystem;
using quarn::testing::TempFolder;

// Each example is a folder whose files repeat the folder's name, so ("h-pile-sand", ".dat") gives
// h-pile-sand/h-pile-sand.dat under QUARN_EXAMPLES_DIR. The path is only built, not checked, which
// lets manifestOfExamples ask whether a .cpt exists.
std::string example(const std::string& name, const char* extension) {
  return (fs::path(QUARN_EXAMPLES_DIR) / name / (name + extension)).string();
}

// A report without its time-and-date line: two runs of the same input differ only there.
std::string withoutDate(const std::string& report) {
  std::istringstream in(report);
  std::string line, kept;
  while (std::getline(in, line)) {
    // A line holding "Date:" is dropped whole. Every kept line gets a '\n' back, so reports that
    // differ only in a missing final line end compare equal.
    if (line.find("Date:") == std::string::npos) kept += line + '\n';
  }
  return kept;
}

// The text mixes what a hand-edited manifest may hold: capitals and blanks in the header, an empty
// line, one row ending in "\r\n", quoted names and an absolute path.
TEST(BatchManifest, ResolvesNamesAgainstTheManifestsFolderWithTheDefaults) {
  const auto cases = parseBatchManifest(
      "Input, CPT, Report, Plot\n"
      "\n"
      "a/pile.dat, a/pile.cpt, out/pile.out, out/pile.plt\r\n"
      "\"b,c/pile.dat\",,,\n"
      "/abs/pile.dat,, \"  spaced.out\",x.plt\n",
      "/work/study", "m.csv");
  ASSERT_EQ(cases.size(), 3u);
  EXPECT_EQ(cases[0].line, 3);
  // The name as written in the manifest is kept beside the resolved one.
  EXPECT_EQ(cases[0].input, "a/pile.dat");
  EXPECT_EQ(cases[0].files.inputFileName, "/work/study/a/pile.dat");
  EXPECT_EQ(cases[0].files.auxFileName, "/work/study/a/pile.cpt");
  EXPECT_EQ(cases[0].files.reportFileName, "/work/study/out/pile.out");
  EXPECT_EQ(cases[0].files.plotFileName, "/work/study/out/pile.plt");
  // The log has no column of its own. It goes next to the outputs in out/, not next to the input
  // in a/.
  EXPECT_EQ(cases[0].logFileName, "/work/study/out/pile.log");
  EXPECT_TRUE(cases[0].problem.empty());
  // A quoted comma belongs to the name; empty report and plot take the input's name.
  EXPECT_EQ(cases[1].files.inputFileName, "/work/study/b,c/pile.dat");
  // An empty cpt field has no default taken from the input's name: it stays empty and is not
  // joined to the folder either.
  EXPECT_EQ(cases[1].files.auxFileName, "");
  EXPECT_EQ(cases[1].files.reportFileName, "/work/study/b,c/pile.out");
  EXPECT_EQ(cases[1].files.plotFileName, "/work/study/b,c/pile.plt");
  // Absolute names stay; quoted blanks are kept.
  EXPECT_EQ(cases[2].files.inputFileName, "/abs/pile.dat");
  // The blank between the comma and the opening quote is dropped; the two blanks inside the quotes
  // are part of the name.
  EXPECT_EQ(cases[2].files.reportFileName, "/work/study/  spaced.out");
}

TEST(BatchManifest, ColumnsMayComeInAnyOrderAndBeLeftOut) {
  const auto cases = parseBatchManifest("report,input\nr.out,p.dat\n", "/s", "m.csv");
  ASSERT_EQ(cases.size(), 1u);
  EXPECT_EQ(cases[0].files.inputFileName, "/s/p.dat");
  EXPECT_EQ(cases[0].files.reportFileName, "/s/r.out");
  // A column left out acts like an empty field. The plot is named after the input p.dat, not after
  // the report r.out.
  EXPECT_EQ(cases[0].files.plotFileName, "/s/p.plt");
}

TEST(BatchManifest, AHeaderItCannotReadStopsTheBatch) {
  // In order: no text, only empty lines, no input column, an unknown column, a column given twice,
  // and a quote left open. Without a usable header no row can be assigned to its columns, so these
  // throw instead of becoming a case's problem.
  for (const char* text :
       {"", "\n\n", "cpt,report\n", "input,depth\n", "input,input\n", "\"input,cpt\n"}) {
    EXPECT_THROW(parseBatchManifest(text, "/s", "m.csv"), std::runtime_error) << text;
  }
  // A manifest that cannot be read ends in the same exception type as a bad header, so a caller
  // can handle both in one place.
  EXPECT_THROW(readBatchManifest("/no/such/manifest.csv"), std::runtime_error);
}

TEST(BatchManifest, ABadRowIsACaseWithAProblemAndTheOthersStay) {
  const auto cases = parseBatchManifest(
      "input,cpt,report,plot\n"
      "one.dat,,,\n"
      "two.dat,,\n"       // a field short
      ",,x.out,x.plt\n"   // no input
      "\"three.dat,,,\n"  // an open quote
      "four.dat,,,\n",
      "/s", "m.csv");
  // Bad rows keep their place in the list, so a case's position still matches its row in the
  // manifest.
  ASSERT_EQ(cases.size(), 5u);
  EXPECT_TRUE(cases[0].problem.empty());
  // "two.dat,," has two commas and so three fields. The row is not padded with an empty plot,
  // because it is unclear which field was left out.
  EXPECT_EQ(cases[1].problem, "m.csv line 3: 3 fields where the header has 4");
  EXPECT_EQ(cases[2].problem, "m.csv line 4: no input file");
  // The open quote ends with its own line. If it ran on, it would swallow the row of four.dat,
  // which must still be a case.
  EXPECT_EQ(cases[3].problem, "m.csv line 5: a quote is not closed");
  EXPECT_TRUE(cases[4].problem.empty());
}

TEST(BatchManifest, CasesThatShareAFileAreRefusedAfterTheFirst) {
  const auto cases = parseBatchManifest(
      "input,cpt,report,plot\n"
      "a.dat,,r.out,a.plt\n"
      "b.dat,,r.out,b.plt\n"  // the same report as line 2
      "c.dat,,a.dat,c.plt\n"  // would overwrite line 2's input
      "d.dat,,d.out,d.plt\n",
      "/s", "m.csv");
  ASSERT_EQ(cases.size(), 4u);
  EXPECT_TRUE(cases[0].problem.empty());
  EXPECT_EQ(cases[1].problem, "the file /s/r.out is also written by the case on manifest line 2");
  EXPECT_EQ(cases[2].problem,
            "the file /s/a.dat is read by the case on manifest line 2; writing it would erase it");
  EXPECT_TRUE(cases[3].problem.empty());
}

// Eight runs of each example, into the given folder.
std::string manifestOfExamples(const fs::path& folder) {
  // Four examples times eight copies give 32 rows. The copies are the outer loop, so row 0 is
  // pipe-sand-over-clay; the summary-only test relies on that order.
  std::string text = "input,cpt,report,plot\n";
  const char* names[] = {"pipe-sand-over-clay", "pipe-cpt-si", "h-pile-sand",
                         "precast-clay-tension"};
  for (int copy = 1; copy <= 8; ++copy) {
    for (const char* name : names) {
      // An example without a .cpt gets an empty field, so the row still has the four fields of the
      // header.
      const bool cpt = fs::exists(example(name, ".cpt"));
      // The copy number keeps the output names apart; without it copies 2 to 8 would be refused
      // for sharing a report. The eight copies do share their inputs, which is allowed because
      // they are only read.
      const std::string base = std::string(name) + "-" + std::to_string(copy);
      text += example(name, ".dat") + "," + (cpt ? example(name, ".cpt") : "") + "," +
              (folder / (base + ".out")).string() + "," + (folder / (base + ".plt")).string() +
              "\n";
    }
  }
  return text;
}

TEST(RunBatch, RunsAcrossThreadsGiveTheOutputsOfSequentialRuns) {
  // Both batches use the same base names in separate folders, so each output of one has its
  // counterpart in the other.
  TempFolder parallelFolder, sequentialFolder;
  const auto parallel =
      parseBatchManifest(manifestOfExamples(parallelFolder.path()), "/", "parallel.csv");
  const auto sequential =
      parseBatchManifest(manifestOfExamples(sequentialFolder.path()), "/", "sequential.csv");
  // Plain counters without a lock: this works only because runBatch makes its progress calls one
  // at a time, even when four threads finish cases.
  std::size_t calls = 0, lastFinished = 0;
  BatchOptions options;
  options.jobs = 4;  // more threads than cores: the runs overlap
  options.progress = [&](std::size_t finished, std::size_t failed, std::size_t total) {
    ++calls;
    EXPECT_EQ(finished, lastFinished + 1);  // one call at a time, counting up
    EXPECT_EQ(failed, 0u);
    EXPECT_EQ(total, parallel.size());
    lastFinished = finished;
  };
  const auto parallelOutcomes = runBatch(parallel, options);
  // The braces set jobs to 1, summaryOnly to false and leave the progress callback empty.
  const auto sequentialOutcomes = runBatch(sequential, BatchOptions{1, false, {}});
  EXPECT_EQ(calls, parallel.size());

  ASSERT_EQ(parallelOutcomes.size(), 32u);
  // Outcomes stand in manifest order, whatever order the threads finish in, so index i means the
  // same case in both lists and in both manifests.
  for (std::size_t i = 0; i < parallel.size(); ++i) {
    SCOPED_TRACE(parallel[i].files.reportFileName);
    ASSERT_EQ(parallelOutcomes[i].status, 0) << parallelOutcomes[i].message;
    ASSERT_EQ(sequentialOutcomes[i].status, 0);
    const fs::path p(parallel[i].files.reportFileName), q(sequential[i].files.reportFileName);
    EXPECT_EQ(withoutDate(parallelFolder.read(p.filename().string())),
              withoutDate(sequentialFolder.read(q.filename().string())));
    const std::string plot = fs::path(parallel[i].files.plotFileName).filename().string();
    // Plot files are compared byte for byte, with no date line to remove.
    EXPECT_EQ(parallelFolder.read(plot), sequentialFolder.read(plot));
    // Two empty plots would also compare equal, so the content is checked separately.
    EXPECT_FALSE(parallelFolder.read(plot).empty());
    // The console lines went to the log, none to the terminal.
    const std::string log = fs::path(parallel[i].logFileName).filename().string();
    EXPECT_NE(parallelFolder.read(log).find("COMPUTATION IS PROCEEDING"), std::string::npos);
    for (int m = 0; m < kBatchMethodCount; ++m) {
      // The values are optional: a method that did not run must be empty in both. Where both hold
      // a number they must be equal without a tolerance, as threads may not change the result.
      EXPECT_EQ(parallelOutcomes[i].ultimateCapacity[m], sequentialOutcomes[i].ultimateCapacity[m]);
    }
  }
}

// The same input is run twice, once through runBatch and once directly through runAnalysisFiles,
// and the batch's capacities are checked against the last rows of the direct run's tables.
TEST(RunBatch, TheCapacitiesAreThoseOfTheFinalPenetration) {
  TempFolder folder;
  const std::string name = "pipe-sand-over-clay";
  const auto cases =
      parseBatchManifest("input,report,plot\n" + example(name, ".dat") + ",batch.out,batch.plt\n",
                         folder.path(), "m.csv");
  const auto outcomes = runBatch(cases);
  ASSERT_EQ(outcomes[0].status, 0);
  EXPECT_EQ(outcomes[0].forceUnit, "kip");

  RunResults results;
  std::ostringstream console;
  // The last file name is empty, as the batch row has no cpt column either. The direct run writes
  // under other names so that it does not replace the batch's files.
  ASSERT_EQ(runAnalysisFiles(
                {example(name, ".dat"), folder.file("direct.out"), folder.file("direct.plt"), ""},
                ConsoleSink{&console, nullptr, &console}, &results),
            0);
  // The example selects FHWA, USACE, Revised Lambda and API (selection numbers 1 to 4).
  for (int m = 0; m < kBatchMethodCount; ++m) {
    SCOPED_TRACE(kBatchMethodNames[m]);
    // Outcome arrays count from 0 and selection numbers from 1, so selections 1 to 4 are indexes 0
    // to 3. Methods not selected stay without a value rather than holding zero.
    if (m < 4) {
      ASSERT_TRUE(outcomes[0].ultimateCapacity[m].has_value());
    } else {
      EXPECT_FALSE(outcomes[0].ultimateCapacity[m].has_value());
    }
  }
  for (const CapacityTable& table : results.tables) {
    // The last row is the pile's full embedded length of 80 ft (85 ft less 5 ft of stick-up).
    EXPECT_EQ(table.rows.back().pileLength, 80.0);
    // table.method is the selection number, hence the 1 taken off: the table of method 4 belongs
    // to index 3.
    EXPECT_EQ(outcomes[0].ultimateCapacity[table.method - 1], table.rows.back().ultimateCapacity);
  }
}

TEST(RunBatch, SummaryOnlyRunsInMemoryWithTheNumbersOfTheFileRunsAndWritesNothing) {
  TempFolder filesFolder, memoryFolder;
  const auto withFiles =
      parseBatchManifest(manifestOfExamples(filesFolder.path()), "/", "files.csv");
  auto inMemory = parseBatchManifest(manifestOfExamples(memoryFolder.path()), "/", "memory.csv");
  // Two cases that would write the same report run too when nothing is written.
  inMemory.push_back(inMemory.front());
  inMemory.back().problem = "the file x is also written by the case on manifest line 2";
  // This flag sets the problem apart from others: it matters only when files are written, so a
  // summary-only run computes the case in spite of its problem text.
  inMemory.back().problemIsSharedOutput = true;
  BatchOptions options;
  options.jobs = 2;
  options.summaryOnly = true;
  const auto memoryOutcomes = runBatch(inMemory, options);
  const auto fileOutcomes = runBatch(withFiles, BatchOptions{2, false, {}});
  // 32 rows plus the added copy make 33 outcomes.
  ASSERT_EQ(memoryOutcomes.size(), fileOutcomes.size() + 1);
  // Not even a log is left behind by a summary-only run.
  EXPECT_TRUE(fs::is_empty(memoryFolder.path()));
  for (std::size_t i = 0; i < memoryOutcomes.size(); ++i) {
    const BatchOutcome& got = memoryOutcomes[i];
    // The added case has index 32, and 32 % 32 = 0 leads back to the case it was copied from.
    const BatchOutcome& expected = fileOutcomes[i % fileOutcomes.size()];
    ASSERT_EQ(got.status, 0) << got.message;
    EXPECT_EQ(got.forceUnit, expected.forceUnit);
    EXPECT_EQ(got.penetration, expected.penetration);
    EXPECT_EQ(got.skinFriction, expected.skinFriction);
    EXPECT_EQ(got.endBearing, expected.endBearing);
    EXPECT_EQ(got.ultimateCapacity, expected.ultimateCapacity);
  }
  // In compression (pipe-sand-over-clay, the first case) the capacity is the skin friction plus
  // the end bearing.
  for (int m = 0; m < 4; ++m) {
    const BatchOutcome& compression = memoryOutcomes[0];
    ASSERT_TRUE(compression.ultimateCapacity[m].has_value());
    EXPECT_EQ(*compression.penetration[m], 80.0);  // 85 ft less 5 ft of stick-up
    // The tolerance is relative because adding the two parts may round differently: for a capacity
    // of 1000 it is 0.000001.
    EXPECT_NEAR(*compression.ultimateCapacity[m],
                *compression.skinFriction[m] + *compression.endBearing[m],
                1e-9 * *compression.ultimateCapacity[m]);
  }
}

// Running in memory concerns the outputs only; the input is still read from disk, so a missing
// file must give the same status and message as in a run that writes files.
TEST(RunBatch, SummaryOnlyGivesTheReadErrorOfAFileRun) {
  TempFolder folder;
  const auto cases = parseBatchManifest("input\nmissing.dat\n", folder.path(), "m.csv");
  BatchOptions options;
  options.summaryOnly = true;
  const auto outcomes = runBatch(cases, options);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].status, 3);
  EXPECT_EQ(outcomes[0].message, "file not found, unit 7, file " + folder.file("missing.dat"));
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(RunBatch, AFailedCaseIsReportedAndTheOthersRun) {
  TempFolder folder;
  const std::string good = example("h-pile-sand", ".dat");
  const auto cases = parseBatchManifest(
      "input,cpt,report,plot\n"
      "missing.dat,,missing.out,missing.plt\n" +
          good + ",,good.out,good.plt\n" + good + ",,good.out,again.plt\n",
      folder.path(), "m.csv");
  const auto outcomes = runBatch(cases, BatchOptions{2, false, {}});
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_EQ(outcomes[0].status, 3);
  EXPECT_EQ(outcomes[0].message, "file not found, unit 7, file " + folder.file("missing.dat"));
  // The diagnostic is in the case's log too.
  EXPECT_NE(folder.read("missing.log").find("file not found, unit 7"), std::string::npos);
  EXPECT_EQ(outcomes[1].status, 0);
  EXPECT_TRUE(outcomes[1].message.empty());
  EXPECT_EQ(outcomes[2].status, 3);  // refused: it would write line 3's report
  EXPECT_EQ(outcomes[2].message, "the file " + folder.file("good.out") +
                                     " is also written by the case on manifest line 3");
  // The plot name of the refused row is free, so its absence shows that the case was not started
  // at all.
  EXPECT_FALSE(folder.exists("again.plt"));
}

// A labelled input in a manifest runs in memory with the report and plot files of its deck's run
// (but for the header lines naming the files); a cpt column beside it is refused.
TEST(RunBatch, ALabelledInputRunsAsItsDeck) {
  TempFolder folder;
  const std::string deck = example("pipe-cpt-si", ".dat");
  const std::string cpt = example("pipe-cpt-si", ".cpt");
  const std::string toml = example("pipe-cpt-si", ".toml");
  // The deck needs its .cpt in the second column, while the .toml row leaves that column empty and
  // must still give the same capacities. The third row names both and is the one to be refused.
  const auto cases = parseBatchManifest(
      "input,cpt,report,plot\n" + deck + "," + cpt + ",deck.out,deck.plt\n" + toml +
          ",,toml.out,toml.plt\n" + toml + "," + cpt + ",both.out,both.plt\n",
      folder.path(), "m.csv");
  // The file pass comes first and the summary-only pass writes nothing, so the files compared
  // after the loop are those of the first pass. The refusal must appear in both.
  for (const bool summaryOnly : {false, true}) {
    SCOPED_TRACE(summaryOnly);
    const auto outcomes = runBatch(cases, BatchOptions{2, summaryOnly, {}});
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].status, 0) << outcomes[0].message;
    EXPECT_EQ(outcomes[1].status, 0) << outcomes[1].message;
    EXPECT_EQ(outcomes[1].ultimateCapacity, outcomes[0].ultimateCapacity);
    EXPECT_EQ(outcomes[2].status, 3);
    EXPECT_NE(outcomes[2].message.find("the cpt column is for a deck"), std::string::npos)
        << outcomes[2].message;
  }
  // This drops more than withoutDate does: the two runs have different input, report and plot
  // names, so the header lines that name files differ as well.
  const auto body = [&](const std::string& report) {
    std::istringstream in(folder.read(report));
    std::string line, kept;
    while (std::getline(in, line)) {
      if (line.find("Date:") == std::string::npos && line.find("Name of ") == std::string::npos &&
          line.find("Path to file") == std::string::npos)
        kept += line + '\n';
    }
    return kept;
  };
  EXPECT_EQ(body("toml.out"), body("deck.out"));
  // A lower bound on the size, so that the comparison above cannot pass on two empty or cut-off
  // reports.
  EXPECT_GT(body("deck.out").size(), 10000u);
  // body() leaves this line out, so it is checked here: the report must name the .toml the user
  // gave, not a deck.
  EXPECT_NE(folder.read("toml.out").find("Name of input data file     : pipe-cpt-si.toml"),
            std::string::npos);
  EXPECT_EQ(folder.read("toml.plt"), folder.read("deck.plt"));
  EXPECT_NE(folder.read("toml.log").find("COMPUTATION IS PROCEEDING"), std::string::npos);
  EXPECT_FALSE(folder.exists("both.out"));
}

TEST(BatchSummary, OneLinePerCaseWithTheCapacitiesOfTheMethodsThatRan) {
  // Cases and outcomes are filled by hand, without a run, so the exact text of the summary can be
  // checked. The two vectors match by index.
  std::vector<BatchCase> cases(2);
  cases[0].line = 2;
  cases[0].input = "piles/a.dat";
  cases[1].line = 5;
  // A comma and quotes in one name: the field must be quoted and each inner quote doubled, as the
  // expected row shows.
  cases[1].input = "b, \"the second\".dat";
  std::vector<BatchOutcome> outcomes(2);
  outcomes[0].status = 0;
  outcomes[0].forceUnit = "kN";
  outcomes[0].ultimateCapacity[0] = 1234.5;
  outcomes[0].penetration[0] = 80.0;
  outcomes[0].skinFriction[0] = 1000.25;
  outcomes[0].endBearing[0] = 234.25;
  // Index 3 is the fourth method, API RP-2A (2010). Indexes 1 and 2 stay empty, so the gap between
  // two methods that ran is tested too.
  outcomes[0].ultimateCapacity[3] = 0.1;  // written so that it reads back as the same double
  outcomes[0].penetration[3] = 80.0;
  outcomes[0].skinFriction[3] = 0.07;
  outcomes[0].endBearing[3] = 0.03;
  outcomes[1].status = 3;
  outcomes[1].message = "file not found, unit 7, file b.dat";
  std::ostringstream out;
  writeBatchSummary(out, cases, outcomes);
  std::string header = "case,line,input,status,message,unit";
  for (const char* name : {"FHWA", "USACE", "Revised Lambda", "API RP-2A (2010)", "User-specified",
                           "NGI-05", "ICP-05", "Fugro-05", "UWA-05", "Unified CPT"}) {
    const std::string method(name);
    header += "," + method + "," + method + " penetration," + method + " skin friction," + method +
              " end bearing";
  }
  // Four empty cells, each with the comma before it: capacity, penetration, skin friction and end
  // bearing of a method that did not run. Every row thus keeps the full set of columns.
  const std::string noMethod = ",,,,";
  std::string nothing;
  for (int m = 0; m < kBatchMethodCount; ++m) nothing += noMethod;
  // The first row has 1 + 2 + 1 + 6 = 10 method groups. In the second row the comma after the
  // message opens the empty unit cell, and ten empty groups follow.
  EXPECT_EQ(out.str(),
            header + "\n" + "1,2,piles/a.dat,0,,kN,1234.5,80,1000.25,234.25" + noMethod + noMethod +
                ",0.1,80,0.07,0.03" + noMethod + noMethod + noMethod + noMethod + noMethod +
                noMethod + "\n" +
                "2,5,\"b, \"\"the second\"\".dat\",3,\"file not found, unit 7, file b.dat\"," +
                nothing + "\n");
}

TEST(BatchSummary, AShardsRowsKeepTheirCaseNumbersInTheManifest) {
  std::vector<BatchCase> cases(2);
  cases[0].line = 6;
  cases[0].input = "a.dat";
  cases[1].line = 8;
  cases[1].input = "b.dat";
  // Outcomes left as constructed have status 3, so a case that was never run does not look like a
  // success.
  std::vector<BatchOutcome> outcomes(2);
  std::ostringstream out;
  // The last argument is the case number of the first row, counted from 1: a slice that begins at
  // index 3 starts with case 4. The line numbers 6 and 8 come from the cases and are not shifted.
  writeBatchSummary(out, cases, outcomes, 4);
  const std::string text = out.str();
  const std::string rows = text.substr(text.find('\n') + 1);
  // The empty message and unit put the first ",," right after the status, so the cut leaves the
  // four leading fields.
  EXPECT_EQ(rows.substr(0, rows.find(",,")), "4,6,a.dat,3");
  // 11 is the length of "5,8,b.dat,3".
  EXPECT_EQ(rows.substr(rows.find('\n') + 1, 11), "5,8,b.dat,3");
}

TEST(BatchShards, ContiguousSlicesByIntegerDivision) {
  struct Case {
    std::size_t cases, index, count, begin, end;
  };
  // Shard I holds cases k with (I - 1)·M/N < k <= I·M/N: for M = 10, N = 3 the bounds are
  // 0, 10/3 = 3, 20/3 = 6 and 30/3 = 10, so cases 1-3, 4-6 and 7-10 (indexes [0,3) [3,6) [6,10)).
  // For M = 2, N = 5 the bounds are 0, 0, 0, 1, 1, 2 (2·I/5): shards 1, 2 and 4 are empty.
  for (const Case& c : std::vector<Case>{{10, 1, 3, 0, 3},
                                         {10, 2, 3, 3, 6},
                                         {10, 3, 3, 6, 10},
                                         {2, 1, 5, 0, 0},
                                         {2, 2, 5, 0, 0},
                                         {2, 3, 5, 0, 1},
                                         {2, 4, 5, 1, 1},
                                         {2, 5, 5, 1, 2},
                                         {7, 1, 1, 0, 7},
                                         {0, 1, 2, 0, 0}}) {
    // The shard's index counts from 1, but the slice it returns counts from 0 and leaves out its
    // end, so it can be used directly on a vector of cases.
    const BatchShard shard = batchShard(c.cases, c.index, c.count);
    EXPECT_EQ(shard.begin, c.begin) << c.cases << " cases, shard " << c.index << '/' << c.count;
    EXPECT_EQ(shard.end, c.end) << c.cases << " cases, shard " << c.index << '/' << c.count;
  }
  // The slices of any split cover every case once, in order, and differ in size by one at most.
  for (std::size_t m = 0; m <= 30; ++m) {
    // n goes beyond the largest m, so splits with more shards than cases, and therefore empty
    // slices, are covered too.
    for (std::size_t n = 1; n <= 35; ++n) {
      // smallest starts at the largest possible size and largest at 0, so the first slice replaces
      // both; next carries the end of the slice before.
      std::size_t next = 0, smallest = m, largest = 0;
      for (std::size_t i = 1; i <= n; ++i) {
        const BatchShard shard = batchShard(m, i, n);
        // Starting where the last slice ended rules out both gaps and overlaps; together with next
        // reaching m at the end, every case is covered once.
        ASSERT_EQ(shard.begin, next) << m << " cases, shard " << i << '/' << n;
        ASSERT_LE(shard.begin, shard.end);
        smallest = std::min(smallest, shard.end - shard.begin);
        largest = std::max(largest, shard.end - shard.begin);
        next = shard.end;
      }
      EXPECT_EQ(next, m) << m << " cases in " << n << " shards";
      EXPECT_LE(largest - smallest, 1U) << m << " cases in " << n << " shards";
    }
  }
  // A shard outside 1..N holds nothing (the command line refuses it before).
  EXPECT_EQ(batchShard(10, 0, 3).end, 0U);
  EXPECT_EQ(batchShard(10, 4, 3).end, 0U);
}

TEST(BatchMerge, ShardsInAnyOrderJoinIntoTheWholeSummary) {
  const std::string header = "case,line,input,status\n";
  // A message with a quoted line break stays inside its row.
  const std::string row1 = "1,2,a.dat,0\n", row2 = "2,3,\"b\nc.dat\",3\n", row3 = "3,5,d.dat,0\n";
  std::ostringstream out;
  // The texts come last shard first, with a shard of no cases between them: rows are ordered by
  // case number, not by argument. An empty string returned means success.
  EXPECT_EQ(mergeBatchSummaries({header + row3, header, header + row1 + row2},
                                {"s3.csv", "s2.csv", "s1.csv"}, out, 3),
            "");
  // The header appears once, although each of the three texts brings its own.
  EXPECT_EQ(out.str(), header + row1 + row2 + row3);
}

TEST(BatchMerge, RefusesSummariesThatDoNotMakeOneBatch) {
  const std::string header = "case,line,input,status\n";
  const std::string row1 = "1,2,a.dat,0\n", row2 = "2,3,b.dat,3\n", row3 = "3,5,d.dat,0\n";
  struct Case {
    std::vector<std::string> texts;
    // 0 means that the number of cases is not known. Gaps before or between the rows are still
    // found, but a missing tail needs the count: rows 1 and 2 are faulted only because 3 is given.
    std::size_t caseCount;
    std::string problem;
  };
  for (const Case& c : std::vector<Case>{
           {{header + row1, header + row1 + row2},
            0,
            "case 1 is in both s1.csv and s2.csv (do the shards overlap?)"},
           {{header + row1, header + row3}, 0, "case 2 is missing (is a shard left out?)"},
           {{header + row3}, 0, "cases 1 to 2 are missing (is a shard left out?)"},
           {{header + row1, header + row2},
            3,
            "case 3 of the manifest is missing (is a shard left out?)"},
           {{header + row1}, 3, "cases 2 to 3 of the manifest are missing (is a shard left out?)"},
           {{header + row1, header + row2 + row3}, 2, "the summaries hold 3 cases, the manifest 2"},
           {{header + row1, "case,line,input\n" + row2},
            0,
            "s2.csv: its columns differ from those of s1.csv"},
           {{header + row1, "input\na.dat\n"}, 0, "s2.csv: not a batch summary"},
           {{header + row1, ""}, 0, "s2.csv: empty, not a batch summary"},
           {{header + row1, header + "x,2,b.dat,0\n"}, 0, "s2.csv, line 2: no case number"},
           {{header + row1, header + "2,3,\"b.dat,0\n"}, 0, "s2.csv: a quoted field is not closed"},
       }) {
    std::ostringstream out;
    // Some entries pass one text with two names; the names are matched by position and the second
    // is then not used.
    EXPECT_EQ(mergeBatchSummaries(c.texts, {"s1.csv", "s2.csv"}, out, c.caseCount), c.problem);
    // Nothing may be written before all checks have passed, or a refused merge would leave a
    // partial summary behind.
    EXPECT_EQ(out.str(), "") << c.problem;
  }
}

TEST(BatchThreads, ZeroJobsMeansOnePerCore) {
  EXPECT_EQ(batchThreadCount(3), 3);
  // At least one thread even where the number of cores is unknown, for which the standard library
  // reports 0.
  EXPECT_GE(batchThreadCount(0), 1);
  // Negative counts are treated like 0 rather than refused.
  EXPECT_EQ(batchThreadCount(0), batchThreadCount(-1));
}

}  // namespace
}  // namespace quarn::tools
