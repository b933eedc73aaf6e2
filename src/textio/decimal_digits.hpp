// Decimal digits of a double, correctly rounded from its exact binary value with exact ties to
// even: the digits std::to_chars writes with a precision, found by integer arithmetic on the
// value's 53-bit significand, which is several times faster for the magnitudes that reports
// print. Outside the range that 128-bit integers cover the functions decline, and the caller
// uses std::to_chars.

#ifndef QUARN_TEXTIO_DECIMAL_DIGITS_HPP
#define QUARN_TEXTIO_DECIMAL_DIGITS_HPP

namespace quarn {

// Room that fixedDigits needs.
inline constexpr int kFixedDigitsBuffer = 48;

// Writes what std::to_chars(buffer, end, value, std::chars_format::fixed, decimals) writes for a
// finite value >= 0 ("12.50", "0.001", "3" for no decimals) and returns the end of the text, or
// nullptr when the value or the decimals lie outside the fast range (nothing is then written).
// `buffer` holds kFixedDigitsBuffer characters.
char* fixedDigits(char* buffer, double value, int decimals);

// The `significant` digits (1 to 17) of a finite value > 0 in scientific notation, as
// std::to_chars(..., std::chars_format::scientific, significant - 1) gives them: `digits`
// receives exactly `significant` digit characters d.ddd (without the point) and `exponent` the
// power of ten of the first digit. False when the value lies outside the fast range (nothing is
// then set).
bool scientificDigits(double value, int significant, char* digits, int& exponent);

}  // namespace quarn

#endif  // QUARN_TEXTIO_DECIMAL_DIGITS_HPP
