/*
 * Drives the public entry points with small files in a temporary folder and string streams in
 * place of the console, then checks the returned status, the messages and which files exist or
 * changed. IQUARN takes only two guards and finds names.dat in the working directory, so its tests
 * switch there first; the other entries get their paths and streams as arguments. Failures come
 * back as a status, with the text in the report or on the error stream.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <streambuf>

#include "quarn/quarn.h"
#include "quarn/run.hpp"
#include "support/temp_folder.hpp"

namespace quarn {
namespace {

using testing::TempFolder;
using testing::WorkingDirectory;

// The names file is complete, and a run with a missing input still creates its report, as the next
// test shows. An absent report.out therefore means that the run did not start.
TEST(Iquarn, WrongGuardsReturnAtOnceAndTouchNoFile) {
  TempFolder folder;
  folder.write("names.dat", "a\nb\nc\n0\ninput.dat\nreport.out\nplot.plt\naux.cpt\n");
  WorkingDirectory cwd(folder.path());
  EXPECT_EQ(IQUARN(2719, QUARN_GUARD_B), 2);
  EXPECT_EQ(IQUARN(0, 0), 2);  // the first guard decides, whatever the second
  EXPECT_EQ(IQUARN(QUARN_GUARD_A, 3140), 1);
  EXPECT_FALSE(folder.exists("report.out"));
  EXPECT_FALSE(folder.exists("plot.plt"));
}

TEST(Iquarn, MissingInputFileEndsWithStatus3AndTheDiagnosticInTheReport) {
  TempFolder folder;
  // Four leading lines come before the names: input, report, plot and auxiliary. The blank last
  // name stands for no auxiliary file.
  folder.write("names.dat", "a\nb\nc\n0\nmissing.dat\nreport.out\nplot.plt\n \n");
  WorkingDirectory cwd(folder.path());
  EXPECT_EQ(IQUARN(QUARN_GUARD_A, QUARN_GUARD_B), 3);
  const std::string report = folder.read("report.out");
  const std::string diagnostic = "file not found, unit 7, file missing.dat\n";
  // Must be an ASSERT: on a shorter report the unsigned subtraction below would wrap around and
  // substr would throw.
  ASSERT_GE(report.size(), diagnostic.size());
  EXPECT_EQ(report.substr(report.size() - diagnostic.size()), diagnostic);
}

// Opening the report for writing would empty the input, so the names have to be compared before
// any open.
TEST(RunAnalysisFiles, OutputThatWouldOverwriteTheInputIsRefusedBeforeAnyFileIsTouched) {
  TempFolder folder;
  folder.write("pile.dat", "precious input\n");
  std::ostringstream out, err;
  const RunFiles files{folder.file("pile.dat"), folder.file("pile.dat"), folder.file("pile.plt"),
                       ""};
  EXPECT_EQ(runAnalysisFiles(files, ConsoleSink{&out, nullptr, &err}), 3);
  EXPECT_EQ(folder.read("pile.dat"), "precious input\n");
  EXPECT_FALSE(folder.exists("pile.plt"));
  EXPECT_NE(err.str().find("report file is the input data file"), std::string::npos);
}

TEST(RunAnalysisFiles, UnopenableReportEndsWithStatus3) {
  TempFolder folder;
  folder.write("pile.dat", "x\n");
  std::ostringstream out, err;
  // Opening a file for output does not create missing directories, so this open fails. With no
  // report to write to, the message goes to err.
  const RunFiles files{folder.file("pile.dat"), folder.file("no/such/dir/r.out"),
                       folder.file("p.plt"), ""};
  EXPECT_EQ(runAnalysisFiles(files, ConsoleSink{&out, nullptr, &err}), 3);
  EXPECT_NE(err.str().find("open failure, unit 8, file"), std::string::npos);
}

// A host's diagnostic stream that throws on every write.
class ThrowingBuffer : public std::streambuf {
 protected:
  // The buffer sets up no put area, so each character written ends up here.
  int overflow(int) override { throw std::runtime_error("host stream failed"); }
};

// The operand of noexcept is not evaluated, so the assertions run nothing. The calls below matter
// as much: an exception leaving a noexcept function would end the whole process through
// std::terminate.
TEST(Entries, AreNoexceptAndTurnAThrowingHostStreamIntoStatus3) {
  static_assert(noexcept(IQUARN(0, 0)));
  static_assert(noexcept(quarn_status_text(0)));
  static_assert(noexcept(runAnalysisFiles(RunFiles{})));
  static_assert(noexcept(checkInputFiles(RunFiles{})));
  static_assert(noexcept(versionString()));
  TempFolder folder;
  folder.write("pile.dat", "x\n");
  ThrowingBuffer buffer;
  std::ostream err(&buffer);
  // Without badbit in the mask, the stream would swallow the buffer's exception and only set its
  // state, and the entries would have nothing to catch.
  err.exceptions(std::ios::badbit);
  std::ostringstream out;
  const ConsoleSink console{&out, nullptr, &err};
  // The refusal of a report that would overwrite the input cannot be written.
  const RunFiles overwrite{folder.file("pile.dat"), folder.file("pile.dat"), "p.plt", ""};
  EXPECT_EQ(runAnalysisFiles(overwrite, console), 3);
  EXPECT_EQ(checkInputFiles(overwrite, console), 3);
  // Nor the message that names.dat is missing.
  RunFiles files;
  // This file is not written, which forces readNamesFile to report on the throwing stream.
  const std::string names = folder.file("names.dat");
  static_assert(noexcept(readNamesFile(files, console, names)));
  EXPECT_EQ(readNamesFile(files, console, names), 3);
}

// The leading lines are skipped whatever they hold, empty ones included. Only trailing blanks go;
// the one inside "run 1" stays. An empty out shows that no prompt was printed.
TEST(ReadNamesFile, GivesTheFourNamesWithoutTrailingBlanks) {
  TempFolder folder;
  folder.write("names.dat",
               "front end\n\n\n7\nrun 1/input.dat  \nreport.out   \nplot.plt\naux.cpt \n");
  std::ostringstream out, err;
  std::istringstream noAnswers;
  RunFiles files;
  EXPECT_EQ(readNamesFile(files, ConsoleSink{&out, &noAnswers, &err}, folder.file("names.dat")), 0);
  EXPECT_EQ(files.inputFileName, "run 1/input.dat");
  EXPECT_EQ(files.reportFileName, "report.out");
  EXPECT_EQ(files.plotFileName, "plot.plt");
  EXPECT_EQ(files.auxFileName, "aux.cpt");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "");
}

// One name is too few, so the names are asked for afresh and the input.dat already read gives way
// to typed.dat. The preset stale.cpt shows that the auxiliary name is cleared, not merely left
// alone.
TEST(ReadNamesFile, AsksOnTheConsoleForMissingNamesAndNamesNoAuxiliaryFile) {
  TempFolder folder;
  folder.write("names.dat", "a\nb\nc\n0\ninput.dat\n");
  std::ostringstream out, err;
  std::istringstream answers("typed.dat  \ntyped.out\ntyped.plt\n");
  RunFiles files{"", "", "", "stale.cpt"};
  EXPECT_EQ(readNamesFile(files, ConsoleSink{&out, &answers, &err}, folder.file("names.dat")), 0);
  EXPECT_EQ(files.inputFileName, "typed.dat");
  EXPECT_EQ(files.reportFileName, "typed.out");
  EXPECT_EQ(files.plotFileName, "typed.plt");
  EXPECT_EQ(files.auxFileName, "");
  EXPECT_NE(out.str().find("ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE."), std::string::npos);
  EXPECT_EQ(err.str(), "");
}

TEST(ReadNamesFile, MissingFileOrUnansweredPromptIsStatus3WithTheMessageOnErr) {
  TempFolder folder;
  std::ostringstream out, err;
  std::istringstream noAnswers;
  RunFiles files{"keep.dat", "keep.out", "keep.plt", ""};
  EXPECT_EQ(readNamesFile(files, ConsoleSink{&out, &noAnswers, &err}, folder.file("names.dat")), 3);
  EXPECT_EQ(err.str(), "file not found, unit 2, file " + folder.file("names.dat") + "\n");
  EXPECT_EQ(files.inputFileName, "keep.dat");  // untouched on failure

  // Now the file exists but ends after its leading lines, and the empty answer stream cannot
  // supply the names either.
  folder.write("names.dat", "a\nb\nc\n0\n");
  err.str("");
  EXPECT_EQ(readNamesFile(files, ConsoleSink{&out, &noAnswers, &err}, folder.file("names.dat")), 3);
  EXPECT_NE(err.str().find("no file names"), std::string::npos);
}

TEST(StatusText, NamesEveryStatus) {
  for (int status : {0, 1, 2, 3}) EXPECT_STRNE(quarn_status_text(status), "unknown status");
  EXPECT_STREQ(quarn_status_text(42), "unknown status");
}

}  // namespace
}  // namespace quarn
