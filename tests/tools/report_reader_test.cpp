/*
 * Checks what summariseReport draws from the text of a printed report: the method numbers of its
 * capacity tables in printed order, whether they are tension tables, and the run's title. Small
 * hand-written extracts cover the cases the shared sample report lacks. The last test covers the
 * lookup from method number to name and key.
 */
#include "tools/report_reader.hpp"

#include <gtest/gtest.h>

#include "support/sample_plot_file.hpp"

namespace quarn::tools {
namespace {

TEST(ReportReader, FindsTheTablesInReportOrderAndTheTitle) {
  const ReportSummary summary = summariseReport(quarn::testing::sampleReport());
  EXPECT_EQ(summary.tableMethods, (std::vector<int>{1, 4}));
  EXPECT_FALSE(summary.tension);
  EXPECT_EQ(summary.title, "Sample pile #1");
}

TEST(ReportReader, RecognisesEveryTitleBox) {
  // The middle lines of the nine title boxes, each behind its own margin.
  const std::string report =
      "                             * GENERAL METHOD *\n"
      "                            *  FED. HWY. METHOD  *\n"
      "                            * ARMY CORPS METHOD  *\n"
      "                            *  LAMBDA 2 METHOD   *\n"
      "                            *  API RP-2A (2010)  *\n"
      "          *  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *\n"
      "                    *  IMPERIAL COLLEGE (MTD) METHOD  *\n"
      "                    *    FUGRO 2004 (FUGRO) METHOD    *\n"
      "             *  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *\n";
  // The numbers identify methods, not positions: the general method is 5 even when its box comes
  // first.
  EXPECT_EQ(summariseReport(report).tableMethods, (std::vector<int>{5, 1, 2, 3, 4, 6, 7, 8, 9}));
}

TEST(ReportReader, TheEchoOfTheMethodsIsNoTable) {
  const std::string report =
      "          COMPUTATION METHOD(S) FOR PILE CAPACITY : \n"
      "          - API RP 2A (American Petroleum Institute)\n";
  // The list of chosen methods also names API, but without a box of asterisks; counting it would
  // add a table that has no rows.
  EXPECT_TRUE(summariseReport(report).tableMethods.empty());
}

TEST(ReportReader, TensionTablesShowTheSelfWeight) {
  EXPECT_TRUE(summariseReport(quarn::testing::sampleReport(true)).tension);
}

TEST(ReportReader, ABlankTitleLeavesTheTitleEmpty) {
  const std::string report =
      "          * INPUT INFORMATION *\n"
      "          *********************\n\n\n\n"
      "                                                                                \n\n"
      "          DESIGNER   : A. Engineer\n";
  // The blank title line must end the search, or the designer line below would become the title.
  EXPECT_EQ(summariseReport(report).title, "");
}

TEST(ReportReader, MethodNames) {
  EXPECT_EQ(methodName(4), "API RP-2A (2010)");
  EXPECT_EQ(methodName(5), "User-specified");
  EXPECT_EQ(methodKey(3), "revised_lambda");
  // An unknown number gives a readable fallback instead of an error.
  EXPECT_EQ(methodName(12), "method 12");
}

}  // namespace
}  // namespace quarn::tools
