/*
 * Checks how the text of a plot data file becomes a PlotData, and which line is named when that
 * text breaks off or does not fit. Most tests join sample parts in file order (capacity tables,
 * load-settlement, verification curves) and pass the text to parsePlotData. A table of broken
 * texts checks the line carried by PlotFileError, while single fields go straight to
 * parseFixedField. The last test goes through readPlotFile and a real folder. Expected numbers are
 * those of the shared sample, so a change there must be followed here.
 */
#include "tools/plot_file_reader.hpp"

#include <gtest/gtest.h>

#include "support/sample_plot_file.hpp"
#include "support/temp_folder.hpp"

namespace quarn::tools {
namespace {

using quarn::testing::capacityRow;
using quarn::testing::sampleCapacityPart;
using quarn::testing::sampleLoadSettlementPart;
using quarn::testing::samplePlotFile;
using quarn::testing::sampleVerificationPart;

TEST(PlotFileReader, SplitsAWholeRunIntoItsSections) {
  const PlotData data = parsePlotData(samplePlotFile());

  EXPECT_EQ(data.header.tableCount, 2);
  EXPECT_EQ(data.header.rowCount, 3);
  EXPECT_EQ(data.header.unitSystem, 1);
  EXPECT_EQ(data.header.loadTransferMethod, 4);

  // The sizes are asserted, not just expected: a failure ends the test before the indexing below
  // can run past a vector's end.
  ASSERT_EQ(data.tables.size(), 2u);
  ASSERT_EQ(data.tables[0].rows.size(), 3u);
  EXPECT_EQ(data.tables[0].rows[1].pileLength, 5.0);
  EXPECT_EQ(data.tables[0].rows[1].skinFriction, 12.5);
  EXPECT_EQ(data.tables[0].rows[1].endBearing, 20.0);
  EXPECT_EQ(data.tables[0].rows[1].ultimateCapacity, 32.5);
  EXPECT_EQ(data.tables[0].rows[1].unitSideFriction, 0.25);
  EXPECT_EQ(data.tables[1].rows[2].endBearing, -4.5);  // a negative self weight reads as such

  ASSERT_TRUE(data.hasLoadSettlement);
  ASSERT_EQ(data.tzCurves.size(), 2u);
  EXPECT_EQ(data.tzCurves[1].number, 2);
  EXPECT_EQ(data.tzCurves[1].depth, 10.0);
  ASSERT_EQ(data.tzCurves[1].points.size(), 10u);
  EXPECT_EQ(data.tzCurves[1].points[9].t, 18.0);
  EXPECT_EQ(data.tzCurves[1].points[9].z, 0.09);

  ASSERT_EQ(data.tipCurve.size(), 10u);
  EXPECT_EQ(data.tipCurve[4].load, 5.0);
  EXPECT_EQ(data.tipCurve[4].movement, 0.312);

  ASSERT_EQ(data.distributions.size(), 2u);
  ASSERT_EQ(data.distributions[1].points.size(), 3u);
  EXPECT_EQ(data.distributions[1].points[0].distanceFromTop, 8.33);
  EXPECT_EQ(data.distributions[1].points[2].load, 10.0);
  EXPECT_EQ(data.distributions[1].points[2].movement, 0.0012);

  ASSERT_EQ(data.loadSettlement.size(), 2u);
  EXPECT_EQ(data.loadSettlement[0].topLoad, 6.0);
  EXPECT_EQ(data.loadSettlement[0].tipMovement, 0.0001);

  ASSERT_EQ(data.verificationCurves.size(), 1u);
  EXPECT_EQ(data.verificationCurves[0].number, 2);  // its place in the list of depths
  EXPECT_EQ(data.verificationCurves[0].depth, 20.0);
}

TEST(PlotFileReader, AsterisksAreMissingValuesEvenWhenTheyTouchTheirNeighbours) {
  const PlotData data = parsePlotData(samplePlotFile());
  const CapacityPoint& overflowed = data.tables[0].rows[2];
  // The values are optionals, and an empty one never equals a number, so this also proves that the
  // field was read.
  EXPECT_EQ(overflowed.skinFriction, 40.0);
  EXPECT_FALSE(overflowed.endBearing.has_value());
  EXPECT_FALSE(overflowed.ultimateCapacity.has_value());
  EXPECT_EQ(overflowed.unitSideFriction, 0.5);

  // E17.4, 3E16.4 with the second field full of asterisks: no blank separates the fields.
  const LoadSettlementPoint& second = data.loadSettlement[1];
  // By width the fields end at columns 17, 33, 49 and 65. A split at blanks would glue 12.0 to the
  // asterisks and lose both.
  EXPECT_EQ(second.topLoad, 12.0);
  EXPECT_FALSE(second.topMovement.has_value());
  EXPECT_EQ(second.tipLoad, 0.125);
  EXPECT_EQ(second.tipMovement, 0.001);
}

TEST(PlotFileReader, VerificationCurvesAreOptional) {
  const PlotData data = parsePlotData(sampleCapacityPart() + sampleLoadSettlementPart());
  EXPECT_TRUE(data.hasLoadSettlement);
  EXPECT_EQ(data.loadSettlement.size(), 2u);
  EXPECT_TRUE(data.verificationCurves.empty());
}

TEST(PlotFileReader, AFileEndingAfterTheTablesHasNoLoadSettlement) {
  const PlotData data = parsePlotData(sampleCapacityPart());
  EXPECT_EQ(data.tables.size(), 2u);
  // Ending here is legal because no load-settlement section has begun. Once one has, it must be
  // complete, as the cut tip curve among the broken cases shows.
  EXPECT_FALSE(data.hasLoadSettlement);
  EXPECT_TRUE(data.tipCurve.empty());
}

TEST(PlotFileReader, NoTablesAtAll) {
  // No method selected: the header counts no table, the load-settlement sections follow.
  const PlotData data = parsePlotData(" 0 3 1 4\n" + sampleLoadSettlementPart());
  // The header still says 3 rows, but with 0 tables no row may be read, or the first
  // load-settlement lines would be taken for capacity rows.
  EXPECT_TRUE(data.tables.empty());
  EXPECT_EQ(data.distributions.size(), 2u);
}

TEST(PlotFileReader, ReadsCarriageReturnsBlankLinesAndDriftedColumns) {
  // A hand-edited file: CR LF line ends, a blank line, and a row whose columns moved.
  const std::string text = " 1 2 2 1\r\n\r\n" + capacityRow("0.00", "0.0", "1.0", "1.0", "0.000") +
                           "0.5 2 3.0 5 0.1\r\n";
  const PlotData data = parsePlotData(text);
  ASSERT_EQ(data.tables.size(), 1u);
  EXPECT_EQ(data.header.unitSystem, 2);
  // The five values of this row sit at the wrong columns, so fixed widths would cut them wrongly;
  // they are found by the blanks between them.
  EXPECT_EQ(data.tables[0].rows[1].pileLength, 0.5);
  EXPECT_EQ(data.tables[0].rows[1].unitSideFriction, 0.1);
}

TEST(PlotFileReader, FixedFields) {
  EXPECT_EQ(parseFixedField("   12.50"), 12.5);
  EXPECT_EQ(parseFixedField("-0.1250E+03"), -125.0);
  // 0.1 x 10^101 is 1.0e100. A sign after the digits starts the exponent even without a letter.
  EXPECT_EQ(parseFixedField(" 0.1000+101"), 1.0e100);  // a three-digit exponent loses its E
  EXPECT_EQ(parseFixedField("0.5000-100"), 0.5e-100);
  // D is Fortran's double precision exponent letter: 0.25 x 10 = 2.5.
  EXPECT_EQ(parseFixedField("0.25D+01"), 2.5);
  EXPECT_FALSE(parseFixedField("*********").has_value());
  // A blank field is an error, unlike asterisks, which stand for a value that was there but did
  // not fit.
  EXPECT_THROW(parseFixedField("     "), std::invalid_argument);
  // The whole field must be a number; a reader that stopped at the x would return 12.5.
  EXPECT_THROW(parseFixedField("12.5x"), std::invalid_argument);
}

struct BrokenCase {
  // Used in the failure message and, with other characters turned into underscores, as the test's
  // name, so it must stay unique after that change.
  const char* what;
  std::string text;
  int line;  // where reading fails
};

class BrokenPlotFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPlotFile, NamesTheLineWhereTheOrderBreaks) {
  // EXPECT_THROW would check only the type; catching the error gives access to its line.
  try {
    parsePlotData(GetParam().text);
    FAIL() << "no error for " << GetParam().what;
  } catch (const PlotFileError& e) {
    EXPECT_EQ(e.line(), GetParam().line) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPlotFile,
    ::testing::Values(
        BrokenCase{"empty", "", 1}, BrokenCase{"header of text", " two 3 1 4\n", 1},
        // The second row of three should be on line 3.
        BrokenCase{"table cut short",
                   " 1 3 1 4\n" + capacityRow("0.00", "0.0", "1.0", "1.0", "0.0"), 3},
        BrokenCase{"text in a row", " 1 1 1 4\n  abc\n", 2},
        // Lines 1 to 7 the capacity part, 8 no t-z curves, 9 to 11 three of ten tip points.
        BrokenCase{"tip curve cut short",
                   sampleCapacityPart() + " 0\n" + quarn::testing::tipPoint("0.0", "0.0") +
                       quarn::testing::tipPoint("0.1E+01", "0.1E+00") +
                       quarn::testing::tipPoint("0.2E+01", "0.2E+00"),
                   12},
        // The sample ends at line 61 (7 + 42 load-settlement lines + 12 verification lines).
        BrokenCase{"lines after the end", samplePlotFile() + " 7\n", 62}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here: "table cut short" becomes
      // table_cut_short.
      std::string name;
      for (char c : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(PlotFileReader, ReadsAFile) {
  quarn::testing::TempFolder folder;
  folder.write("run.plt", samplePlotFile());
  EXPECT_EQ(readPlotFile(folder.file("run.plt")).tables.size(), 2u);
  // A file that cannot be opened raises the same type as broken contents, so one catch covers
  // both.
  EXPECT_THROW(readPlotFile(folder.file("missing.plt")), PlotFileError);
}

}  // namespace
}  // namespace quarn::tools
