// Decimal digits of a double, correctly rounded from its exact binary value with exact ties to
// even: the digits std::to_chars writes with a precision. Most values a report prints are settled
// inline by one product with a power of ten in double arithmetic, whose error bound shows that
// the rounding cannot differ from that of the exact value; the rest (ties, near-ties, magnitudes
// outside the tables) take integer arithmetic on the value's 53-bit significand. Outside the
// range that 128-bit integers cover the functions decline, and the caller uses std::to_chars.

#ifndef QUARN_TEXTIO_DECIMAL_DIGITS_HPP
#define QUARN_TEXTIO_DECIMAL_DIGITS_HPP

#include <bit>
#include <cmath>
#include <cstdint>

namespace quarn {

namespace decimal_detail {

// 10^0 .. 10^22, all exact as doubles.
inline constexpr double kExactTens[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// 10^-22 .. 10^22; the negative powers are the doubles nearest to them.
inline constexpr double kTens[45] = {1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14,
                                     1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,
                                     1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,
                                     1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,
                                     1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22};
inline constexpr std::uint64_t kPowersOfTen[20] = {1ULL,
                                                   10ULL,
                                                   100ULL,
                                                   1000ULL,
                                                   10000ULL,
                                                   100000ULL,
                                                   1000000ULL,
                                                   10000000ULL,
                                                   100000000ULL,
                                                   1000000000ULL,
                                                   10000000000ULL,
                                                   100000000000ULL,
                                                   1000000000000ULL,
                                                   10000000000000ULL,
                                                   100000000000000ULL,
                                                   1000000000000000ULL,
                                                   10000000000000000ULL,
                                                   100000000000000000ULL,
                                                   1000000000000000000ULL,
                                                   10000000000000000000ULL};

// y, a product of a value and a power of ten computed in double arithmetic with at most two
// roundings, lies within 2^-52 of itself from the exact product. Rounded to the nearest integer,
// both agree unless y lies that close to a half-integer; y below 4 x 10^15 keeps its fraction
// exact. `rounded` is set when they surely agree.
inline bool roundsClearly(double y, std::uint64_t& rounded) {
  if (!(y >= 0.0 && y < 4.0e15)) return false;
  // Below 2^63 the signed conversions are exact and take one instruction each way.
  const auto whole = static_cast<std::int64_t>(y);
  const double fraction = y - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) <= y * 0x1p-50 + 0x1p-1000) return false;
  rounded = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  return true;
}

bool scaledToIntegerExact(double value, int decimals, std::uint64_t& scaled);
bool significantDigitsExact(double value, int significant, std::uint64_t& digits, int& exponent);

}  // namespace decimal_detail

// value x 10^decimals rounded to the nearest integer, for a finite value >= 0 and decimals 0
// to 19: the digits std::to_chars writes for `value` with std::chars_format::fixed and that
// precision, without the point. False when the result has more than 19 digits (nothing is then
// set).
//
// Most report values take one product with an exact power of ten; the rest, exact ties and
// near-ties among them, take integer arithmetic on the exact binary value.
inline bool scaledToInteger(double value, int decimals, std::uint64_t& scaled) {
  if (decimals >= 0 && decimals <= 19 &&
      decimal_detail::roundsClearly(value * decimal_detail::kExactTens[decimals], scaled)) {
    return true;
  }
  return decimal_detail::scaledToIntegerExact(value, decimals, scaled);
}

// The first `significant` digits (1 to 17) of a finite value > 0 rounded, as std::to_chars with
// std::chars_format::scientific and precision significant - 1 gives them: `digits` in
// [10^(significant - 1), 10^significant), and `exponent` the power of ten of the first digit.
// False when the value lies outside the fast range (nothing is then set).
//
// Up to 9 digits of a value within 10^-13 to 10^22 take one product with a power of ten: the
// binary exponent gives the decimal one or one less, and the product tells which. A product that
// lands near a boundary of [10^(d-1), 10^d) comes out alike on either side of it once a value
// that rounds up to 10^d is renormalised; exact ties and near-ties go to integer arithmetic.
inline bool significantDigits(double value, int significant, std::uint64_t& digits, int& exponent) {
  using namespace decimal_detail;
  if (value > 0.0 && significant >= 1 && significant <= 9) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int binary = static_cast<int>((bits >> 52) & 0x7FF) - 1023;  // floor(log2(value))
    // floor(binary x log10(2)): 78913 / 2^18 is log10(2) closely enough for these exponents.
    int power = (binary * 78913) >> 18;
    int scale = significant - 1 - power;
    if (binary > -1023 && binary < 1024 && scale > -22 && scale <= 22) {
      const double low = kExactTens[significant - 1];
      const double high = kExactTens[significant];
      double y = value * kTens[scale + 22];
      if (y >= high) {
        ++power;
        --scale;
        y = value * kTens[scale + 22];
      }
      std::uint64_t n = 0;
      if (y >= low && y < high && roundsClearly(y, n)) {
        if (n == kPowersOfTen[significant]) {  // rounded up to the next power of ten
          n = kPowersOfTen[significant - 1];
          ++power;
        }
        digits = n;
        exponent = power;
        return true;
      }
    }
  }
  return significantDigitsExact(value, significant, digits, exponent);
}

// 10^n for n = 0 .. 19.
inline std::uint64_t powerOfTen(int n) { return decimal_detail::kPowersOfTen[n]; }

// The number of decimal digits of n (1 for 0).
inline int decimalDigitCount(std::uint64_t n) {
  int count = 1;
  while (count < 20 && n >= decimal_detail::kPowersOfTen[count]) ++count;
  return count;
}

// The same as text. Room that fixedDigits needs:
inline constexpr int kFixedDigitsBuffer = 48;

// Writes what std::to_chars(buffer, end, value, std::chars_format::fixed, decimals) writes for a
// finite value >= 0 ("12.50", "0.001", "3" for no decimals) and returns the end of the text, or
// nullptr when scaledToInteger declines. `buffer` holds kFixedDigitsBuffer characters.
char* fixedDigits(char* buffer, double value, int decimals);

// The `significant` digits of significantDigits as characters d.ddd without the point.
bool scientificDigits(double value, int significant, char* digits, int& exponent);

}  // namespace quarn

#endif  // QUARN_TEXTIO_DECIMAL_DIGITS_HPP
