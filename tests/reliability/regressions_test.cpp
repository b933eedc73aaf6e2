// Faults found by the fuzz targets and the hostile-input tables, each pinned where it was fixed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "input/input.hpp"
#include "model/analysis_state.hpp"
#include "quarn/run.hpp"
#include "support/input_deck.hpp"
#include "support/temp_folder.hpp"

namespace quarn {
namespace {

using testing::TempFolder;

// An output interval near the largest integer overflowed the count of listed rows.
TEST(Regression, OutputIntervalOfTheLargestIntegerListsTheFirstAndTheLastStep) {
  auto s = std::make_unique<AnalysisState>();
  s->input.pile.pileLength = 80;
  s->input.lengthIncrement = 1;
  s->input.outputInterval = 2147483647;
  countSteps(s->input, s->grid);
  EXPECT_EQ(s->grid.stepCount, 81);
  // (80 + interval) / interval = 1 regular row, step 1; step 81 follows as the extra row.
  EXPECT_EQ(s->grid.outputRowCount, 2);
}

// ---- Files that are not what they seem -------------------------------------------------------

struct FileRun {
  int status;
  std::string errors;
};

FileRun runFiles(const RunFiles& files) {
  std::ostringstream out, err;
  std::istringstream in;
  const int status = runAnalysisFiles(files, {&out, &in, &err});
  return {status, err.str()};
}

// An input named by a device or a pipe was read without end (a hang, or all memory taken).
TEST(Regression, InputThatIsNoRegularFileIsRefusedAtOnce) {
  TempFolder folder;
  const std::string fifo = folder.file("pipe.dat");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder.path() / "folder.dat");
  for (const std::string& input : {fifo, folder.file("folder.dat"), std::string("/dev/zero")}) {
    if (!std::filesystem::exists(input)) continue;
    SCOPED_TRACE(input);
    RunFiles files{input, folder.file("pile.out"), folder.file("pile.plt"), ""};
    const FileRun run = runFiles(files);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.errors, "open failure, unit 7, file " + input + "\n");
  }
  RunFiles files{folder.file("pile.dat"), folder.file("pile.out"), folder.file("pile.plt"),
                 "/dev/zero"};
  folder.write("pile.dat", testing::renderInputDeck({}));
  EXPECT_EQ(runFiles(files).errors, "open failure, unit 4, file /dev/zero\n");
}

// A report or plot data file the system did not take in full ended the run with status 0.
TEST(Regression, OutputFileTheSystemRefusesEndsWithStatusThree) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempFolder folder;
  folder.write("pile.dat", testing::renderInputDeck({}));
  {
    RunFiles files{folder.file("pile.dat"), folder.file("pile.out"), "/dev/full", ""};
    const FileRun run = runFiles(files);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.errors, "write failure, unit 6, file /dev/full\n");
  }
  {
    RunFiles files{folder.file("pile.dat"), "/dev/full", folder.file("pile.plt"), ""};
    const FileRun run = runFiles(files);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.errors, "write failure, unit 8, file /dev/full\n");
  }
}

}  // namespace
}  // namespace quarn
