#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settlement/settlement.hpp"
#include "settlement/settlement_fixture.hpp"

namespace quarn {
namespace {

using testing::linesOf;
using testing::makeEnglishPile;
using testing::setSoilRows;
using testing::setSteps;
using testing::writeVerificationCurvesOf;

void listDepths(AnalysisState& s, const std::vector<double>& depths) {
  s.input.tzDepthCount = static_cast<int>(depths.size());
  for (int i = 1; i <= s.input.tzDepthCount; ++i)
    s.input.tzDepth(i) = depths[static_cast<std::size_t>(i - 1)];
}

// One sand layer from 0 to 8 ft, 1 psi along the shaft (0.144 ksf), zPeak 0.1 in.
std::unique_ptr<AnalysisState> makeSandProfile() {
  auto s = makeEnglishPile();
  setSoilRows(*s, {{0.0, 1, 30, 0.1}, {8.0, 1, 30, 0.1}});
  setSteps(*s, 8.0, 4.0, 3, 0.144);
  return s;
}

const std::vector<std::string> kSandPoints = {
    "                                               0.0000E+00      0.0000E+00",
    "                                               0.3000E+00      0.1600E-01",
    "                                               0.5000E+00      0.3100E-01",
    "                                               0.7500E+00      0.5700E-01",
    "                                               0.9000E+00      0.8000E-01",
    "                                               0.1000E+01      0.1000E+00",
    "                                               0.1000E+01      0.2000E+00",
    "                                               0.1000E+01      0.3000E+00",
    "                                               0.1000E+01      0.5000E+00",
    "                                               0.1000E+01      0.2000E+01",
};

TEST(VerificationCurves, DepthBelowTheProfileIsNotedAndLeftOutOfThePlotFile) {
  auto s = makeSandProfile();
  listDepths(*s, {4.0, 20.0, 2.0});
  writeVerificationCurvesOf(*s);

  std::vector<std::string> report = {
      "",
      "",
      "                *************************************************",
      "                * COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *",
      "                * (t-z) CURVES FOR VERIFICATION                 *",
      "                *************************************************",
      "",
      "",
      "        T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT",
      "           NO.      POINTS        FT.              PSI             IN.",
      "",
      "            1         10      0.4000E+01",
  };
  report.insert(report.end(), kSandPoints.begin(), kSandPoints.end());
  report.push_back("            2         10      0.2000E+02");
  report.push_back("               CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE");
  report.push_back("            3         10      0.2000E+01");
  report.insert(report.end(), kSandPoints.begin(), kSandPoints.end());
  EXPECT_EQ(linesOf(s->run.report.buffer()), report);

  // The count holds the two depths within the profile; curve numbers keep their list places.
  std::vector<std::string> plot = {" 2", "            1         10      0.4000E+01"};
  plot.insert(plot.end(), kSandPoints.begin(), kSandPoints.end());
  plot.push_back("            3         10      0.2000E+01");
  plot.insert(plot.end(), kSandPoints.begin(), kSandPoints.end());
  EXPECT_EQ(linesOf(s->run.plot.buffer()), plot);
}

TEST(VerificationCurves, ValidityRunsFromTheSurfaceToTheLastSoilRow) {
  auto s = makeSandProfile();
  listDepths(*s, {-0.5, 0.0, 8.0, 8.01});
  writeVerificationCurvesOf(*s);
  EXPECT_EQ(linesOf(s->run.plot.buffer()).front(), " 2");
  const std::string& report = s->run.report.buffer();
  EXPECT_NE(report.find("            1         10     -0.5000E+00\n"
                        "               CURVE NOT PRINTED"),
            std::string::npos);
  EXPECT_NE(report.find("            4         10      0.8010E+01\n"
                        "               CURVE NOT PRINTED"),
            std::string::npos);
}

TEST(VerificationCurves, UsaceSandTakesTheUpperRowsFrictionAngle) {
  // Sand from 0 ft (30 degrees) to 8 ft (36 degrees), then a 0.05 ft layer at 40 degrees.
  auto s = makeSandProfile();
  s->input.loadTransferMethod = kUsace;
  setSoilRows(*s, {{0.0, 1, 30}, {8.0, 1, 36}, {8.0, 1, 40}, {8.05, 1, 40}});
  listDepths(*s, {4.0, 8.02});
  writeVerificationCurvesOf(*s);
  // 4 ft: the layer 0-8 ft, its upper row's 30 degrees (not 33 interpolated):
  // k = 6000 + 1333.3 x 2 = 8666.6; tf = 144 psf; t = 0.01 / (0.01 / 144 + 1 / 8666.6) / 144.
  EXPECT_EQ(s->settlement.node(1).frictionAngle, 30.0);
  EXPECT_NEAR(s->settlement.node(1).curve.load(2), 0.375721, 1.0E-6);
  // 8.02 ft lies in no layer of 0.11 ft or more: the profile's 40 degrees there, k = 18000,
  // t = 0.01 / (0.01 / 144 + 1 / 18000) = 80 psf = 0.5556 psi; the depth is held in inches.
  EXPECT_EQ(s->settlement.node(2).frictionAngle, 40.0);
  EXPECT_NEAR(s->settlement.node(2).curve.load(2), 80.0 / 144.0, 1.0E-12);
  EXPECT_DOUBLE_EQ(s->settlement.node(2).depth, 8.02 * 12.0);
}

TEST(VerificationCurves, SiltGetsTheSandCurve) {
  auto s = makeSandProfile();
  setSoilRows(*s, {{0.0, 3, 30, 0.1, 0.5}, {8.0, 3, 30, 0.1, 0.5}});
  listDepths(*s, {4.0});
  writeVerificationCurvesOf(*s);
  // No softening to the residual 0.5: point 7 stays at tMax = 1 psi.
  EXPECT_EQ(s->settlement.node(1).soilType, 3);
  EXPECT_DOUBLE_EQ(s->settlement.node(1).curve.load(7), 1.0);
}

TEST(VerificationCurves, ModifiersApplyAtTheListedDepth) {
  auto s = makeSandProfile();
  s->input.tzModifierSwitch = 1;
  s->input.tzModifiers.rowCount = 2;
  s->input.tzModifiers.depth(1) = 0.0;
  s->input.tzModifiers.loadMultiplier(1) = 1.0;
  s->input.tzModifiers.movementMultiplier(1) = 1.0;
  s->input.tzModifiers.depth(2) = 8.0;
  s->input.tzModifiers.loadMultiplier(2) = 3.0;
  s->input.tzModifiers.movementMultiplier(2) = 5.0;
  listDepths(*s, {2.0});
  writeVerificationCurvesOf(*s);
  // At 2 ft: 1 + (3 - 1) / 4 = 1.5 on loads, 1 + (5 - 1) / 4 = 2 on movements; point 6 is
  // (0.1 in, 1 psi) unscaled.
  EXPECT_DOUBLE_EQ(s->settlement.node(1).curve.load(6), 1.5);
  EXPECT_DOUBLE_EQ(s->settlement.node(1).curve.movement(6), 0.2);
}

TEST(VerificationCurves, SiDefaultPeakTakesTheDiameterInMetres) {
  // A 305 mm pile, no peak displacement given: zPeak = 0.01 x 0.305 m = 0.00305 m, point 6 of
  // the sand curve; the input keeps its millimetres.
  auto s = makeSandProfile();
  s->input.unitSystem = kSI;
  s->input.pile.outsideDiameter = 305.0;
  setSoilRows(*s, {{0.0, 1, 30}, {8.0, 1, 30}});
  listDepths(*s, {4.0});
  writeVerificationCurvesOf(*s);
  EXPECT_DOUBLE_EQ(s->settlement.node(1).curve.movement(6), 0.01 * 0.305);
  EXPECT_EQ(s->input.pile.outsideDiameter, 305.0);
}

}  // namespace
}  // namespace quarn
