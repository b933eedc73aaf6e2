// Decimal digits of a double by integer arithmetic (see decimal_digits.hpp).
//
// A finite double is m x 2^e exactly, with m an integer below 2^53. Its value times a power of
// ten is then a quotient of integers, m x 10^t x 2^e or m x 2^e / 10^t, which 128-bit integers
// hold exactly for the exponents used here; the quotient and its remainder give the rounded
// digits, the remainder deciding the rounding exactly (above half up, below down, a tie to the
// even neighbour).

#include "textio/decimal_digits.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace quarn {

namespace {

using decimal_detail::kPowersOfTen;

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Wide;

// value = significand x 2^exponent, significand below 2^53.
struct Binary {
  std::uint64_t significand;
  int exponent;
};

// From the bits of the double (finite, >= 0): 52 stored fraction bits and the implicit leading
// 1 of a normal number; a subnormal number has no implicit bit and the smallest exponent.
Binary decompose(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0) return {fraction, -1074};
  return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

int bitWidth(Wide x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  return high != 0 ? 64 + std::bit_width(high)
                   : static_cast<int>(std::bit_width(static_cast<std::uint64_t>(x)));
}

// The integer part of an exact quotient and where its remainder lies against one half.
struct Quotient {
  Wide whole = 0;
  int remainder = 0;  // -1 below one half (or zero), 0 exactly one half, 1 above one half
};

// num / 2^shift, for num below 2^127.
Quotient shifted(Wide num, int shift) {
  Quotient q;
  if (shift <= 0) {
    q.whole = num;
    q.remainder = -1;
    return q;
  }
  if (shift >= 128) {  // num / 2^shift is below 2^-1
    q.whole = 0;
    q.remainder = -1;
    return q;
  }
  q.whole = num >> shift;
  const Wide rest = num - (q.whole << shift);
  const Wide half = Wide{1} << (shift - 1);
  q.remainder = rest < half ? -1 : (rest == half ? 0 : 1);
  return q;
}

// num / den, for den below 2^127.
Quotient divided(Wide num, Wide den) {
  Quotient q;
  q.whole = num / den;
  const Wide rest = num - q.whole * den;
  const Wide other = den - rest;
  q.remainder = rest < other ? -1 : (rest == other ? 0 : 1);
  return q;
}

Wide rounded(const Quotient& q) {
  const bool up = q.remainder > 0 || (q.remainder == 0 && (q.whole & 1) != 0);
  return q.whole + (up ? 1 : 0);
}

// 10^0 .. 10^38, all below 2^127.
constexpr int kWidePowers = 39;
struct WidePowers {
  Wide value[kWidePowers];
  int bits[kWidePowers];
};
constexpr WidePowers makeWidePowers() {
  WidePowers p{};
  Wide x = 1;
  for (int i = 0; i < kWidePowers; ++i) {
    p.value[i] = x;
    int bits = 0;
    for (Wide y = x; y != 0; y >>= 1) ++bits;
    p.bits[i] = bits;
    x *= 10;
  }
  return p;
}
constexpr WidePowers kWide = makeWidePowers();

// value x 10^power (power may be negative) as an exact quotient; false outside the range.
bool scaledByPowerOfTen(const Binary& b, int power, Quotient& q) {
  const Wide m = b.significand;
  const int t = power < 0 ? -power : power;
  if (t >= kWidePowers) return false;
  const int mBits = bitWidth(m);
  if (power >= 0) {
    if (mBits + kWide.bits[t] > 126) return false;
    const Wide num = m * kWide.value[t];
    if (b.exponent >= 0) {
      if (bitWidth(num) + b.exponent > 126) return false;
      q.whole = num << b.exponent;
      q.remainder = -1;
      return true;
    }
    q = shifted(num, -b.exponent);
    return true;
  }
  const Wide den = kWide.value[t];
  if (b.exponent >= 0) {
    if (mBits + b.exponent > 126) return false;
    q = divided(m << b.exponent, den);
    return true;
  }
  const int shift = -b.exponent;
  if (kWide.bits[t] + shift > 126) return false;
  if (kWide.bits[t] + shift <= 63) {  // both fit 64 bits: a plain division
    const std::uint64_t d = static_cast<std::uint64_t>(den) << shift;
    const std::uint64_t whole = b.significand / d;
    const std::uint64_t rest = b.significand - whole * d;
    const std::uint64_t other = d - rest;
    q.whole = whole;
    q.remainder = rest < other ? -1 : (rest == other ? 0 : 1);
    return true;
  }
  q = divided(m, den << shift);
  return true;
}

// 10^-22 .. 10^22 as doubles; 10^0 .. 10^22 are exact.
using decimal_detail::kTens;

// value x 10^power in double arithmetic (one product by the power of ten, which is exact for
// positive powers and within half a unit in the last place for negative ones), rounded to the
// nearest integer. The exact value lies within two units in the last place of the computed one
// (2^-51 of it), so both round alike unless the computed one lies that close to a half-integer;
// then, and outside the range where the computed one is a plain integer with room to spare,
// false. `scaled` receives the computed value.
bool quickRounded(double value, int power, std::uint64_t& rounded, double& scaled) {
  if (power < -22 || power > 22) return false;
  const double y = value * kTens[power + 22];
  if (!(y < 4.0e15)) return false;
  const auto whole = static_cast<std::uint64_t>(y);        // y >= 0: the floor
  const double fraction = y - static_cast<double>(whole);  // exact below 2^52
  const double margin = y * 0x1p-50 + 0x1p-1000;           // twice the bound, at least
  if (std::fabs(fraction - 0.5) <= margin) return false;
  rounded = whole + (fraction > 0.5 ? 1 : 0);
  scaled = y;
  return true;
}

// floor(log10(value)), or one off near a power of ten: from the binary exponent, since
// 2^(bits - 1) <= value < 2^bits, then one comparison with the power of ten above.
int decimalExponentEstimate(const Binary& b, double value) {
  const int binary = b.exponent + bitWidth(b.significand) - 1;  // floor(log2(value))
  // floor(binary x log10(2)) for |binary| below 1700: 78913 / 2^18 is log10(2) closely enough.
  const int power = (binary * 78913) >> 18;
  const int above = power + 1;
  if (above >= -22 && above <= 22 && value >= kTens[above + 22]) return above;
  return power;
}

#endif  // __SIZEOF_INT128__

}  // namespace

#if defined(__SIZEOF_INT128__)

namespace decimal_detail {

// The cases that scaledToInteger does not settle by a product in double arithmetic.
bool scaledToIntegerExact(double value, int decimals, std::uint64_t& scaled) {
  if (!(value >= 0.0) || !std::isfinite(value) || decimals < 0 || decimals > 19) return false;
  Quotient q;
  if (!scaledByPowerOfTen(decompose(value), decimals, q)) return false;
  const Wide n = rounded(q);
  if (n >= kPowersOfTen[19]) return false;
  scaled = static_cast<std::uint64_t>(n);
  return true;
}

// The cases that significantDigits does not settle by one product in double arithmetic.
bool significantDigitsExact(double value, int significant, std::uint64_t& digits, int& exponent) {
  if (!(value > 0.0) || !std::isfinite(value) || significant < 1 || significant > 17) return false;
  const Binary b = decompose(value);
  const Wide lowest = kPowersOfTen[significant - 1];
  const Wide limit = kPowersOfTen[significant];
  // The estimate of the decimal exponent may be one off near a power of ten; the integer part of
  // the scaled value tells which way.
  int power = decimalExponentEstimate(b, value);
  // First in double arithmetic, when the rounding is clear and the scaled value lies clearly
  // inside [10^(d-1), 10^d); otherwise exactly.
  if (significant <= 15) {
    const double low = static_cast<double>(kPowersOfTen[significant - 1]);
    const double high = static_cast<double>(kPowersOfTen[significant]);
    int quickPower = power;
    for (int attempt = 0; attempt < 3; ++attempt) {
      std::uint64_t n = 0;
      double y = 0;
      if (!quickRounded(value, significant - 1 - quickPower, n, y)) break;
      const double margin = y * 0x1p-50;
      if (std::fabs(y - low) <= margin || std::fabs(y - high) <= margin) break;
      if (y < low) {
        --quickPower;
      } else if (y >= high) {
        ++quickPower;
      } else {
        if (n == kPowersOfTen[significant]) {  // rounded up to the next power of ten
          n = kPowersOfTen[significant - 1];
          ++quickPower;
        }
        digits = n;
        exponent = quickPower;
        return true;
      }
    }
  }
  Quotient q;
  for (int attempt = 0;; ++attempt) {
    if (attempt == 3) return false;
    if (!scaledByPowerOfTen(b, significant - 1 - power, q)) return false;
    if (q.whole >= limit) {
      ++power;
    } else if (q.whole < lowest) {
      --power;
    } else {
      break;
    }
  }
  Wide n = rounded(q);
  if (n == limit) {  // rounded up to the next power of ten: one digit fewer before the point
    n = lowest;
    ++power;
  }
  digits = static_cast<std::uint64_t>(n);
  exponent = power;
  return true;
}

}  // namespace decimal_detail

#else

namespace decimal_detail {
bool scaledToIntegerExact(double, int, std::uint64_t&) { return false; }
bool significantDigitsExact(double, int, std::uint64_t&, int&) { return false; }
}  // namespace decimal_detail

#endif

char* fixedDigits(char* buffer, double value, int decimals) {
  std::uint64_t n = 0;
  if (!scaledToInteger(value, decimals, n)) return nullptr;
  // The digits of value x 10^decimals, at least one before the point.
  const int count = std::max(decimalDigitCount(n), decimals + 1);
  const int integerDigits = count - decimals;
  char* end = buffer + count + (decimals > 0 ? 1 : 0);
  char* p = end;
  for (int i = 0; i < decimals; ++i) {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  if (decimals > 0) *--p = '.';
  for (int i = 0; i < integerDigits; ++i) {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return end;
}

bool scientificDigits(double value, int significant, char* digits, int& exponent) {
  std::uint64_t n = 0;
  if (!significantDigits(value, significant, n, exponent)) return false;
  for (int i = significant - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return true;
}

}  // namespace quarn
