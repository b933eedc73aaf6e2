// quarn batch MANIFEST [--jobs N] [--summary FILE] [--summary-only]: every case of a manifest,
// across N threads, with a progress bar on the terminal, each run's console lines in a log beside
// its report, and a summary CSV of every case's status and its capacities at the final
// penetration. With --summary-only the cases run in memory and write nothing but the summary.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "cli/commands.hpp"
#include "tools/batch_runner.hpp"

namespace quarn::cli {

namespace {

struct BatchCommandOptions {
  std::string manifest;
  int jobs = 0;
  std::string summary;
  bool summaryOnly = false;
};

// The summary beside the manifest: its name with -summary.csv in place of the extension.
std::string defaultSummaryName(const std::string& manifest) {
  std::filesystem::path p(manifest);
  const std::string stem = p.stem().string();
  return (p.parent_path() / (stem + "-summary.csv")).string();
}

// A progress bar redrawn in place on a terminal, at most ten times a second and at the end.
class ProgressBar {
 public:
  explicit ProgressBar(bool shown) : shown_(shown) {}

  void update(std::size_t finished, std::size_t failed, std::size_t total) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (finished < total && now - lastDrawn_ < std::chrono::milliseconds(100)) return;
    lastDrawn_ = now;
    constexpr std::size_t kWidth = 40;
    const std::size_t filled = total == 0 ? kWidth : finished * kWidth / total;
    std::string bar(filled, '#');
    bar.append(kWidth - filled, '.');
    std::fprintf(stderr, "\r[%s] %zu/%zu cases", bar.c_str(), finished, total);
    if (failed > 0) std::fprintf(stderr, ", %zu not completed", failed);
    if (finished == total) std::fputc('\n', stderr);
    std::fflush(stderr);
  }

 private:
  bool shown_;
  std::chrono::steady_clock::time_point lastDrawn_{};
};

int batchCommand(const BatchCommandOptions& options) {
  std::vector<tools::BatchCase> cases;
  try {
    cases = tools::readBatchManifest(options.manifest);
  } catch (const std::exception& e) {
    std::cerr << "quarn: " << e.what() << '\n';
    return 2;
  }
  const std::string summaryName =
      options.summary.empty() ? defaultSummaryName(options.manifest) : options.summary;
  std::ofstream summary(summaryName, std::ios::binary);
  if (!summary) {
    std::cerr << "quarn: cannot write the summary " << summaryName << '\n';
    return 2;
  }

  ProgressBar bar(::isatty(STDERR_FILENO) == 1);
  tools::BatchOptions batch;
  batch.jobs = options.jobs;
  batch.summaryOnly = options.summaryOnly;
  batch.progress = [&bar](std::size_t finished, std::size_t failed, std::size_t total) {
    bar.update(finished, failed, total);
  };
  const auto started = std::chrono::steady_clock::now();
  const std::vector<tools::BatchOutcome> outcomes = tools::runBatch(cases, batch);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  tools::writeBatchSummary(summary, cases, outcomes);
  summary.close();

  std::size_t completed = 0;
  std::vector<std::size_t> notCompleted;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (outcomes[i].status == 0) {
      ++completed;
    } else {
      notCompleted.push_back(i);
    }
  }
  std::printf(
      "quarn: %zu cases in %.2f s on %d threads: %zu completed, %zu not completed; "
      "summary %s\n",
      cases.size(), seconds, tools::batchThreadCount(options.jobs), completed, notCompleted.size(),
      summaryName.c_str());
  constexpr std::size_t kListed = 10;
  for (std::size_t n = 0; n < notCompleted.size() && n < kListed; ++n) {
    const std::size_t i = notCompleted[n];
    std::printf("  line %d, %s: status %d: %s\n", cases[i].line, cases[i].input.c_str(),
                outcomes[i].status, outcomes[i].message.c_str());
  }
  if (notCompleted.size() > kListed) {
    std::printf("  ... and %zu more (see the summary)\n", notCompleted.size() - kListed);
  }
  if (!summary) {
    std::cerr << "quarn: the summary " << summaryName << " could not be written in full\n";
    return 2;
  }
  return notCompleted.empty() ? 0 : 1;
}

}  // namespace

Command addBatchCommand(CLI::App& app) {
  auto options = std::make_shared<BatchCommandOptions>();
  CLI::App* batch = app.add_subcommand(
      "batch", "Run every case of a manifest (CSV: input, cpt, report, plot) across threads");
  batch->add_option("MANIFEST", options->manifest, "Manifest of the cases")->required();
  batch->add_option("--jobs,-j", options->jobs, "Threads (default: one per core)")
      ->check(CLI::PositiveNumber);
  batch->add_option("--summary", options->summary,
                    "Summary CSV (default: the manifest's name with -summary.csv)");
  batch->add_flag("--summary-only", options->summaryOnly,
                  "Run the cases in memory: no report, plot data or log, only the summary");
  return {batch, [options] { return batchCommand(*options); }};
}

}  // namespace quarn::cli
