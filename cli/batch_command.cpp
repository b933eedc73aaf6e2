// quarn batch MANIFEST [--jobs N] [--summary FILE] [--summary-only] [--shard I/N]: every case of a
// manifest (or the I-th of N contiguous slices of it), across N threads, with a progress bar on the
// terminal, each run's console lines in a log beside its report, and a summary CSV of every case's
// status and its capacities at the final penetration. With --summary-only the cases run in memory
// and write nothing but the summary.
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstddef>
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
  std::size_t shardIndex = 0;  // 0: the whole manifest
  std::size_t shardCount = 0;
};

// I/N with 1 <= I <= N: true and the two numbers, else false.
bool parseShard(const std::string& text, std::size_t& index, std::size_t& count) {
  const auto slash = text.find('/');
  if (slash == std::string::npos) return false;
  const char* end = text.data() + text.size();
  const auto a = std::from_chars(text.data(), text.data() + slash, index);
  const auto b = std::from_chars(text.data() + slash + 1, end, count);
  return a.ec == std::errc{} && a.ptr == text.data() + slash && b.ec == std::errc{} &&
         b.ptr == end && index >= 1 && index <= count;
}

// The summary beside the manifest: its name with -summary.csv in place of the extension.
// A shard's summary: -summary-I-of-N.csv, so that the shards' summaries do not overwrite one
// another.
std::string defaultSummaryName(const std::string& manifest, std::size_t shardIndex,
                               std::size_t shardCount) {
  std::filesystem::path p(manifest);
  const std::string stem = p.stem().string();
  const std::string shard =
      shardIndex == 0 ? std::string()
                      : "-" + std::to_string(shardIndex) + "-of-" + std::to_string(shardCount);
  return (p.parent_path() / (stem + "-summary" + shard + ".csv")).string();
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
  // A shard keeps its cases' numbers in the manifest, so that the shards' summaries merge into
  // the whole batch's.
  std::size_t firstCase = 1;
  if (options.shardIndex != 0) {
    const tools::BatchShard shard =
        tools::batchShard(cases.size(), options.shardIndex, options.shardCount);
    cases = std::vector<tools::BatchCase>(cases.begin() + static_cast<std::ptrdiff_t>(shard.begin),
                                          cases.begin() + static_cast<std::ptrdiff_t>(shard.end));
    firstCase = shard.begin + 1;
  }
  const std::string summaryName =
      options.summary.empty()
          ? defaultSummaryName(options.manifest, options.shardIndex, options.shardCount)
          : options.summary;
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
  tools::writeBatchSummary(summary, cases, outcomes, firstCase);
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
  if (options.shardIndex != 0) {
    if (cases.empty()) {
      std::printf("quarn: shard %zu of %zu holds no case\n", options.shardIndex,
                  options.shardCount);
    } else {
      std::printf("quarn: shard %zu of %zu, cases %zu to %zu\n", options.shardIndex,
                  options.shardCount, firstCase, firstCase + cases.size() - 1);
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
  batch
      ->add_option_function<std::string>(
          "--shard",
          [options](const std::string& text) {
            parseShard(text, options->shardIndex, options->shardCount);
          },
          "Run only the I-th of N contiguous, balanced slices of the manifest (I/N, 1 <= I <= N)")
      ->check(
          [](const std::string& text) {
            std::size_t index = 0, count = 0;
            return parseShard(text, index, count) ? std::string()
                                                  : "I/N with 1 <= I <= N is wanted, not " + text;
          },
          "I/N");
  return {batch, [options] { return batchCommand(*options); }};
}

}  // namespace quarn::cli
