// ICP-05 shaft friction in sand: the radial stress with its distance to the tip, the dilation
// term, the tension factors; clay goes to the cone-method clay rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "capacity/capacity.hpp"
#include "support/segment_grid.hpp"

namespace quarn {
namespace {

using test::makeSegmentGrid;
using test::setPileLength;

// SI, D = 1000 mm (R = 500 mm), 1 m segments, L = 10 m. Sand segment k with phi = 35
// (tan(30 / 57.2958) = 0.5773500), qc = 10000 kPa, sigma'v 80 at its top and 90 at its bottom.
//   eta = 10000 / sqrt(100 x 90) = 105.409255
//   G = 10000 / (0.0203 + 0.00125 x 105.409255 - 1.216E-6 x 105.409255^2)
//     = 10000 / 0.13855046 = 72175.871
//   dilation 2 x 72175.871 x 0.02 / 500 = 5.7740697, the same at both ends
//   with r = 8: sigma'rc = 0.029 x 10000 x (0.8)^0.13 x 8^-0.38
//     = 290 x 0.9714081 x 0.4537596 = 127.827855 at the top; with (0.9)^0.13 = 0.9863965,
//     129.800190 at the bottom.
std::unique_ptr<AnalysisState> sandState(int k, double insideDiameter) {
  return test::coneSandCase(k, insideDiameter, 10000, 35);
}

// The sand case above, varied one way at a time. An expected value of NaN expects a value that is
// not a number; no bottom value leaves the bottom end unchecked.
struct IcpSandCase {
  const char* name;
  int segment;
  double insideDiameter;  // mm
  bool tension;
  double phi;     // degrees
  double qc;      // kPa
  double stress;  // kPa at both ends; < 0 keeps 80 and 90
  double top;     // expected unit friction at the segment's ends, kPa
  std::optional<double> bottom;
};

void PrintTo(const IcpSandCase& c, std::ostream* os) { *os << c.name; }

class IcpSand : public ::testing::TestWithParam<IcpSandCase> {};

TEST_P(IcpSand, UnitFriction) {
  const IcpSandCase c = GetParam();
  auto s = sandState(c.segment, c.insideDiameter);
  if (c.tension) s->input.loadingType = 1;
  s->grid.segmentProperty(c.segment, 4) = c.phi;
  s->grid.segmentProperty(c.segment, 12) = c.qc;
  if (c.stress >= 0) {
    s->stresses.verticalStress(1, c.segment) = c.stress;
    s->stresses.verticalStress(2, c.segment) = c.stress;
  }
  computeIcp05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kIcp05), s->run.report);
  const MethodSteps& icp = s->methodSteps(kIcp05);
  const double top = icp.unitFrictionAtEnds(1, c.segment);
  if (std::isnan(c.top)) {
    EXPECT_TRUE(std::isnan(top));
    return;
  }
  EXPECT_NEAR(top, c.top, 1.0E-5);
  if (c.bottom) {
    EXPECT_NEAR(icp.unitFrictionAtEnds(2, c.segment), *c.bottom, 1.0E-5);
  }
  EXPECT_DOUBLE_EQ(icp.plugFriction(1, c.segment), top);  // the driver's plug friction
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, IcpSand,
    ::testing::Values(
        // Top at 8 m: h = 2000 mm, h / R* = 2000 / 500 = 4, raised to 8.
        // 0.5773500 x (127.827855 + 5.7740697) = 77.135074; bottom 0.5773500 x 135.574260 =
        // 78.273802.
        IcpSandCase{"within_eight_radii_of_the_tip_r_is_8", 9, 0, false, 35, 10000, -1, 77.135074,
                    78.273802},
        // Top at 14 m, 4 m below the tip: h = 1.0E-5 mm, r raised to 8 too.
        IcpSandCase{"below_the_tip_r_is_8_too", 15, 0, false, 35, 10000, -1, 77.135074, {}},
        // Top at 0: h = 10000 mm, r = 20: sigma'rc = 290 x 0.9714081 x 20^-0.38 = 90.241914;
        // 0.5773500 x (90.241914 + 5.7740697) = 55.434830.
        IcpSandCase{
            "further_up_the_radial_stress_decays", 1, 0, false, 35, 10000, -1, 55.434830, {}},
        // Tension, closed-ended: 0.5773500 x (0.8 x 127.827855 + 5.7740697) = 62.374791.
        IcpSandCase{"tension_takes_0_8_of_the_radial_stress", 9, 0, true, 35, 10000, -1, 62.374791,
                    63.285773},
        // Di = 960 mm: R* = sqrt((1000^2 - 960^2) / 4) = 140 mm; segment 10: h = 1000 mm,
        // h / R* = 7.14, raised to 8. The dilation still uses R = 500 mm.
        // 0.9 x 62.374791 = 56.137312; 0.9 x 63.285773 = 56.957196.
        IcpSandCase{"open_ended_tension_takes_a_further_0_9", 10, 960, true, 35, 10000, -1,
                    56.137312, 56.957196},
        // qc 0 and no stress: eta = 0 / 0 is not a number and is not held at 514.
        IcpSandCase{"stiffness_without_cone_resistance_or_stress_stays_undefined",
                    9,
                    0,
                    false,
                    35,
                    0,
                    0,
                    kNaN,
                    {}},
        // phi 0: tan(-5 deg) = -0.0874886 gave -0.0874886 x (127.827855 + 5.7740697) =
        // -11.688650 kPa at the top of segment 9. The interface angle is now max(0, phi - 5) = 0.
        IcpSandCase{"sand_without_an_angle_has_no_friction_rather_than_a_negative_one", 9, 0, false,
                    0, 10000, -1, 0.0, 0.0}),
    [](const ::testing::TestParamInfo<IcpSandCase>& info) { return std::string(info.param.name); });

TEST(ComputeIcp05, EnglishUnits) {
  // D = 24 in (R = R* = 12 in), L = 10 ft, segment 1: h = 120 in, r = 10. qc = 200000 psf = 200
  // ksf, sigma'v = 1 ksf at both ends, phi = 35.
  auto s = test::englishSandSegmentOverClay();
  computeIcp05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kIcp05), s->run.report);
  // eta = 200 / sqrt(2.0885546) = 138.390755; G = 200 / (0.0203 + 0.1729884 - 0.0232889) =
  // 1176.47328; dilation 2 x 1176.47328 x 0.0007874 / 12 = 0.1543925
  // sigma'rc = 0.029 x 200 x (1 / 2.0885546)^0.13 x 10^-0.38 = 2.1970910
  // f = 0.5773500 x (2.1970910 + 0.1543925) = 1.3576290
  EXPECT_NEAR(s->methodSteps(kIcp05).unitFrictionAtEnds(1, 1), 1.3576290, 1.0E-6);
}

// A shallow dense sand: segment 9 (r = 8, 8^-0.38 = 0.4537596) under a stress of 1 kPa at both
// ends, so eta = qc / sqrt(100 x 1) = qc / 10. The stiffness quadratic peaks at eta = 514, where
// 0.0203 + 0.6425 - 1.216E-6 x 514^2 = 0.34153766 (G = 2.928 qc), and reaches zero at 1043.95.
// Past the peak eta is held at 514; sigma'rc = 0.029 qc (0.01)^0.13 x 0.4537596 = 0.0072314236 qc.
struct ShallowSandCase {
  double qc;           // kPa; eta = qc / 10
  double oldFriction;  // kPa, with eta as it stands (the fault), for the record
  double friction;     // kPa, eta held at 514
};

void PrintTo(const ShallowSandCase& c, std::ostream* os) { *os << "qc " << c.qc << " kPa"; }

class IcpStiffnessPastThePeak : public ::testing::TestWithParam<ShallowSandCase> {};

TEST_P(IcpStiffnessPastThePeak, EtaHeldAt514) {
  const ShallowSandCase c = GetParam();
  auto s = sandState(9, 0);
  s->grid.segmentProperty(9, 12) = c.qc;
  s->stresses.verticalStress(1, 9) = 1;
  s->stresses.verticalStress(2, 9) = 1;
  computeIcp05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kIcp05), s->run.report);
  EXPECT_NEAR(s->methodSteps(kIcp05).unitFrictionAtEnds(1, 9), c.friction, 1.0E-5)
      << "was " << c.oldFriction;
  EXPECT_NEAR(s->methodSteps(kIcp05).unitFrictionAtEnds(2, 9), c.friction, 1.0E-5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IcpStiffnessPastThePeak,
    ::testing::Values(
        // eta 1000: the quadratic gave 0.0203 + 1.25 - 1.216 = 0.0543, G = 184162.06, dilation
        //   2 x 184162.06 x 0.02 / 500 = 14.732965, f = 0.5773500 x (72.314236 + 14.732965)
        //   = 50.256703. Held: G = 10000 / 0.34153766 = 29279.348, dilation 2.3423478,
        //   f = 0.5773500 x (72.314236 + 2.3423478) = 43.102980.
        ShallowSandCase{10000, 50.256703, 43.102980},
        // eta 1100, past the root: 0.0203 + 1.375 - 1.47136 = -0.07606, G = -144622.67, dilation
        //   -11.569813, f = 0.5773500 x (79.545660 - 11.569813) = 39.245856, less than at 1000.
        //   Held: G = 11000 / 0.34153766 = 32207.282, dilation 2.5765826,
        //   f = 0.5773500 x (79.545660 + 2.5765826) = 47.413278.
        ShallowSandCase{11000, 39.245856, 47.413278}));

TEST(ComputeIcp05, ClayUsesTheConeMethodRuleInItsOwnSlot) {
  auto s = sandState(9, 0);
  s->run.report.openBuffer();
  const int k = 5;
  s->grid.segmentProperty(k, 8) = 60;
  s->grid.segmentProperty(k, 9) = 60;
  s->grid.segmentProperty(k, 10) = 1;
  s->grid.segmentProperty(k, 11) = -5;
  s->stresses.verticalStress(2, k) = 50;
  computeIcp05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kIcp05), s->run.report);
  EXPECT_GT(s->methodSteps(kIcp05).plugFriction(2, k), 0.0);
  EXPECT_DOUBLE_EQ(s->methodSteps(kIcp05).plugFriction(2, k),
                   s->methodSteps(kIcp05).unitFrictionAtEnds(2, k));
  EXPECT_EQ(s->run.report.buffer(), " ERROR - NO DATA FOUND FOR PLASTIC INDEX.\n");
}

}  // namespace
}  // namespace quarn
