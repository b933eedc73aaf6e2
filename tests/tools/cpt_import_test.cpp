// The CPT readers on texts that real files contain: line ends of every kind, a byte order mark,
// separators other than the comma, quotes, void values, and the columns each format names.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/cpt_import.hpp"

namespace quarn::tools {
namespace {

struct ReadCase {
  const char* what;
  CptFormat format;
  std::string text;
  std::vector<double> depth, qc, fs;  // m, kPa; NaN: void
};

class CptReadCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CptReadCases, ReadsDepthQcAndFs) {
  const ReadCase& c = GetParam();
  CptFile file;
  std::string message;
  ASSERT_EQ(parseCptText(c.text, c.format, "t", file, message), 0) << c.what << ": " << message;
  ASSERT_EQ(file.tests.size(), 1u) << c.what;
  const CptTest& test = file.tests[0];
  ASSERT_EQ(test.depth.size(), c.depth.size()) << c.what;
  for (std::size_t i = 0; i < c.depth.size(); ++i) {
    EXPECT_DOUBLE_EQ(test.depth[i], c.depth[i]) << c.what << " reading " << i;
    if (std::isnan(c.qc[i])) {
      EXPECT_TRUE(std::isnan(test.qc[i])) << c.what << " reading " << i;
    } else {
      EXPECT_DOUBLE_EQ(test.qc[i], c.qc[i]) << c.what << " reading " << i;
    }
    if (std::isnan(c.fs[i])) {
      EXPECT_TRUE(std::isnan(test.fs[i])) << c.what << " reading " << i;
    } else {
      EXPECT_DOUBLE_EQ(test.fs[i], c.fs[i]) << c.what << " reading " << i;
    }
  }
}

const double kNaN = std::nan("");

INSTANTIATE_TEST_SUITE_P(
    Formats, CptReadCases,
    ::testing::Values(
        // 1.5 MPa = 1500 kPa; 12 kPa as written; no fs column gives NaN throughout.
        ReadCase{"CSV, CR alone ending lines, a byte order mark, no fs column",
                 CptFormat::csv,
                 "\xEF\xBB\xBF"
                 "Depth (m),qc (MPa)\r0.1,1.5\r0.2,1.6\r",
                 {0.1, 0.2},
                 {1500, 1600},
                 {kNaN, kNaN}},
        ReadCase{"CSV, semicolons, a quoted field holding the separator, cm and kPa",
                 CptFormat::csv,
                 "z [cm];\"remark; free\";QC [kPa];FS [kPa]\n50;\"a;b\";700;12\n",
                 {0.5},
                 {700},
                 {12}},
        ReadCase{"CSV, tabs, a header line after comment lines",
                 CptFormat::csv,
                 "# exported\n\nCone Resistance (MPa)\tDepth (m)\n2\t1\n",
                 {1},
                 {2000},
                 {kNaN}},
        // GEF with blanks between the columns and no record separator; qc void 9999; fs column 3
        // given in MPa: 0.015 MPa = 15 kPa.
        ReadCase{"GEF, blanks between columns, a void qc",
                 CptFormat::gef,
                 "#GEFID= 1, 1, 0\n#COLUMNINFO= 1, m, penetration length, 1\n"
                 "#COLUMNINFO= 2, MPa, cone resistance, 2\n#COLUMNINFO= 3, MPa, local friction, 3\n"
                 "#COLUMNVOID= 2, 9999\n#EOH=\n 1.00  2.0  0.015\n 1.02  9999  0.016\n",
                 {1.00, 1.02},
                 {2000, kNaN},
                 {15, 16}},
        // AGS4: a doubled quote inside a remark, ft and tsf in the UNIT row: 10 ft = 3.048 m,
        // 1 tsf = 2000 psf x 0.0478802589804 kPa/psf = 95.7605179607 kPa.
        ReadCase{"AGS4, a doubled quote in a remark, feet and tsf",
                 CptFormat::ags4,
                 "\"GROUP\",\"SCPT\"\n"
                 "\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPT_DPTH\",\"SCPT_REM\",\"SCPT_RES\"\n"
                 "\"UNIT\",\"\",\"\",\"ft\",\"\",\"tsf\"\n"
                 "\"DATA\",\"BH1\",\"1\",\"10\",\"said \"\"ok\"\", fine\",\"1\"\n",
                 {3.048},
                 {2000 * 4.4482216152605 / 0.09290304 / 1000},
                 {kNaN}}));

TEST(CptRunPoints, AveragesOnlyAboveTheLimitAndLeavesOutReadingsWithoutQc) {
  CptTest test;
  test.depth = {0, 1, 2, 3, 4};
  test.qc = {10, kNaN, 30, 40, 50};
  test.fs = test.u2 = test.qt = std::vector<double>(5, kNaN);
  std::string note;
  // 4 readings with qc at the limit of 4: one point each, no note.
  std::vector<CptPointInput> points = cptRunData(test, false, 4, note).points;
  EXPECT_EQ(points, (std::vector<CptPointInput>{{0, 10}, {2, 30}, {3, 40}, {4, 50}}));
  EXPECT_TRUE(note.empty());
  // Limit 2: windows [0, 2) and [2, 4] -> (0, 10) and the mean of 2, 3, 4 m: (3, 40).
  points = cptRunData(test, false, 2, note).points;
  EXPECT_EQ(points, (std::vector<CptPointInput>{{0, 10}, {3, 40}}));
  EXPECT_NE(note.find("4 readings are more than the 2 points a run takes"), std::string::npos);
}

TEST(CptRunData, SideReadingsFollowThePointsAndAverageOverTheReadingsThatHaveThem) {
  CptTest test;
  test.depth = {0, 1, 2, 3, 4};
  test.qc = {10, kNaN, 30, 40, 50};
  test.fs = {1, 2, kNaN, 4, 5};
  test.u2 = std::vector<double>(5, kNaN);
  test.qt = test.u2;
  test.hasFs = test.hasU2 = true;  // u2 given as a column, void throughout; no qt column
  std::string note;
  CptRunData data = cptRunData(test, false, 4, note);
  // One point per reading with qc (1 m has none): fs 1, void, 4, 5; u2 void; qt not given.
  ASSERT_EQ(data.points.size(), 4u);
  ASSERT_EQ(data.sleeveFriction.size(), 4u);
  EXPECT_EQ(data.sleeveFriction[0], 1);
  EXPECT_TRUE(std::isnan(data.sleeveFriction[1]));
  EXPECT_EQ(data.sleeveFriction[2], 4);
  EXPECT_EQ(data.sleeveFriction[3], 5);
  EXPECT_EQ(data.porePressure.size(), 4u);
  EXPECT_TRUE(std::isnan(data.porePressure[0]));
  EXPECT_TRUE(data.correctedConeResistance.empty());
  // Limit 2: window [0, 2) holds 0 m (fs 1); [2, 4] holds 2, 3, 4 m, fs void, 4, 5 -> 4.5.
  data = cptRunData(test, false, 2, note);
  ASSERT_EQ(data.sleeveFriction.size(), 2u);
  EXPECT_EQ(data.sleeveFriction[0], 1);
  EXPECT_EQ(data.sleeveFriction[1], 4.5);
  // English: 4.5 kPa / 0.0478802589804 kPa per psf = 93.9844540 psf.
  data = cptRunData(test, true, 2, note);
  EXPECT_NEAR(data.sleeveFriction[1], 93.9844540, 1e-6);
}

TEST(CptSelect, ATestByIdAndTheOnlyTestWithoutOne) {
  CptFile file;
  file.tests.resize(2);
  file.tests[0].id = "A/1";
  file.tests[1].id = "A/2";
  std::string message;
  EXPECT_EQ(selectCptTest(file, "A/2", "f.ags", message), &file.tests[1]);
  EXPECT_EQ(selectCptTest(file, "", "f.ags", message), nullptr);
  EXPECT_EQ(message, "f.ags: holds several tests; choose one with --test (tests: A/1, A/2)");
  file.tests.pop_back();
  EXPECT_EQ(selectCptTest(file, "", "f.ags", message), &file.tests[0]);
}

}  // namespace
}  // namespace quarn::tools
