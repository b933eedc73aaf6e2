// What every fuzzed run must keep to, whatever its input: runs one analysis on the given input
// (and auxiliary) text in a folder of this process and aborts, which libFuzzer reports as a
// finding, when the run breaks a rule.
//
// The folder is the working directory from the first run on, so that a file written by a
// relative name lands in it and is seen. Checked: a status of 0, 1 or 3; never an "internal
// error" (an index outside a table or a broken invariant reached from input); a message for
// status 3; the input files unchanged; no file written but the report and the plot data file; a
// report always written. Crashes, sanitizer reports and hangs (libFuzzer's -timeout) are findings
// of their own.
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

#include "quarn/run.hpp"

namespace quarn::fuzz {

namespace fs = std::filesystem;

[[noreturn]] inline void fail(const std::string& what) {
  std::fprintf(stderr, "run check: %s\n", what.c_str());
  std::abort();
}

inline const fs::path& runFolder() {
  static const fs::path folder = [] {
    const fs::path base =
        fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path p = base / ("quarn-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    fs::current_path(p);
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
  const std::int32_t status = runAnalysisFiles(files, {&out, &in, &err});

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
  if (message) *message = errors;
  return status;
}

}  // namespace quarn::fuzz
