// quarn batch-merge SUMMARY... -o OUT [--manifest MANIFEST]: the summaries of the shards of one
// manifest (quarn batch --shard I/N) joined into the summary of the whole batch, the same bytes
// as one batch of every case would have written.
#include <cstddef>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "tools/batch_runner.hpp"

namespace quarn::cli {

namespace {

struct BatchMergeOptions {
  std::vector<std::string> summaries;
  std::string output;
  std::string manifest;
};

int batchMergeCommand(const BatchMergeOptions& options) {
  std::vector<std::string> texts;
  for (const std::string& name : options.summaries) {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
      std::cerr << "quarn: cannot read the summary " << name << '\n';
      return 2;
    }
    texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::size_t caseCount = 0;
  if (!options.manifest.empty()) {
    try {
      caseCount = tools::readBatchManifest(options.manifest).size();
    } catch (const std::exception& e) {
      std::cerr << "quarn: " << e.what() << '\n';
      return 2;
    }
  }
  // Merged in memory first: a refused merge leaves no output file.
  std::ostringstream merged;
  const std::string problem =
      tools::mergeBatchSummaries(texts, options.summaries, merged, caseCount);
  if (!problem.empty()) {
    std::cerr << "quarn: " << problem << "; nothing merged\n";
    return 2;
  }
  std::ofstream out(options.output, std::ios::binary);
  out << merged.str();
  out.close();
  if (!out) {
    std::cerr << "quarn: cannot write the summary " << options.output << '\n';
    return 2;
  }
  return 0;
}

}  // namespace

Command addBatchMergeCommand(CLI::App& app) {
  auto options = std::make_shared<BatchMergeOptions>();
  CLI::App* merge = app.add_subcommand(
      "batch-merge", "Join the summaries of a manifest's shards into the whole batch's summary");
  merge->add_option("SUMMARY", options->summaries, "Summaries of the shards (any order)")
      ->required();
  merge->add_option("-o,--output", options->output, "Merged summary CSV")->required();
  merge->add_option("--manifest", options->manifest,
                    "The shards' manifest: every one of its cases must be merged");
  return {merge, [options] { return batchMergeCommand(*options); }};
}

}  // namespace quarn::cli
