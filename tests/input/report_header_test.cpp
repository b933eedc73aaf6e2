// The report header: the banner, the file names split into folder and name, and the date and
// time of the run (fixed by SOURCE_DATE_EPOCH, in UTC, when it is set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "input/input.hpp"
#include "model/analysis_state.hpp"
#include "support/input_deck.hpp"

namespace quarn {
namespace {

using testing::splitLines;

// Each test gets a fresh fixture, so a file name changed in one test can't reach the next. Tests
// alter the names or the environment first and then call header(), which renders from whatever is
// set at that moment.
class ReportHeader : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<AnalysisState>();
    // The report goes to memory, so no file is created at the Windows-style paths below.
    s->run.report.openBuffer();
    s->run.files.inputFileName = "C:\\runs\\site 4\\pile.dat";
    s->run.files.reportFileName = "C:\\runs\\site 4\\pile report.out";
    s->run.files.plotFileName = "pile.plt";
  }
  // The environment belongs to the whole process: without this, a fixed epoch would carry over
  // into later tests.
  void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
  std::vector<std::string> header() {
    writeReportHeader(s->run.files, s->run.report);
    return splitLines(s->run.report.buffer());
  }
  std::unique_ptr<AnalysisState> s;
};

TEST_F(ReportHeader, BannerFileNamesAndDate) {
  // The last argument, 1, replaces a value already set in the environment the tests are started
  // from.
  setenv("SOURCE_DATE_EPOCH", "1772701623", 1);  // 2026-03-05 09:07:03 UTC
  const std::vector<std::string> expected = {
      "     " + std::string(73, '='),
      "",
      "                       A Program for Analyzing the Axial Capacity ",
      "                       and Short-term Settlement of Driven Piles ",
      "                                 under Axial Loading. ",
      "",
      "     " + std::string(73, '='),
      "",
      "",
      // Drive and folder, then name and extension; the plot file's folder is not shown.
      "     Path to file locations      : C:\\runs\\site 4\\",
      "     Name of input data file     : pile.dat",
      "     Name of output file         : pile report.out",
      "     Name of plot output file    : pile.plt",
      " ",
      "     " + std::string(73, '-'),
      "                          Time and Date of Analysis",
      "     " + std::string(73, '-'),
      "",
      "               Date:  March 05, 2026     Time:  09:07:03",
  };
  // Comparing whole vectors also pins the line count, 19, and so the indexes the other tests use:
  // 9 path, 10 input, 11 output, 18 date.
  EXPECT_EQ(header(), expected);
}

TEST_F(ReportHeader, NameWithoutFolderLeavesThePathEmpty) {
  s->run.files.inputFileName = "pile.dat";
  const auto lines = header();
  // Index 10 is read below, so at least 11 lines must exist; ASSERT ends the test before a read
  // past the end.
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(lines[9], "     Path to file locations      : ");
  EXPECT_EQ(lines[10], "     Name of input data file     : pile.dat");
}

TEST_F(ReportHeader, EachNamePartIsShownWithoutItsTrailingBlanks) {
  // The base name "pile " ends in a blank before the point: the part is shown as "pile".
  s->run.files.inputFileName = "jobs/pile .dat";
  s->run.files.reportFileName = "pile .out";
  const auto lines = header();
  ASSERT_GE(lines.size(), 12u);
  // The report name has no folder here, so "jobs/" can only come from the input name; it also
  // shows that a forward slash ends the folder part.
  EXPECT_EQ(lines[9], "     Path to file locations      : jobs/");
  EXPECT_EQ(lines[10], "     Name of input data file     : pile.dat");
  EXPECT_EQ(lines[11], "     Name of output file         : pile.out");
}

TEST_F(ReportHeader, DateLineForEachMonthAndTimeOfDay) {
  struct Case {
    const char* epoch;
    const char* line;
  };
  // The start of the epoch, a leap day in a century year, the last second of a year, and a
  // two-digit month with mixed time digits.
  const Case cases[] = {
      {"0", "               Date:  January 01, 1970     Time:  00:00:00"},
      {"951782400", "               Date:  February 29, 2000     Time:  00:00:00"},
      {"1735689599", "               Date:  December 31, 2024     Time:  23:59:59"},
      {"1789208045", "               Date:  September 12, 2026     Time:  10:14:05"},
  };
  for (const Case& c : cases) {
    setenv("SOURCE_DATE_EPOCH", c.epoch, 1);
    // Reopened for each case so that the buffer holds one header and index 18 is this case's date.
    s->run.report.openBuffer();
    const auto lines = header();
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[18], c.line) << c.epoch;
  }
}

TEST_F(ReportHeader, WithoutAFixedEpochTheLocalTimeIsShown) {
  // A null pointer stands for the variable being unset. The cast gives the list one element type,
  // which a bare nullptr beside string literals would not. "12x" shows that leading digits alone
  // are not enough.
  for (const char* epoch : {static_cast<const char*>(nullptr), "", "not a number", "12x"}) {
    if (epoch) {
      setenv("SOURCE_DATE_EPOCH", epoch, 1);
    } else {
      unsetenv("SOURCE_DATE_EPOCH");
    }
    s->run.report.openBuffer();
    const auto lines = header();
    ASSERT_EQ(lines.size(), 19u);
    // The current time can't be predicted, so only the line's shape is checked; seconds may reach
    // 60 for a leap second.
    static const std::regex kDateLine(
        "               Date:  (January|February|March|April|May|June|July|August|September|"
        "October|November|December) [0-3][0-9], [0-9]{4}     Time:  "
        "[0-2][0-9]:[0-5][0-9]:[0-6][0-9]");
    EXPECT_TRUE(std::regex_match(lines[18], kDateLine)) << lines[18];
  }
}

}  // namespace
}  // namespace quarn
