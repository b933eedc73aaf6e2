/*
 * Settles which files a run reads and writes, before any of them is opened. The names come from
 * fixed records of a control file; if one of these cannot be read, the console is asked for three
 * of them and the auxiliary name is dropped. A separate check, called once the names are known,
 * compares each output with the inputs and the two outputs with each other. Failures to obtain
 * names are thrown as RunStopped, while a conflict is returned as text.
 */
#include "engine/run_control.hpp"

#include <filesystem>
#include <istream>
#include <system_error>

#include "textio/field_layout.hpp"
#include "textio/file_names.hpp"
#include "textio/free_form.hpp"

namespace quarn {

namespace {

// Reads one name record; false when the record is missing or unreadable.
bool readNameRecord(InputFile& file, std::string& name) {
  // A record that reads well but is blank gives an empty name and true, so it does not start the
  // console dialogue. On failure `name` keeps its value.
  std::string text;
  if (readTextLineStatus(file, kFileNameWidth, text) != ReadStatus::ok) return false;
  name = trimmedName(text);
  return true;
}

std::string promptAnswer(OutputFile& out, std::istream& in, const char* what) {
  // Parsed on the first call and shared by later prompts.
  static const FieldLayout kPrompt = FieldLayout::parse(R"(/, /, 7X, A, /, " ENTER >")");
  writeLine(out, kPrompt, {std::string_view(what)});
  InputFile console(kUnitConsole, "console");
  console.openStream(in);
  std::string answer;
  if (readTextLineStatus(console, kFileNameWidth, answer) != ReadStatus::ok) {
    throw RunStopped{3,
                     "no file names: names.dat holds fewer than eight records and no name "
                     "was typed on the console"};
  }
  return trimmedName(answer);
}

}  // namespace

// Each answer is stored as it arrives, so a stop at the second question leaves the first name
// already replaced. The auxiliary name is not touched.
void promptForFileNames(OutputFile& console, RunFiles& files, std::istream& consoleIn) {
  files.inputFileName = promptAnswer(console, consoleIn, "ENTER A FILE NAME FOR YOUR INPUT FILE.");
  files.reportFileName =
      promptAnswer(console, consoleIn, "ENTER A FILE NAME FOR YOUR OUTPUT FILE.");
  files.plotFileName =
      promptAnswer(console, consoleIn, "ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.");
}

RunFiles readRunControlFile(OutputFile& console, std::istream& consoleIn, const std::string& path) {
  InputFile control(kUnitRunControl, path);
  if (!control.open()) throw RunStopped{3, fileNotFound(kUnitRunControl, path)};
  // Read only to move on to record 4, since the names are found by position.
  for (int record = 1; record <= 3; ++record) readTextLine(control, kFileNameWidth);
  // Record 4 holds one value that is passed over; read as text so that any token passes.
  std::string passedOver;
  readFreeForm(control, {TextTarget{&passedOver, kFileNameWidth}});

  RunFiles files;
  // The && chain reads records 5 to 8 in order and stops at the first failure. With seven records
  // the first three names are read and the fourth fails, so the console asks for those three
  // again.
  const bool complete = readNameRecord(control, files.inputFileName) &&
                        readNameRecord(control, files.reportFileName) &&
                        readNameRecord(control, files.plotFileName) &&
                        readNameRecord(control, files.auxFileName);
  control.close();
  if (!complete) {
    // No auxiliary file name is known after the fallback: the run then has no CPT points.
    files.auxFileName.clear();
    promptForFileNames(console, files, consoleIn);
  }
  return files;
}

namespace {

// An empty name matches nothing, so a run without an auxiliary file raises no conflict.
bool sameFile(const std::string& a, const std::string& b) {
  const std::string x = trimmedName(a), y = trimmedName(b);
  if (x.empty() || y.empty()) return false;
  if (x == y) return true;
  std::error_code ec;
  // Finds one existing file under two spellings or links. It cannot match a file not yet created,
  // so the resolved paths are compared next: /d/x/../r.txt and /d/r.txt agree when x is a plain
  // folder.
  if (std::filesystem::equivalent(x, y, ec)) return true;
  const auto cx = std::filesystem::weakly_canonical(x, ec);
  if (ec) return false;
  const auto cy = std::filesystem::weakly_canonical(y, ec);
  return !ec && cx == cy;
}

}  // namespace

std::string conflictingFileNames(const RunFiles& files) {
  struct Pair {
    const std::string* output;
    const std::string* other;
    const char* what;
  };
  // The order decides which conflict is reported, as the first match returns. Input and auxiliary
  // are not paired because both are only read.
  const Pair pairs[] = {
      {&files.reportFileName, &files.inputFileName, "the report file is the input data file"},
      {&files.reportFileName, &files.auxFileName, "the report file is the auxiliary data file"},
      {&files.plotFileName, &files.inputFileName, "the plot data file is the input data file"},
      {&files.plotFileName, &files.auxFileName, "the plot data file is the auxiliary data file"},
      {&files.reportFileName, &files.plotFileName,
       "the report file and the plot data file are the same file"},
  };
  for (const Pair& p : pairs) {
    if (sameFile(*p.output, *p.other)) {
      return std::string("run not started: ") + p.what + " (" + trimmedName(*p.output) +
             "); writing it would erase it";
    }
  }
  return {};
}

}  // namespace quarn
