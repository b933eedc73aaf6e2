// Whole runs of every example and of the largest valid case, report and plot data written to a
// temporary folder.
//
//   Run/<case>     quarn::runAnalysisFiles on named files (the C++ entry that tools use)
//   Engine/<case>  IQUARN through names.dat in the working directory, as a front end calls it:
//                  the median of these is the engine time of a case
//   Memory/<case>  quarn::runInMemory on the case's deck read once, no report or plot, on two
//                  threads at once: items_per_second is the runs per second of both together
//   Format/<name>  lines of a fixed layout rendered into memory: values per second
//
// Each benchmark is repeated (5 times by default) and reported as the mean, median, standard
// deviation and coefficient of variation of the wall time of one run. Google Benchmark's flags
// override the defaults: --benchmark_filter=largest, --benchmark_repetitions=1, ...
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "quarn/input.hpp"
#include "quarn/quarn.h"
#include "quarn/run.hpp"
#include "textio/field_layout.hpp"

namespace {

namespace fs = std::filesystem;

struct BenchCase {
  std::string name;
  fs::path input;
  fs::path cpt;  // empty: no CPT file
};

// Every example (examples/NAME/NAME.dat, with NAME.cpt when present), then the largest case.
std::vector<BenchCase> benchCases() {
  std::vector<BenchCase> cases;
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(QUARN_EXAMPLES_DIR)) {
    if (entry.is_directory()) folders.push_back(entry.path());
  }
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder : folders) {
    const std::string name = folder.filename().string();
    BenchCase c{name, folder / (name + ".dat"), folder / (name + ".cpt")};
    if (!fs::exists(c.input)) continue;
    if (!fs::exists(c.cpt)) c.cpt.clear();
    cases.push_back(c);
  }
  for (const char* name : {"largest", "largest-english"}) {
    const fs::path data(QUARN_BENCH_DATA_DIR);
    cases.push_back(
        {name, data / (std::string(name) + ".dat"), data / (std::string(name) + ".cpt")});
  }
  return cases;
}

// The folder that receives every report and plot file; removed at exit.
class ScratchFolder {
 public:
  ScratchFolder()
      : path_(fs::temp_directory_path() / ("quarn-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

ScratchFolder& scratch() {
  static ScratchFolder folder;
  return folder;
}

// Swallows a run's console lines.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

quarn::RunFiles filesOf(const BenchCase& c, const fs::path& folder) {
  return {c.input.string(), (folder / (c.name + ".out")).string(),
          (folder / (c.name + ".plt")).string(), c.cpt.string()};
}

void runFiles(benchmark::State& state, const BenchCase& c) {
  const quarn::RunFiles files = filesOf(c, scratch().path());
  NullBuffer nothing;
  std::ostream console(&nothing);
  const quarn::ConsoleSink sink{&console, nullptr, &console};
  for (auto _ : state) {
    const std::int32_t status = quarn::runAnalysisFiles(files, sink);
    if (status != 0) {
      state.SkipWithError("the run did not complete");
      break;
    }
  }
  state.SetLabel("report " + std::to_string(fs::file_size(files.reportFileName) / 1024) +
                 " KiB, plot " + std::to_string(fs::file_size(files.plotFileName) / 1024) + " KiB");
}

// Points standard output at /dev/null while it lives (IQUARN writes its console lines there).
class SilencedStdout {
 public:
  SilencedStdout() {
    std::cout.flush();
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
  }
  ~SilencedStdout() {
    std::cout.flush();
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
  }
  SilencedStdout(const SilencedStdout&) = delete;
  SilencedStdout& operator=(const SilencedStdout&) = delete;

 private:
  int saved_ = -1;
};

// Enters a folder while it lives.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~InFolder() { fs::current_path(previous_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path previous_;
};

void runEntry(benchmark::State& state, const BenchCase& c) {
  const fs::path folder = scratch().path() / ("entry-" + c.name);
  fs::create_directories(folder);
  const quarn::RunFiles files = filesOf(c, folder);
  {
    std::ofstream names(folder / "names.dat");
    names << "benchmark\n"
          << c.name << "\n\n0\n"
          << files.inputFileName << '\n'
          << files.reportFileName << '\n'
          << files.plotFileName << '\n'
          << (files.auxFileName.empty() ? std::string(" ") : files.auxFileName) << '\n';
  }
  InFolder in(folder);
  SilencedStdout silence;
  for (auto _ : state) {
    if (IQUARN(QUARN_GUARD_A, QUARN_GUARD_B) != 0) {
      state.SkipWithError("the run did not complete");
      break;
    }
  }
}

void runMemory(benchmark::State& state, const BenchCase& c) {
  quarn::InputDeck deck;
  std::string message;
  if (quarn::readInputDeck(c.input.string(), c.cpt.string(), deck, message) != 0) {
    state.SkipWithError(message.c_str());
    return;
  }
  quarn::RunResults results;
  for (auto _ : state) {
    if (quarn::runInMemory(deck, results) != 0) {
      state.SkipWithError("the run did not complete");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

// Rows of numbers as the tables of a report carry them: depths in steps of 0.1, forces of a few
// hundred to a few thousand with ragged digits, small negative values and zeros among them.
std::vector<std::array<double, 5>> formatRows() {
  std::vector<std::array<double, 5>> rows(1000);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double x = static_cast<double>(i);
    const double skin = 1.7 * x + 0.013 * x * x;
    const double tip = 234.1 + 37.3 * std::sin(x / 17.0);
    rows[i] = {0.1 * x, skin, tip, skin + tip, i % 7 == 0 ? 0.0 : 20.0 + std::cos(x) / 3.0};
    if (i % 11 == 0) rows[i][1] = -rows[i][1] / 1000.0;
  }
  return rows;
}

// Renders every row into one string, emptied every 1000 lines: values per second.
void formatLines(benchmark::State& state, const char* notation, std::size_t fields) {
  const quarn::FieldLayout layout = quarn::FieldLayout::parse(notation);
  const std::vector<std::array<double, 5>> rows = formatRows();
  std::string out;
  out.reserve(rows.size() * 80);
  std::int64_t values = 0;
  for (auto _ : state) {
    out.clear();
    for (const auto& row : rows) {
      const quarn::FieldValue line[5] = {row[0], row[1], row[2], row[3], row[4]};
      layout.renderInto(out, std::span<const quarn::FieldValue>(line, fields));
    }
    benchmark::DoNotOptimize(out.data());
    values += static_cast<std::int64_t>(rows.size() * fields);
  }
  state.counters["values/s"] =
      benchmark::Counter(static_cast<double>(values), benchmark::Counter::kIsRate);
}

void registerBenchmarks() {
  benchmark::RegisterBenchmark("Format/F-row", formatLines,
                               "2X, F7.2, 2X, F8.1, 2X, F8.1, 2X, F9.1, 2X, F9.3", 5)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Format/E-row", formatLines, "3X, E10.3, 3X, E10.3, 3X, E10.3", 3)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Format/E16.4-row", formatLines, "E17.4, 3E16.4", 4)
      ->Unit(benchmark::kMicrosecond);
  for (const BenchCase& c : benchCases()) {
    benchmark::RegisterBenchmark(("Run/" + c.name).c_str(), runFiles, c)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Engine/" + c.name).c_str(), runEntry, c)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  for (const BenchCase& c : benchCases()) {
    benchmark::RegisterBenchmark(("Memory/" + c.name).c_str(), runMemory, c)
        ->Unit(benchmark::kMicrosecond)
        ->Threads(2)
        ->UseRealTime();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Reports carry the date of the run; a fixed date keeps every run's output alike.
  ::setenv("SOURCE_DATE_EPOCH", "0", 0);
  // Defaults, which the command line overrides: each case repeated, shown as its statistics.
  std::vector<char*> args(argv, argv + argc);
  std::string defaults[] = {"--benchmark_min_time=0.2", "--benchmark_repetitions=5",
                            "--benchmark_display_aggregates_only=true"};
  args.insert(args.begin() + 1, {defaults[0].data(), defaults[1].data(), defaults[2].data()});
  int count = static_cast<int>(args.size());
  registerBenchmarks();
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
