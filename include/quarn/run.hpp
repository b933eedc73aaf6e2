// The C++ entry of the engine, for tools and tests: run one analysis on named files, without
// names.dat and without changing the working directory; or read the file names from a names.dat
// as the desktop front end does. Everything declared here is exported by the shared library.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "quarn/export.h"
#include "quarn/input.hpp"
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
QUARN_EXPORT std::int32_t runAnalysisFiles(const RunFiles& files, const ConsoleSink& console = {},
                                           RunResults* results = nullptr) noexcept;

// What a run held in memory writes besides its results. Each of the report and the plot data file
// goes to its stream when one is given, else to the named file when a name is given, else
// nowhere: it is then not even formatted.
struct MemoryRunOptions {
  std::ostream* report = nullptr;
  std::string reportFileName;
  std::ostream* plot = nullptr;
  std::string plotFileName;
  // The input file name the report's header shows.
  std::string inputName;
  // The console lines (banner, progress, the soil-extent warning); null: none.
  std::ostream* console = nullptr;
};

// Runs one complete analysis on an input held in memory, with the derivations and checks of a
// run on files: `results` (emptied first) receives the same numbers, bit for bit, that
// runAnalysisFiles hands over for files that read as `deck`. Returns the status, also kept in
// results.status with the diagnostic in results.message; a rejected value is named by its record
// and value ("; input deck: soil row 3, record 11, value 3 (undrained shear strength) "-5"").
// Never throws. Safe to call from several threads at once.
QUARN_EXPORT std::int32_t runInMemory(const InputDeck& deck, RunResults& results,
                                      const MemoryRunOptions& options = {}) noexcept;

// Validates an input held in memory as runInMemory does, writing the report header and the input
// echo only (to options.report, else the file options.reportFileName names); no computation and
// no plot data. Returns the status, also kept in results.status with the diagnostic in
// results.message; `results` receives the input as read. Never throws.
QUARN_EXPORT std::int32_t checkInMemory(const InputDeck& deck, RunResults& results,
                                        const MemoryRunOptions& options = {}) noexcept;

// Reads and validates an input (and its auxiliary file), writing the report header and the
// input echo only; no computation. Returns the status as runAnalysisFiles does. With `results`
// the check hands over the input as read.
QUARN_EXPORT std::int32_t checkInputFiles(const RunFiles& files, const ConsoleSink& console = {},
                                          RunResults* results = nullptr) noexcept;

// Reads the file names of a run from a run-control file written by the desktop front end
// (`path`, names.dat of the working directory by default): four records passed over, then the
// names of the input, report, plot and auxiliary files, each without its trailing blanks. When a
// name record is missing or unreadable, asks for the input, report and plot file names on the
// console (prompts to console.out, answers from console.in) and names no auxiliary file. Returns
// 0 with the names in `files`, or 3 when the file cannot be opened, its first four records cannot
// be read or no name is typed, with the message on console.err. Never throws.
QUARN_EXPORT std::int32_t readNamesFile(RunFiles& files, const ConsoleSink& console = {},
                                        const std::string& path = "names.dat") noexcept;

// The library version, "major.minor.patch" (QUARN_VERSION_STRING of quarn/version.h).
QUARN_EXPORT const char* versionString() noexcept;

}  // namespace quarn
