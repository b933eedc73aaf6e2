// The run-control file names.dat, the console fallback for the file names, and the check that a
// run's outputs overwrite none of its inputs.
#pragma once

#include <iosfwd>
#include <string>

#include "model/analysis_state.hpp"
#include "quarn/run.hpp"
#include "textio/file_names.hpp"

namespace quarn {

inline constexpr int kUnitRunControl = 2;
inline constexpr int kUnitConsole = 0;
inline constexpr int kUnitReport = 8;
inline constexpr int kUnitInput = 7;
inline constexpr int kUnitPlot = 6;
inline constexpr int kUnitAuxiliary = 4;
inline constexpr std::size_t kFileNameWidth = 255;

// Reads names.dat from the given folder ("" for the working directory). When a name record
// (5 to 8) is missing or unreadable, asks for the input, report and plot names on the console.
// Throws RunStopped (status 3) when names.dat cannot be opened or records 1 to 4 cannot be read.
RunFiles readRunControlFile(AnalysisState& s, std::istream& consoleIn,
                            const std::string& path = "names.dat");

// The console dialogue that replaces the input, report and plot file names.
void promptForFileNames(AnalysisState& s, RunFiles& files, std::istream& consoleIn);

// Rejects a file set whose report or plot file would overwrite the input or auxiliary file, or
// whose report and plot are the same file: returns the message, or "" when the set is sound.
std::string conflictingFileNames(const RunFiles& files);

}  // namespace quarn
