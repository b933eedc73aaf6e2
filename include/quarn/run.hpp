// The C++ entry of the engine, for tools and tests: run one analysis on named files, without
// names.dat and without changing the working directory.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "quarn/results.hpp"

namespace quarn {

// The four file names of a run.
struct RunFiles {
  std::string inputFileName;
  std::string reportFileName;
  std::string plotFileName;
  std::string auxFileName;  // empty: the run has no CPT points
};

// Where a run's console lines go. Null members mean the process's standard streams.
struct ConsoleSink {
  std::ostream* out = nullptr;
  std::istream* in = nullptr;
  std::ostream* err = nullptr;
  // When set, the report is written here in place of the report file (whose name the report's
  // header still shows, and which is left untouched).
  std::ostream* report = nullptr;
};

// Runs one complete analysis on the given files and returns its status (0 completed, 1 stopped
// at an input check, 3 a file could not be opened or read or the input was rejected). Never
// throws. Safe to call from several threads at once, each with its own files. With `results`
// the run also hands over its numbers before rounding (the results start empty and hold what
// the run got to).
std::int32_t runAnalysisFiles(const RunFiles& files, const ConsoleSink& console = {},
                              RunResults* results = nullptr);

// Reads and validates an input (and its auxiliary file), writing the report header and the
// input echo only; no computation. Returns the status as runAnalysisFiles does. With `results`
// the check hands over the input as read.
std::int32_t checkInputFiles(const RunFiles& files, const ConsoleSink& console = {},
                             RunResults* results = nullptr);

// The library version, "major.minor.patch".
const char* versionString();

}  // namespace quarn
