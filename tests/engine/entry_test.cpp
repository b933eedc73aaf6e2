#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "quarn/quarn.h"
#include "quarn/run.hpp"
#include "support/temp_folder.hpp"

namespace quarn {
namespace {

using testing::TempFolder;
using testing::WorkingDirectory;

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
  folder.write("names.dat", "a\nb\nc\n0\nmissing.dat\nreport.out\nplot.plt\n \n");
  WorkingDirectory cwd(folder.path());
  EXPECT_EQ(IQUARN(QUARN_GUARD_A, QUARN_GUARD_B), 3);
  const std::string report = folder.read("report.out");
  const std::string diagnostic = "file not found, unit 7, file missing.dat\n";
  ASSERT_GE(report.size(), diagnostic.size());
  EXPECT_EQ(report.substr(report.size() - diagnostic.size()), diagnostic);
}

TEST(RunAnalysisFiles, OutputThatWouldOverwriteTheInputIsRefusedBeforeAnyFileIsTouched) {
  TempFolder folder;
  folder.write("pile.dat", "precious input\n");
  std::ostringstream out, err;
  const RunFiles files{folder.file("pile.dat"), folder.file("pile.dat"), folder.file("pile.plt"), ""};
  EXPECT_EQ(runAnalysisFiles(files, ConsoleSink{&out, nullptr, &err}), 3);
  EXPECT_EQ(folder.read("pile.dat"), "precious input\n");
  EXPECT_FALSE(folder.exists("pile.plt"));
  EXPECT_NE(err.str().find("report file is the input data file"), std::string::npos);
}

TEST(RunAnalysisFiles, UnopenableReportEndsWithStatus3) {
  TempFolder folder;
  folder.write("pile.dat", "x\n");
  std::ostringstream out, err;
  const RunFiles files{folder.file("pile.dat"), folder.file("no/such/dir/r.out"),
                       folder.file("p.plt"), ""};
  EXPECT_EQ(runAnalysisFiles(files, ConsoleSink{&out, nullptr, &err}), 3);
  EXPECT_NE(err.str().find("open failure, unit 8, file"), std::string::npos);
}

TEST(StatusText, NamesEveryStatus) {
  for (int status : {0, 1, 2, 3}) EXPECT_STRNE(quarn_status_text(status), "unknown status");
  EXPECT_STREQ(quarn_status_text(42), "unknown status");
}

}  // namespace
}  // namespace quarn
