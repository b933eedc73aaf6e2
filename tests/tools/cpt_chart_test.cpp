// The CPT chart: Ic after Robertson (2009) against hand calculations, the vertical stresses of a
// soil profile, qt from u2, and the chart's panels at the file's own resolution.
#include "tools/cpt_chart.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace quarn::tools {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(SoilBehaviourIndex, EqualsHandCalculations) {
  struct Case {
    const char* what;
    double qt, fs, totalStress, effectiveStress;  // kPa
    double ic, qtn, f, n;
  };
  const Case cases[] = {
      // qt 1000, fs 20, σv0 200, σ'v0 100: qt - σv0 = 800; F = 20 / 800 · 100 = 2.5 %.
      // n = 1: Qtn = 8 · (100 / 100)^1 = 8; log 8 = 0.90309, (3.47 - 0.90309)² = 6.58903;
      // log 2.5 = 0.39794, (0.39794 + 1.22)² = 2.61773; Ic = 9.20676^0.5 = 3.03427;
      // n = 0.381 · 3.03427 + 0.05 · 1 - 0.15 = 1.0561, above 1: n stays 1 (zone 3, clays).
      {"clay, n at its cap of 1", 1000, 20, 200, 100, 3.03427, 8.0, 2.5, 1.0},
      // qt 10000, fs 50, σv0 100, σ'v0 50: qt - σv0 = 9900; F = 50 / 9900 · 100 = 0.505051 %,
      // log F = -0.296665, (log F + 1.22)² = 0.852548.
      // n = 1:        Qtn = 99 · 2^1 = 198;            log 2.29667, Ic = 1.49307;
      //   next n = 0.381 · 1.49307 + 0.05 · 0.5 - 0.15 = 0.44386;
      // n = 0.44386:  Qtn = 99 · 2^0.44386 = 134.664;  Ic = 1.62793, next n = 0.49524;
      // n = 0.49524:  Qtn = 139.546;                   Ic = 1.61522, next n = 0.49040;
      // n = 0.49040:  Qtn = 139.078;                   Ic = 1.61641, next n = 0.49085;
      // n = 0.49085:  Qtn = 139.122;                   Ic = 1.61630, next n = 0.49081;
      // and on to n = 0.490814, Qtn = 139.1185, Ic = 1.616309 (zone 6, sands).
      {"sand, n found by iteration", 10000, 50, 100, 50, 1.616309, 139.1185, 0.505051, 0.490814},
  };
  for (const Case& c : cases) {
    const SoilBehaviour sbt = soilBehaviourIndex(c.qt, c.fs, c.totalStress, c.effectiveStress);
    EXPECT_NEAR(sbt.ic, c.ic, 2e-5) << c.what;
    EXPECT_NEAR(sbt.normalisedConeResistance, c.qtn, 1e-3 * c.qtn) << c.what;
    EXPECT_NEAR(sbt.normalisedFrictionRatio, c.f, 1e-6) << c.what;
    EXPECT_NEAR(sbt.stressExponent, c.n, 2e-6) << c.what;
  }
  // Not defined: qt not above σv0, no sleeve friction, no effective stress.
  for (const auto& [qt, fs, total, effective] : {std::array<double, 4>{100, 20, 100, 50},
                                                 {1000, 0, 100, 50},
                                                 {1000, kNaN, 100, 50},
                                                 {1000, 20, 0, 0}}) {
    EXPECT_TRUE(std::isnan(soilBehaviourIndex(qt, fs, total, effective).ic)) << qt << " " << fs;
  }
}

TEST(SoilBehaviourIndex, ZonesFollowEachOtherFromTheCoarsest) {
  // Robertson's boundaries: 1.31, 2.05, 2.60, 2.95, 3.60 between zones 7, 6, 5, 4, 3 and 2.
  const auto& zones = soilBehaviourZones();
  ASSERT_EQ(zones.size(), 6u);
  const double bounds[] = {1.31, 2.05, 2.60, 2.95, 3.60};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(zones[i].zone, 7 - static_cast<int>(i));
    EXPECT_EQ(zones[i].icHigh, bounds[i]);
    EXPECT_EQ(zones[i + 1].icLow, bounds[i]);
  }
}

TEST(SoilProfile, VerticalStressesFromAUniformWeightAndFromARunsSoilRows) {
  // 18 kN/m³, water at 2 m; at 5 m: σv0 = 18 · 5 = 90; σ'v0 = 18 · 2 + (18 - 9.81) · 3 = 60.57.
  const SoilProfile uniform = uniformSoilProfile(18, 2);
  EXPECT_NEAR(totalVerticalStress(uniform, 5), 90, 1e-9);
  EXPECT_NEAR(effectiveVerticalStress(uniform, 5), 60.57, 1e-9);
  EXPECT_NEAR(totalVerticalStress(uniform, 1), 18, 1e-9);

  // SI rows 0-10 m at 18 and 10-20 m at 8 kN/m³ (below 12: the water table at 10 m), the last
  // rising to 10 at 20 m. At 15 m: σ'v0 = 180 + (8 + 9) / 2 · 5 = 222.5;
  // σv0 = 222.5 + 9.81 · 5 = 271.55. At 25 m (below the rows, 10 kN/m³): 180 + 90 + 50 = 320.
  InputDeck deck;
  deck.unitSystem = 2;
  for (const auto& [depth, weight] :
       {std::pair{0.0, 18.0}, {10.0, 18.0}, {10.0, 8.0}, {20.0, 10.0}}) {
    SoilRowInput row;
    row.depth = depth;
    row.effectiveUnitWeight = weight;
    deck.soilRows.push_back(row);
  }
  SoilProfile profile;
  ASSERT_TRUE(soilProfileOfDeck(deck, profile));
  EXPECT_EQ(profile.waterDepth, 10);
  EXPECT_NEAR(effectiveVerticalStress(profile, 15), 222.5, 1e-9);
  EXPECT_NEAR(totalVerticalStress(profile, 15), 271.55, 1e-9);
  EXPECT_NEAR(effectiveVerticalStress(profile, 25), 320, 1e-9);

  // English: 115 pcf to 20 ft = 18.0650583 kN/m³ (115 · 4.4482216 N / 0.0283168 m³) to 6.096 m:
  // σ'v0 at 6.096 m = 110.12460 kPa; no row below 75 pcf, so no water.
  deck.unitSystem = 1;
  deck.soilRows.resize(2);
  deck.soilRows[0].effectiveUnitWeight = deck.soilRows[1].effectiveUnitWeight = 115;
  deck.soilRows[1].depth = 20;
  ASSERT_TRUE(soilProfileOfDeck(deck, profile));
  EXPECT_NEAR(effectiveVerticalStress(profile, 6.096), 110.12460, 1e-5);
  EXPECT_NEAR(totalVerticalStress(profile, 6.096), 110.12460, 1e-5);
  deck.soilRows.clear();
  EXPECT_FALSE(soilProfileOfDeck(deck, profile));
}

CptTest smallTest() {
  CptTest test;
  test.id = "T1";
  test.depth = {1, 2, 3};
  test.qc = {2000, 1000, 5000};
  test.fs = {20, kNaN, 25};
  test.u2 = {100, 100, kNaN};
  test.qt = {kNaN, kNaN, 5100};
  test.hasFs = test.hasU2 = test.hasQt = true;
  return test;
}

TEST(CptChart, QtFromTheFileElseFromU2WithTheAreaRatioElseQc) {
  const CptTest test = smallTest();
  // 1 m: no qt; qc 2000 + u2 100 · (1 - 0.8) = 2020. With the area ratio unknown: qc.
  EXPECT_DOUBLE_EQ(correctedConeResistanceAt(test, 0, 0.8), 2020);
  EXPECT_DOUBLE_EQ(correctedConeResistanceAt(test, 0, kNaN), 2000);
  EXPECT_DOUBLE_EQ(correctedConeResistanceAt(test, 2, 0.8), 5100);  // the file's qt
}

TEST(CptChart, PanelsAtTheFilesResolutionAndTheIcStripWithAProfile) {
  const CptTest test = smallTest();
  Chart chart = buildCptChart(test, "t.csv", "t", nullptr, kNaN);
  ASSERT_EQ(chart.panels.size(), 3u);  // qc, fs, Rf
  const ChartSeries& rf = chart.panels[2].series[0];
  ASSERT_EQ(rf.x.size(), 3u);                             // one value per reading
  EXPECT_DOUBLE_EQ(rf.x[0], 1.0);                         // 20 / 2000 · 100
  EXPECT_TRUE(std::isnan(rf.x[1]));                       // no fs: the line breaks
  EXPECT_DOUBLE_EQ(rf.x[2], 0.5);                         // 25 / 5000 · 100
  EXPECT_DOUBLE_EQ(chart.panels[0].series[0].x[2], 5.0);  // qc in MPa

  const SoilProfile profile = uniformSoilProfile(18, 0);
  chart = buildCptChart(test, "t.csv", "t", &profile, kNaN);
  ASSERT_EQ(chart.panels.size(), 4u);
  const ChartPanel& strip = chart.panels[3];
  EXPECT_EQ(strip.xBands.size(), 6u);
  EXPECT_EQ(strip.xBands.front().label, "7");
  // 3 m: qt 5100, fs 25; σv0 = 54, σ'v0 = (18 - 9.81) · 3 = 24.57: as the index itself gives.
  const SoilBehaviour expected = soilBehaviourIndex(5100, 25, 54, 24.57);
  EXPECT_NEAR(strip.series[0].x[2], expected.ic, 1e-12);

  CptTest noFs = test;
  noFs.hasFs = false;
  EXPECT_EQ(buildCptChart(noFs, "t.csv", "t", &profile, kNaN).panels.size(), 1u);
}

}  // namespace
}  // namespace quarn::tools
