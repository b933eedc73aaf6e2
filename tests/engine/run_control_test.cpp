/*
 * Checks how a run gets its file names: from a control file on disk, from typed answers when that
 * file ends too early, or not at all, in which case RunStopped is thrown. The fixture gives each
 * test its own folder and a console kept in memory, so prompts can be compared character by
 * character. A string stream stands in for the keyboard; left empty, it has no answer to give. The
 * last test needs no console and checks only that clashing names are reported by a non-empty text.
 */
#include "engine/run_control.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "support/temp_folder.hpp"

namespace quarn {
namespace {

using testing::TempFolder;

class RunControlFile : public ::testing::Test {
 protected:
  TempFolder folder;
  OutputFile console{kUnitConsole, "console"};

  // The buffer must be open before readRunControlFile writes a prompt, since the tests read it
  // back through console.buffer().
  void SetUp() override { console.openBuffer(); }
};

TEST_F(RunControlFile, ReadsTheFourNamesAfterFourPassedRecords) {
  // The empty third record still counts as one of the four passed, so the names start at record 5.
  // The blanks after report.out are dropped.
  folder.write("names.dat",
               "front end v2\nline two\n\n3 extra values ignored\n"
               "C:\\piles\\run 1\\input.dat\nreport.out   \nplot.plt\naux.cpt\n");
  std::istringstream noAnswers;
  const RunFiles f = readRunControlFile(console, noAnswers, folder.file("names.dat"));
  EXPECT_EQ(f.inputFileName, "C:\\piles\\run 1\\input.dat");  // blanks inside stay
  EXPECT_EQ(f.reportFileName, "report.out");
  EXPECT_EQ(f.plotFileName, "plot.plt");
  EXPECT_EQ(f.auxFileName, "aux.cpt");
  EXPECT_EQ(console.buffer(), "");
}

TEST_F(RunControlFile, SevenRecordsLeadToTheThreePromptsWhoseAnswersReplaceTheNames) {
  // Four passed records and three names: the missing eighth record alone brings up the prompts,
  // and the three names already read are discarded.
  folder.write("names.dat", "a\nb\nc\n0\nfile-input.dat\nfile-report.out\nfile-plot.plt\n");
  std::istringstream answers("typed-input.dat\ntyped-report.out\ntyped-plot.plt\n");
  const RunFiles f = readRunControlFile(console, answers, folder.file("names.dat"));
  EXPECT_EQ(f.inputFileName, "typed-input.dat");
  EXPECT_EQ(f.reportFileName, "typed-report.out");
  EXPECT_EQ(f.plotFileName, "typed-plot.plt");
  EXPECT_EQ(f.auxFileName, "");  // no auxiliary name after the fallback: no CPT points
  // Each prompt: two empty lines, 7 blanks and the question, then " ENTER >".
  EXPECT_EQ(console.buffer(),
            "\n\n       ENTER A FILE NAME FOR YOUR INPUT FILE.\n ENTER >\n"
            "\n\n       ENTER A FILE NAME FOR YOUR OUTPUT FILE.\n ENTER >\n"
            "\n\n       ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.\n ENTER >\n");
}

TEST_F(RunControlFile, ANameLongerThan255CharactersIsCut) {
  const std::string longName(300, 'x');
  // All eight records are present, so the empty answer stream is never needed.
  folder.write("names.dat", "a\nb\nc\n0\n" + longName + "\nr\np\nq\n");
  std::istringstream noAnswers;
  const RunFiles f = readRunControlFile(console, noAnswers, folder.file("names.dat"));
  EXPECT_EQ(f.inputFileName, std::string(255, 'x'));
}

TEST_F(RunControlFile, MissingFileAndShortHeaderEndTheRunWithStatus3) {
  std::istringstream noAnswers;
  try {
    readRunControlFile(console, noAnswers, folder.file("names.dat"));
    FAIL() << "no stop";
  } catch (const RunStopped& stop) {
    EXPECT_EQ(stop.status, 3);
    EXPECT_EQ(stop.message, "file not found, unit 2, file " + folder.file("names.dat"));
  }
  // The file ends inside the four passed records, which is an error and not a case for the
  // prompts.
  folder.write("names.dat", "a\nb\n");
  try {
    readRunControlFile(console, noAnswers, folder.file("names.dat"));
    FAIL() << "no stop";
  } catch (const RunStopped& stop) {
    EXPECT_EQ(stop.status, 3);
    EXPECT_EQ(stop.message, "end-of-file during read, unit 2, file " + folder.file("names.dat"));
  }
}

TEST_F(RunControlFile, FallbackWithoutConsoleInputEndsTheRun) {
  folder.write("names.dat", "a\nb\nc\n0\ninput.dat\n");
  std::istringstream noAnswers;
  EXPECT_THROW(readRunControlFile(console, noAnswers, folder.file("names.dat")), RunStopped);
}

TEST(ConflictingFileNames, OutputsMustNotOverwriteInputsOrEachOther) {
  TempFolder folder;
  folder.write("in.dat", "x");
  RunFiles f{folder.file("in.dat"), folder.file("in.out"), folder.file("in.plt"), ""};
  EXPECT_EQ(conflictingFileNames(f), "");
  f.reportFileName = folder.file("in.dat");
  EXPECT_NE(conflictingFileNames(f), "");
  // The same file reached by another spelling.
  f.reportFileName = (folder.path() / "." / "in.dat").string();
  EXPECT_NE(conflictingFileNames(f), "");
  // Neither output exists yet, so the clash must show from the names alone.
  f = RunFiles{folder.file("in.dat"), folder.file("same"), folder.file("same"), ""};
  EXPECT_NE(conflictingFileNames(f), "");
  f = RunFiles{folder.file("in.dat"), folder.file("r"), folder.file("aux"), folder.file("aux")};
  EXPECT_NE(conflictingFileNames(f), "");
}

}  // namespace
}  // namespace quarn
