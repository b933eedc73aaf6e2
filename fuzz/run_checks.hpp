// What every fuzzed run must keep to, whatever its input: runs one analysis on the given input
// (and auxiliary) text in a folder of this process and aborts, which libFuzzer reports as a
// finding, when the run breaks a rule.
//
// The folder is the working directory from the first run on, so that a file written by a
// relative name lands in it and is seen. Checked: a status of 0, 1 or 3; never an "internal
// error" (an index outside a table or a broken invariant reached from input); a message for
// status 3; the input files unchanged; no file written but the report and the plot data file; a
// report always written; the same input read into memory (readInputDeck) and run there
// (runInMemory) gives the same status, the same numbers bit for bit and the same report and plot
// data byte for byte (but for the place a rejection names). Crashes, sanitizer reports and hangs
// (libFuzzer's -timeout) are findings of their own.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "quarn/input.hpp"
#include "quarn/run.hpp"

namespace quarn::fuzz {

namespace fs = std::filesystem;

[[noreturn]] inline void fail(const std::string& what) {
  std::fprintf(stderr, "run check: %s\n", what.c_str());
  std::abort();
}

inline const fs::path& runFolder() {
  static const fs::path folder = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path p = base / ("quarn-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    fs::current_path(p);
    // The report's date and time: the same for the file run and the run in memory.
    ::setenv("SOURCE_DATE_EPOCH", "0", 1);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(runFolder(), ec);
    });
    return p;
  }();
  return folder;
}

inline void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The run in memory of what the files read as gives what the file run gave.
inline void checkInMemory(const RunFiles& files, std::int32_t status, RunResults fromFiles) {
  InputDeck deck;
  std::string readMessage;
  if (readInputDeck(files.inputFileName, files.auxFileName, deck, readMessage) != 0) {
    if (status != 3) fail("the deck is not read where the file run read it: " + readMessage);
    return;
  }
  std::ostringstream report, plot;
  MemoryRunOptions options;
  options.inputName = files.inputFileName;
  options.reportFileName = files.reportFileName;
  options.plotFileName = files.plotFileName;
  options.report = &report;
  options.plot = &plot;
  RunResults inMemory;
  const std::int32_t memoryStatus = runInMemory(deck, inMemory, options);
  if (memoryStatus != status) {
    fail("in memory status " + std::to_string(memoryStatus) + ", from files " +
         std::to_string(status) + ": " + inMemory.message);
  }
  if (status == 3) return;  // the messages name the place in a file and in a deck
  if (report.str() != readFile(files.reportFileName)) fail("the report in memory differs");
  if (status == 0 && plot.str() != readFile(files.plotFileName)) {
    fail("the plot data in memory differ");
  }
  // Bit for bit where == can tell (a run with a NaN somewhere is not equal to itself).
  if (fromFiles == fromFiles && !(inMemory == fromFiles)) fail("the results in memory differ");
}

// Runs the input (and auxiliary) text and checks the rules above; returns the status and, in
// `message`, what the run wrote on its error stream.
inline int runAndCheck(const std::string& inputText, const std::optional<std::string>& auxText,
                       std::string* message = nullptr) {
  const fs::path& dir = runFolder();
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());

  RunFiles files;
  files.inputFileName = (dir / "pile.dat").string();
  files.reportFileName = (dir / "pile.out").string();
  files.plotFileName = (dir / "pile.plt").string();
  writeFile(files.inputFileName, inputText);
  if (auxText) {
    files.auxFileName = (dir / "pile.cpt").string();
    writeFile(files.auxFileName, *auxText);
  }

  std::ostringstream out, err;
  std::istringstream in;
  RunResults fromFiles;
  const std::int32_t status = runAnalysisFiles(files, {&out, &in, &err}, &fromFiles);

  if (status != 0 && status != 1 && status != 3) fail("status " + std::to_string(status));
  const std::string errors = err.str();
  if (errors.find("internal error") != std::string::npos) fail("internal error: " + errors);
  if (status == 3 && errors.empty()) fail("status 3 without a message");
  if (readFile(files.inputFileName) != inputText) fail("input file changed");
  if (auxText && readFile(files.auxFileName) != *auxText) fail("auxiliary file changed");

  std::set<std::string> expected{"pile.dat", "pile.out", "pile.plt"};
  if (auxText) expected.insert("pile.cpt");
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (!expected.count(name)) fail("unexpected file written: " + name);
  }
  if (!fs::exists(files.reportFileName)) fail("no report written");
  checkInMemory(files, status, fromFiles);
  if (message) *message = errors;
  return status;
}

}  // namespace quarn::fuzz
