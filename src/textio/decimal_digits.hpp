// Decimal digits of a double, correctly rounded from its exact binary value with exact ties to
// even: the digits std::to_chars writes with a precision, found by integer arithmetic on the
// value's 53-bit significand, which is several times faster for the magnitudes that reports
// print. Outside the range that 128-bit integers cover the functions decline, and the caller
// uses std::to_chars.

#ifndef QUARN_TEXTIO_DECIMAL_DIGITS_HPP
#define QUARN_TEXTIO_DECIMAL_DIGITS_HPP

#include <cstdint>

namespace quarn {

// value x 10^decimals rounded to the nearest integer, for a finite value >= 0 and decimals 0
// to 19: the digits std::to_chars writes for `value` with std::chars_format::fixed and that
// precision, without the point. False when the result has more than 19 digits (nothing is then
// set).
bool scaledToInteger(double value, int decimals, std::uint64_t& scaled);

// The first `significant` digits (1 to 17) of a finite value > 0 rounded, as std::to_chars with
// std::chars_format::scientific and precision significant - 1 gives them: `digits` in
// [10^(significant - 1), 10^significant), and `exponent` the power of ten of the first digit.
// False when the value lies outside the fast range (nothing is then set).
bool significantDigits(double value, int significant, std::uint64_t& digits, int& exponent);

// 10^n for n = 0 .. 19.
std::uint64_t powerOfTen(int n);

// The number of decimal digits of n (1 for 0).
int decimalDigitCount(std::uint64_t n);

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
