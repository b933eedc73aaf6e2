// The run-control file names.dat, the console fallback for the file names, and the check that a
// run's outputs overwrite none of its inputs.
#pragma once

#include <iosfwd>
#include <string>

#include "quarn/run.hpp"
#include "textio/file_names.hpp"
#include "textio/text_file.hpp"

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
// The prompts go to `console`, the answers come from `consoleIn`. The names come back without
// their trailing blanks. Throws RunStopped (status 3) when names.dat cannot be opened, records 1
// to 4 cannot be read, or no name was typed.
RunFiles readRunControlFile(OutputFile& console, std::istream& consoleIn,
                            const std::string& path = "names.dat");

// The console dialogue that replaces the input, report and plot file names.
void promptForFileNames(OutputFile& console, RunFiles& files, std::istream& consoleIn);

// Rejects a file set whose report or plot file would overwrite the input or auxiliary file, or
// whose report and plot are the same file: returns the message, or "" when the set is sound.
std::string conflictingFileNames(const RunFiles& files);

}  // namespace quarn
