// Many runs at once: a manifest lists the files of each run, the runs go out to a number of
// threads, each on its own analysis state, its own files and its own console sink (a log file
// beside its report), and every run's status and ultimate capacities come back for a summary.
// A case that fails is reported and the others go on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quarn/run.hpp"
#include "tools/report_reader.hpp"  // kMethodCount

namespace quarn::tools {

// One case of a manifest.
struct BatchCase {
  int line = 0;       // its line in the manifest
  std::string input;  // the input as the manifest writes it
  RunFiles files;     // resolved against the manifest's folder
  std::string logFileName;
  std::string problem;  // why the case cannot run (it is then reported, not run)
  // The problem is an output file shared with another case: the case may still run without
  // writing its files (BatchOptions::summaryOnly).
  bool problemIsSharedOutput = false;
};

// A file name with its extension replaced, or added when it has none: the default report (.out)
// and plot (.plt) names beside an input, the log (.log) beside a report.
std::string withExtension(const std::string& name, const char* extension);

// Reads a manifest: CSV text whose first line names its columns (input, cpt, report, plot; input
// is required, the others may be left out), then one case a line. Fields may be quoted ("a,b"
// with "" for a quote); blank lines are passed over. Relative paths are taken from the manifest's
// folder, so a batch does not depend on the working directory. An empty report or plot field
// means INPUT with the extension .out or .plt; an empty cpt field, no CPT file. The log of a case
// is its report with the extension .log. An input named .toml or .json is a labelled input (or the
// results file of a run), run in memory with the same report and plot files. Throws
// std::runtime_error when the manifest cannot be read or its header is not understood; a bad row
// becomes a case with a problem.
std::vector<BatchCase> readBatchManifest(const std::filesystem::path& manifest);
std::vector<BatchCase> parseBatchManifest(std::string_view text,
                                          const std::filesystem::path& folder,
                                          const std::string& manifestName);

// Method columns of the summary, by selection number 1 (FHWA) to 9 (UWA-05).
inline constexpr int kBatchMethodCount = kMethodCount;
extern const std::array<const char*, kBatchMethodCount> kBatchMethodNames;

struct BatchOutcome {
  std::int32_t status = 3;  // the run's status (0 completed, 1 stopped at an input check, 3 failed)
  std::string message;      // empty when the run completed: else its last diagnostic
  std::string forceUnit;    // unit of the capacities: "kip" or "kN"
  // The last row of each method's table, the final penetration, by selection number (index 0 is
  // FHWA): the penetration (pile length below ground), the skin friction, the end bearing (the
  // self weight in tension) and the ultimate capacity; empty for a method whose table the run
  // did not write.
  std::array<std::optional<double>, kBatchMethodCount> penetration{};
  std::array<std::optional<double>, kBatchMethodCount> skinFriction{};
  std::array<std::optional<double>, kBatchMethodCount> endBearing{};
  std::array<std::optional<double>, kBatchMethodCount> ultimateCapacity{};
  double seconds = 0;  // wall time of the run
};

struct BatchOptions {
  int jobs = 0;  // threads; 0 or less: one per core
  // The numbers only: each case runs in memory and writes no report, plot data or log.
  bool summaryOnly = false;
  // Called after each case with the number of cases finished and failed so far; calls come one
  // at a time, from the threads that run the cases.
  std::function<void(std::size_t finished, std::size_t failed, std::size_t total)> progress;
};

// The thread count that `jobs` asks for: jobs itself, or one per core for 0 or less.
int batchThreadCount(int jobs);

// Runs every case (in any order, across the threads) and returns the outcomes in the order of
// the cases.
std::vector<BatchOutcome> runBatch(const std::vector<BatchCase>& cases,
                                   const BatchOptions& options = {});

// One case: its run on its own files, its console lines and diagnostics to its log; with
// `summaryOnly`, its input read into memory and run there, nothing written.
BatchOutcome runBatchCase(const BatchCase& c, bool summaryOnly = false);

// The summary CSV: a header, then one line a case: case number, manifest line, input, status,
// message, force unit, then for each method the ultimate capacity (the column named as the
// method), the penetration, the skin friction and the end bearing at the final penetration
// (empty when not computed).
// `firstCase` is the number of cases[0] in its manifest (a shard's first case).
void writeBatchSummary(std::ostream& out, const std::vector<BatchCase>& cases,
                       const std::vector<BatchOutcome>& outcomes, std::size_t firstCase = 1);

// One of N contiguous, balanced slices of a manifest of M cases: shard I (1 to N) holds the cases
// k with (I - 1)·M/N < k <= I·M/N (k from 1, integer division), so the slices cover every case
// once and their sizes differ by one at most. Returned as the zero-based index range [begin, end).
struct BatchShard {
  std::size_t begin = 0;
  std::size_t end = 0;
};
BatchShard batchShard(std::size_t caseCount, std::size_t index, std::size_t count);

// Joins the summaries of the shards of one manifest into the summary of the whole batch: the
// headers must agree, no case may be given twice and none may be left out between 1 and the
// highest case number; the rows go out ordered by case number, each as its shard wrote it.
// `texts` are the summaries' contents, `names` their file names for the messages. A caseCount
// other than 0 is the manifest's number of cases, which the merge must then hold (a left-out last
// shard is seen only so). Returns an empty string when merged, else why not (nothing is then
// written).
std::string mergeBatchSummaries(const std::vector<std::string>& texts,
                                const std::vector<std::string>& names, std::ostream& out,
                                std::size_t caseCount = 0);

}  // namespace quarn::tools
