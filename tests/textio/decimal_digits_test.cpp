// The integer-arithmetic digits must be exactly the digits std::to_chars gives with the same
// precision: hand-picked ties and near-ties, then a sweep over magnitudes and precisions.
#include "textio/decimal_digits.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace quarn {
namespace {

std::string fixedByToChars(double value, int decimals) {
  char buffer[1024];
  const auto r =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, r.ptr);
}

// "d.ddde+xx" rebuilt from scientificDigits, in std::to_chars' spelling.
std::string scientificByDigits(double value, int significant, bool& fast) {
  char digits[32];
  int exponent = 0;
  fast = scientificDigits(value, significant, digits, exponent);
  if (!fast) return {};
  std::string text(1, digits[0]);
  if (significant > 1) text += '.' + std::string(digits + 1, digits + significant);
  text += exponent < 0 ? "e-" : "e+";
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

std::string scientificByToChars(double value, int significant) {
  char buffer[1024];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                               significant - 1);
  return std::string(buffer, r.ptr);
}

std::string fixedByDigits(double value, int decimals, bool& fast) {
  char buffer[kFixedDigitsBuffer];
  char* end = fixedDigits(buffer, value, decimals);
  fast = end != nullptr;
  return fast ? std::string(buffer, end) : std::string();
}

TEST(FixedDigits, TiesGoToTheEvenDigitAndNearTiesToTheNearest) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0.125, 2, "0.12"},  // an exact binary tie: the even 2
      {0.375, 2, "0.38"},  // an exact tie: the even 8
      {2.5, 0, "2"},       // no decimals, no point
      {3.5, 0, "4"},
      {9.995, 2, "9.99"},       // 9.99499999... in binary: down
      {2.675, 2, "2.67"},       // 2.67499999...: down
      {999.999, 2, "1000.00"},  // the carry reaches a new digit
      {0.0, 3, "0.000"},
      {1.0e-7, 4, "0.0000"},
      {0.00005, 4, "0.0001"},  // 5.0000000000000002e-05: just above the tie
      {123456789.0, 2, "123456789.00"},
  };
  for (const Case& c : cases) {
    bool fast = false;
    EXPECT_EQ(fixedByDigits(c.value, c.decimals, fast), c.text) << c.value;
    EXPECT_TRUE(fast) << c.value;
    EXPECT_EQ(fixedByToChars(c.value, c.decimals), c.text) << c.value;
  }
}

TEST(ScientificDigits, RoundingUpToAPowerOfTenAddsOneToTheExponent) {
  struct Case {
    double value;
    int significant;
    const char* text;
  };
  const std::vector<Case> cases = {
      {9999999.0, 2, "1.0e+07"},  // 9.999999e6 to two digits: 10, renormalised
      {0.99996, 4, "1.000e+00"}, {0.125, 2, "1.2e-01"},  // an exact tie: the even 2
      {1000.0, 4, "1.000e+03"},                          // a power of ten itself
      {1.0e-300, 3, ""},                                 // outside the fast range: declined
  };
  for (const Case& c : cases) {
    bool fast = false;
    const std::string text = scientificByDigits(c.value, c.significant, fast);
    EXPECT_EQ(text, c.text) << c.value;
    if (fast) {
      EXPECT_EQ(scientificByToChars(c.value, c.significant), c.text) << c.value;
    }
  }
}

// Values of every magnitude a report prints and beyond, exact binary ties among them.
std::vector<double> sweepValues() {
  std::vector<double> values;
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  for (int power = -12; power <= 20; ++power) {
    for (int i = 0; i < 400; ++i) values.push_back(mantissa(random) * std::pow(10.0, power));
  }
  for (int k = 0; k < 4000; ++k) values.push_back(k / 64.0);            // exact ties
  for (int k = 0; k < 4000; ++k) values.push_back((2 * k + 1) * 5e-4);  // near ties
  for (int k = 1; k < 2000; ++k) {
    const double power = std::pow(10.0, k % 30 - 10);  // around powers of ten
    values.push_back(std::nextafter(power, 0.0));
    values.push_back(power);
    values.push_back(std::nextafter(power, 1e300));
  }
  values.push_back(std::numeric_limits<double>::denorm_min());
  values.push_back(std::numeric_limits<double>::max());
  return values;
}

TEST(FixedDigits, AgreeWithToCharsOverASweepAndCoverTheReportRange) {
  for (const double value : sweepValues()) {
    for (int decimals = 0; decimals <= 8; ++decimals) {
      bool fast = false;
      const std::string text = fixedByDigits(value, decimals, fast);
      if (fast) {
        ASSERT_EQ(text, fixedByToChars(value, decimals)) << value << " F." << decimals;
      } else {
        // Only values that do not fit 19 digits are left to std::to_chars.
        ASSERT_GE(value * std::pow(10.0, decimals), 1.0e18) << value << " F." << decimals;
      }
    }
  }
}

TEST(ScientificDigits, AgreeWithToCharsOverASweepAndCoverTheReportRange) {
  for (const double value : sweepValues()) {
    if (value == 0.0) continue;
    for (int significant = 1; significant <= 9; ++significant) {
      bool fast = false;
      const std::string text = scientificByDigits(value, significant, fast);
      if (fast) {
        ASSERT_EQ(text, scientificByToChars(value, significant)) << value << " E." << significant;
      } else {
        ASSERT_TRUE(value < 1.0e-20 || value > 1.0e20) << value << " E." << significant;
      }
    }
  }
}

}  // namespace
}  // namespace quarn
