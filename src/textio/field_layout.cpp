// Fixed-column line layouts: parsing the notation once, rendering lines (see field_layout.hpp).
//
// Numbers are formatted with std::to_chars, which rounds correctly from the binary value (exact
// ties to even) and, unlike printf, does not depend on the locale of the host program.

#include "textio/field_layout.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "textio/decimal_digits.hpp"
#include "textio/text_file.hpp"

namespace quarn {

namespace {

using Item = FieldLayout::Item;
using Kind = FieldLayout::Item::Kind;

// Bounds of the notation's numbers; far beyond any real layout, they keep the rendering buffers
// bounded.
constexpr int kMaxWidth = 255;
constexpr int kMaxRepeat = 9999;
constexpr std::size_t kMaxItems = 100000;

// Enough for a double in fixed point with kMaxWidth decimals: sign, 309 integer digits, point.
constexpr std::size_t kNumberBuffer = 1024;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// ---------------------------------------------------------------------------------------------
// Parsing

class LayoutParser {
 public:
  explicit LayoutParser(std::string_view notation) : text_(notation) {}

  std::vector<Item> parseLayout() {
    std::vector<Item> items;
    items.reserve(16);
    parseList(items);
    if (!atEnd()) fail("unexpected ')'");
    return items;
  }

 private:
  // list := items separated by commas; a '/' needs no commas around it.
  void parseList(std::vector<Item>& out) {
    enum class Last { start, item, comma, slash } last = Last::start;
    for (;;) {
      skipBlanks();
      if (atEnd() || peek() == ')') {
        if (last == Last::comma) fail("item expected after ','");
        return;
      }
      const char c = peek();
      if (c == ',') {
        if (last == Last::start || last == Last::comma) fail("unexpected ','");
        ++pos_;
        last = Last::comma;
      } else if (c == '/') {
        ++pos_;
        Item item;
        item.kind = Kind::lineEnd;
        append(out, std::move(item));
        last = Last::slash;
      } else {
        if (last == Last::item) fail("',' expected between items");
        parseItem(out);
        last = Last::item;
      }
    }
  }

  void parseItem(std::vector<Item>& out) {
    const char c = peek();
    if (c == '"' || c == '\'') {
      Item item;
      item.kind = Kind::literal;
      item.text = parseQuoted();
      append(out, std::move(item));
      return;
    }
    int repeat = 1;
    bool counted = false;
    if (isDigit(c)) {
      repeat = parseNumber();
      counted = true;
      if (repeat == 0) fail("a count must be at least 1");
      if (atEnd()) fail("item expected after a count");
    }
    if (peek() == '(') {
      ++pos_;
      std::vector<Item> group;
      parseList(group);
      if (atEnd() || peek() != ')') fail("')' expected");
      ++pos_;
      if (group.empty()) fail("empty group");
      if (group.size() == 1 && group.front().kind == Kind::literal) {
        // A repeated literal (a rule of 73 "=") is one literal.
        Item item;
        item.kind = Kind::literal;
        item.text.reserve(group.front().text.size() * static_cast<std::size_t>(repeat));
        for (int r = 0; r < repeat; ++r) item.text += group.front().text;
        append(out, std::move(item));
        return;
      }
      for (int r = 0; r < repeat; ++r) {
        for (const Item& item : group) append(out, item);
      }
      return;
    }
    if (upper(peek()) == 'X') {
      if (!counted) fail("blanks need a count (nX)");
      ++pos_;
      Item item;
      item.kind = Kind::blanks;
      item.width = repeat;
      append(out, std::move(item));
      return;
    }
    const Item item = parseValueItem();
    for (int r = 0; r < repeat; ++r) append(out, item);
  }

  Item parseValueItem() {
    if (atEnd()) fail("item expected");
    Item item;
    switch (upper(peek())) {
      case 'F':
        item.kind = Kind::fixed;
        break;
      case 'E':
        item.kind = Kind::exponent;
        break;
      case 'I':
        item.kind = Kind::integer;
        break;
      case 'A':
        item.kind = Kind::text;
        break;
      default:
        fail("unknown item");
    }
    ++pos_;
    if (item.kind == Kind::text) {
      item.width = (!atEnd() && isDigit(peek())) ? parseWidth() : -1;
      return item;
    }
    item.width = parseWidth();
    const bool hasDigits = !atEnd() && peek() == '.';
    if (hasDigits) {
      ++pos_;
      if (atEnd() || !isDigit(peek())) fail("digits expected after '.'");
      item.digits = parseNumber();
      if (item.digits > kMaxWidth) fail("number too large");
    }
    switch (item.kind) {
      case Kind::fixed:
        if (!hasDigits) fail("F needs decimals (Fw.d)");
        break;
      case Kind::exponent:
        if (!hasDigits) fail("E needs digits (Ew.d)");
        if (item.digits < 1) fail("E needs at least one digit");
        break;
      case Kind::integer:
        if (hasDigits && item.digits > item.width) fail("Iw.m needs m <= w");
        break;
      default:
        break;
    }
    return item;
  }

  int parseWidth() {
    if (atEnd() || !isDigit(peek())) fail("width expected");
    const int width = parseNumber();
    if (width < 1 || width > kMaxWidth) fail("width out of range");
    return width;
  }

  int parseNumber() {
    int value = 0;
    while (!atEnd() && isDigit(peek())) {
      value = value * 10 + (peek() - '0');
      if (value > kMaxRepeat) fail("number too large");
      ++pos_;
    }
    return value;
  }

  std::string parseQuoted() {
    const char delimiter = peek();
    ++pos_;
    std::string text;
    for (;;) {
      const std::size_t close = text_.find(delimiter, pos_);
      if (close == std::string_view::npos) {
        pos_ = text_.size();
        fail("unterminated literal");
      }
      text.append(text_.substr(pos_, close - pos_ + 1));  // the delimiter too, for now
      pos_ = close + 1;
      if (atEnd() || peek() != delimiter) {
        text.pop_back();
        return text;
      }
      ++pos_;  // a doubled delimiter stands for one
    }
  }

  void append(std::vector<Item>& out, Item item) {
    // Neighbouring literals, and neighbouring blanks, are merged: fewer items to walk.
    if (!out.empty() && out.back().kind == item.kind) {
      if (item.kind == Kind::literal) {
        out.back().text += item.text;
        return;
      }
      if (item.kind == Kind::blanks) {
        out.back().width += item.width;
        return;
      }
    }
    if (out.size() >= kMaxItems) fail("layout too long");
    out.push_back(std::move(item));
  }

  void skipBlanks() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t')) ++pos_;
  }
  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }

  [[noreturn]] void fail(const char* what) const {
    throw std::invalid_argument("malformed layout (" + std::string(what) + " at column " +
                                std::to_string(pos_ + 1) + "): " + std::string(text_));
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Rendering

// The walk over the steps blanks each field's columns (and the blanks before it) first; every
// field below then writes its text into them: a numeric field or a text field of given width
// exactly its width, a text field without width its text. Blanks inside a field are passed
// over, not written again.

char* putAsterisks(char* out, int width) { return std::fill_n(out, width, '*'); }

char* skipBlanks(char* out, std::size_t count) { return out + count; }

// `count` blanks, written 16 at a time: up to kBlankOverrun bytes past them are blanked too, which
// the text that follows overwrites and the room of every line allows for.
constexpr std::size_t kBlankOverrun = 16;

inline char* putBlanks(char* out, std::size_t count) {
  static constexpr char kSixteenBlanks[kBlankOverrun] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                                         ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  char* const end = out + count;
  std::memcpy(out, kSixteenBlanks, kBlankOverrun);
  for (char* p = out + kBlankOverrun; p < end; p += kBlankOverrun) {
    std::memcpy(p, kSixteenBlanks, kBlankOverrun);
  }
  return end;
}

char* putText(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }

// Two digits at a time: half the divisions, each by a constant.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Three digits at a time (E mantissas, F decimals, the low figures of an F integer part): 000 to
// 999, each in four bytes (the fourth a blank) so that one four-byte copy writes them; the byte
// after the digits is overwritten by what follows them.
struct DigitTriples {
  char text[4000];
};
constexpr DigitTriples makeDigitTriples() {
  DigitTriples t{};
  for (int i = 0; i < 1000; ++i) {
    t.text[4 * i] = static_cast<char>('0' + i / 100);
    t.text[4 * i + 1] = static_cast<char>('0' + i / 10 % 10);
    t.text[4 * i + 2] = static_cast<char>('0' + i % 10);
    t.text[4 * i + 3] = ' ';
  }
  return t;
}
constexpr DigitTriples kTriples = makeDigitTriples();

// 0 to 999 right-aligned in three columns without leading zeros ("  7", " 42"), the fourth byte
// holding how many digits they are: the last three figures of a number's integer part.
constexpr DigitTriples makeAlignedTriples() {
  DigitTriples t{};
  for (int i = 0; i < 1000; ++i) {
    const int count = i >= 100 ? 3 : i >= 10 ? 2 : 1;
    t.text[4 * i] = count == 3 ? static_cast<char>('0' + i / 100) : ' ';
    t.text[4 * i + 1] = count >= 2 ? static_cast<char>('0' + i / 10 % 10) : ' ';
    t.text[4 * i + 2] = static_cast<char>('0' + i % 10);
    t.text[4 * i + 3] = static_cast<char>(count);
  }
  return t;
}
constexpr DigitTriples kAlignedTriples = makeAlignedTriples();

// The exponent parts E-99 to E+99, four bytes each, for the E fields' usual exponents.
struct ExponentParts {
  char text[4 * 199];
};
constexpr ExponentParts makeExponentParts() {
  ExponentParts t{};
  for (int e = -99; e <= 99; ++e) {
    const int magnitude = e < 0 ? -e : e;
    char* part = t.text + 4 * (e + 99);
    part[0] = 'E';
    part[1] = e < 0 ? '-' : '+';
    part[2] = static_cast<char>('0' + magnitude / 10);
    part[3] = static_cast<char>('0' + magnitude % 10);
  }
  return t;
}
constexpr ExponentParts kExponentParts = makeExponentParts();

// The last `count` digits of n, leading zeros included, written backward to end at `end`;
// returns where they start. n keeps the digits in front of them.
template <class Unsigned>
inline char* putDigitsBackward(char* end, Unsigned& n, int count) {
  for (; count >= 2; count -= 2) {
    const auto pair = static_cast<unsigned>(n % 100);
    n /= 100;
    end -= 2;
    std::memcpy(end, kPairs + 2 * pair, 2);
  }
  if (count == 1) {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return end;
}

// Every digit of n (one for 0), written backward to end at `end`; returns where they start.
template <class Unsigned>
inline char* putNumberBackward(char* end, Unsigned n) {
  while (n >= 100) {
    const auto pair = static_cast<unsigned>(n % 100);
    n /= 100;
    end -= 2;
    std::memcpy(end, kPairs + 2 * pair, 2);
  }
  if (n >= 10) {
    end -= 2;
    std::memcpy(end, kPairs + 2 * n, 2);
  } else {
    *--end = static_cast<char>('0' + n);
  }
  return end;
}

double realValueOtherwise(const FieldValue& value) {
  if (const auto* integer = std::get_if<std::int32_t>(&value)) return *integer;
  throw std::invalid_argument("text value given for a numeric field");
}

inline double realValue(const FieldValue& value) {
  if (const auto* real = std::get_if<double>(&value)) return *real;
  return realValueOtherwise(value);
}

std::string_view textValue(const FieldValue& value) {
  if (const auto* text = std::get_if<std::string_view>(&value)) return *text;
  throw std::invalid_argument("numeric value given for a text field");
}

// Fw.d from std::to_chars' text, for values whose digits do not fit 19 places (or more than 19
// decimals).
char* putFixedFromText(char* out, double value, int width, int decimals) {
  char buffer[kNumberBuffer];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return putAsterisks(out, width);
  const std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // Exactly `decimals` digits follow the point; without decimals there is no point.
  const std::size_t point =
      decimals > 0 ? digits.size() - static_cast<std::size_t>(decimals) - 1 : digits.size();
  const std::string_view integerPart = digits.substr(0, point);
  const std::string_view decimalPart =
      point == digits.size() ? std::string_view() : digits.substr(point + 1);
  bool roundsToZero = true;
  for (const char c : digits) {
    if (c != '0' && c != '.') {
      roundsToZero = false;
      break;
    }
  }
  const bool negative = std::signbit(value) && !roundsToZero;

  std::size_t length = (negative ? 1 : 0) + integerPart.size() + 1 + decimalPart.size();
  bool dropZero = false;
  if (length > static_cast<std::size_t>(width)) {
    if (integerPart != "0" || length - 1 > static_cast<std::size_t>(width)) {
      return putAsterisks(out, width);
    }
    dropZero = true;
    --length;
  }
  out = skipBlanks(out, static_cast<std::size_t>(width) - length);
  if (negative) *out++ = '-';
  if (!dropZero) out = putText(out, integerPart);
  *out++ = '.';
  return putText(out, decimalPart);
}

// The digits of scaled = |value| x 10^decimals written backward to end at `end`: decimals,
// point, and the integer part unless `dropZero`. Returns where they start.
template <class Unsigned>
inline char* putScaledBackward(char* end, Unsigned scaled, int decimals, bool dropZero) {
  char* p = putDigitsBackward(end, scaled, decimals);
  *--p = '.';
  return dropZero ? p : putNumberBackward(p, scaled);
}

// Fw.d: [-]integer.decimals; a zero integer part is dropped when only that makes the number fit.
char* putFixed(char* out, double value, int width, int decimals) {
  std::uint64_t scaled = 0;  // the digits of |value| x 10^decimals, rounded
  if (!scaledToInteger(std::fabs(value), decimals, scaled)) {  // false for NaN and infinities
    if (!std::isfinite(value)) return putAsterisks(out, width);
    return putFixedFromText(out, value, width, decimals);
  }
  const bool negative = std::signbit(value) && scaled != 0;  // -0.00 is written 0.00
  // Columns for the digits: scaled has at most 19, and needs at least decimals + 1 of them, or
  // decimals alone when its integer part is 0 (which is then dropped).
  const int room = width - 1 - (negative ? 1 : 0);
  if (decimals > room || (room <= 19 && scaled >= powerOfTen(room))) {
    return putAsterisks(out, width);
  }
  const bool dropZero = decimals == room;
  char* const end = out + width;
  char* const p = scaled <= 0xFFFFFFFFu ? putScaledBackward(end, static_cast<std::uint32_t>(scaled),
                                                            decimals, dropZero)
                                        : putScaledBackward(end, scaled, decimals, dropZero);
  if (negative) p[-1] = '-';
  return end;
}

// Ew.d from std::to_chars' text, for more digits than integer arithmetic keeps, or magnitudes
// beyond its range.
char* putExponentFromText(char* out, double value, int width, int digitCount);

// The exponent part of Ew.d for 10^exponent: E+xx, or +xxx / -xxx for three digits; four
// columns either way, since a double's decimal exponents stay within -323 to 309.
constexpr int kExponentPartLength = 4;

inline char* putExponentPart(char* out, int exponent) {
  const unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  const char sign = exponent < 0 ? '-' : '+';
  if (magnitude <= 99) {
    out[0] = 'E';
    out[1] = sign;
    std::memcpy(out + 2, kPairs + 2 * magnitude, 2);
  } else {
    out[0] = sign;
    out[1] = static_cast<char>('0' + magnitude / 100);
    std::memcpy(out + 2, kPairs + 2 * (magnitude % 100), 2);
  }
  return out + kExponentPartLength;
}

// Ew.d: [-]0.ddd E+xx, the mantissa in [0.1, 1); 0.ddd+xxx for a three-digit exponent. The leading
// 0 is dropped when only that makes the number fit.
char* putExponent(char* out, double value, int width, int digitCount) {
  if (!std::isfinite(value)) return putAsterisks(out, width);
  std::uint64_t digits = 0;  // the mantissa's digits; zeros for a zero
  int exponent = 0;
  if (value != 0.0) {
    int first = 0;
    if (digitCount > 17 || !significantDigits(std::fabs(value), digitCount, digits, first)) {
      return putExponentFromText(out, value, width, digitCount);
    }
    // d significant digits D.DDD x 10^first are the mantissa 0.DDDD times 10^(first + 1).
    exponent = first + 1;
  }
  const bool negative = std::signbit(value) && value != 0.0;
  const int length = (negative ? 1 : 0) + 2 + digitCount + kExponentPartLength;
  if (length - 1 > width) return putAsterisks(out, width);
  const bool dropZero = length > width;
  char* p = out + width - length + (dropZero ? 1 : 0);
  if (negative) *p++ = '-';
  if (!dropZero) *p++ = '0';
  *p++ = '.';
  p += digitCount;
  if (digitCount == 4 || digitCount == 3) {  // E16.4, E10.3: two pairs, or a pair and a digit
    const auto small = static_cast<unsigned>(digits);
    const unsigned high = small / 100;
    std::memcpy(p - 2, kPairs + 2 * (small % 100), 2);
    if (digitCount == 4) {
      std::memcpy(p - 4, kPairs + 2 * high, 2);
    } else {
      p[-3] = static_cast<char>('0' + high);
    }
  } else if (digits <= 0xFFFFFFFFu) {
    auto small = static_cast<std::uint32_t>(digits);
    putDigitsBackward(p, small, digitCount);
  } else {
    putDigitsBackward(p, digits, digitCount);
  }
  return putExponentPart(p, exponent);
}

// The short paths of the usual field shapes (FieldLayout::Step::Short). Each gives the bytes of
// the general path: the same product with a power of ten settles the digits, and whatever it
// cannot settle (ties and near-ties, values that are not finite, magnitudes outside its range,
// numbers too wide for the field) goes to the general path.

// Fw.D, D = 1 to 3, for D + 3 <= w <= 10: a minus never crowds out the zero, and the digits fit
// 32 bits. The digits go by threes from tables; a table copy may write a byte past the field's
// end, which the next item or the line end overwrites (the line's room allows for it).
template <int D>
char* putFixedShort(char* out, double value, int width) {
  using namespace decimal_detail;
  std::uint64_t scaled = 0;
  if (!roundsClearly(std::fabs(value) * kExactTens[D], scaled)) {
    return putFixed(out, value, width, D);
  }
  const bool negative = std::signbit(value) && scaled != 0;
  if (scaled >= powerOfTen(width - 1 - (negative ? 1 : 0))) return putAsterisks(out, width);
  constexpr auto kScale = static_cast<std::uint32_t>(kPowersOfTen[D]);
  const auto all = static_cast<std::uint32_t>(scaled);
  const std::uint32_t n = all / kScale;  // the integer part
  const std::uint32_t decimals = all - n * kScale;
  char* const end = out + width;
  char* const point = end - D - 1;
  const int integerColumns = width - D - 1;
  char* start = nullptr;  // the first digit
  if (n < 1000 && integerColumns >= 3) {
    std::memcpy(point - 3, kAlignedTriples.text + 4 * n, 4);
    start = point - kAlignedTriples.text[4 * n + 3];
  } else if (n < 1000000 && integerColumns >= 6) {
    const std::uint32_t high = n / 1000;
    std::memcpy(point - 6, kAlignedTriples.text + 4 * high, 4);
    std::memcpy(point - 3, kTriples.text + 4 * (n - high * 1000), 4);
    start = point - 3 - kAlignedTriples.text[4 * high + 3];
  } else {
    start = putNumberBackward(point, n);
  }
  *point = '.';
  if constexpr (D == 1) {
    point[1] = static_cast<char>('0' + decimals);
  } else if constexpr (D == 2) {
    std::memcpy(point + 1, kPairs + 2 * decimals, 2);
  } else {
    std::memcpy(point + 1, kTriples.text + 4 * decimals, 4);
  }
  if (negative) start[-1] = '-';
  return end;
}

// Ew.D, D = 3 or 4, for w >= D + 7: every finite value fits with its minus and the leading 0, and
// the exponent of the short range has two digits.
template <int D>
char* putExponentShort(char* out, double value, int width) {
  using namespace decimal_detail;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0 || biased == 0x7FF) return putExponent(out, value, width, D);  // 0, subnormal
  const int binary = biased - 1023;                                              // NaN, inf
  int power = (binary * 78913) >> 18;  // floor(binary x log10(2)), or one less
  int scale = D - 1 - power;
  if (scale <= -22 || scale > 22) return putExponent(out, value, width, D);
  const double magnitude = std::fabs(value);
  double y = magnitude * kTens[scale + 22];
  if (y >= kExactTens[D]) {
    ++power;
    --scale;
    y = magnitude * kTens[scale + 22];
  }
  if (!(y >= kExactTens[D - 1] && y < kExactTens[D])) return putExponent(out, value, width, D);
  // roundsClearly(y) for y in [10^(D-1), 10^D): the range is known, and the tiny term that guards
  // products near 0 vanishes in the sum.
  const auto whole = static_cast<std::int64_t>(y);
  const double fraction = y - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) <= y * 0x1p-50) return putExponent(out, value, width, D);
  auto n = static_cast<unsigned>(whole) + (fraction > 0.5 ? 1U : 0U);
  if (n == kPowersOfTen[D]) {  // rounded up to the next power of ten
    n = static_cast<unsigned>(kPowersOfTen[D - 1]);
    ++power;
  }
  const bool negative = (bits >> 63) != 0;
  char* p = out + width - ((negative ? 1 : 0) + 2 + D + kExponentPartLength);
  if (negative) *p++ = '-';
  p[0] = '0';
  p[1] = '.';
  p += 2;
  if constexpr (D == 4) {
    const unsigned high = n / 10;
    std::memcpy(p, kTriples.text + 4 * high, 4);
    p[3] = static_cast<char>('0' + (n - high * 10));
  } else {
    std::memcpy(p, kTriples.text + 4 * n, 4);
  }
  std::memcpy(p + D, kExponentParts.text + 4 * (power + 1 + 99), 4);
  return p + D + kExponentPartLength;
}

char* putExponentFromText(char* out, double value, int width, int digitCount) {
  const bool negative = std::signbit(value) && value != 0.0;
  char text[kNumberBuffer];
  std::size_t mantissaLength = 0;
  int exponent = 0;
  // std::to_chars' D.DDDe±X. A value that rounds up to the next power of ten comes out as
  // 1.000e(X+1), which is already renormalised.
  char buffer[kNumberBuffer];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, digitCount - 1);
  if (result.ec != std::errc()) return putAsterisks(out, width);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = scientific.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (scientific[i] != '.') text[mantissaLength++] = scientific[i];
  }
  std::string_view exponentText = scientific.substr(e + 1);
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  ++exponent;

  const std::size_t length =
      (negative ? 1 : 0) + 2 + mantissaLength + static_cast<std::size_t>(kExponentPartLength);
  if (length - 1 > static_cast<std::size_t>(width)) return putAsterisks(out, width);
  const bool dropZero = length > static_cast<std::size_t>(width);
  char* p = out + (static_cast<std::size_t>(width) - length + (dropZero ? 1 : 0));
  if (negative) *p++ = '-';
  if (!dropZero) *p++ = '0';
  *p++ = '.';
  p = std::copy_n(text, mantissaLength, p);
  return putExponentPart(p, exponent);
}

// Iw.m: [-]digits, at least m of them.
char* putIntegerDigits(char* out, long long integer, int width, int minDigits) {
  const unsigned long long magnitude = integer < 0 ? 0ULL - static_cast<unsigned long long>(integer)
                                                   : static_cast<unsigned long long>(integer);
  char buffer[32];
  char* const end = buffer + sizeof buffer;
  char* p = magnitude <= 0xFFFFFFFFu ? putNumberBackward(end, static_cast<std::uint32_t>(magnitude))
                                     : putNumberBackward(end, magnitude);
  const int digitCount = static_cast<int>(end - p);
  const int zeros = minDigits > digitCount ? minDigits - digitCount : 0;
  const int length = (integer < 0 ? 1 : 0) + zeros + digitCount;
  if (length > width) return putAsterisks(out, width);
  char* field = out + (width - length);
  if (integer < 0) *field++ = '-';
  field = std::fill_n(field, zeros, '0');
  return std::copy(p, end, field);
}

char* putInteger(char* out, const FieldValue& value, int width, int minDigits) {
  if (const auto* exact = std::get_if<std::int32_t>(&value)) {
    return putIntegerDigits(out, *exact, width, minDigits);
  }
  const double real = realValue(value);
  if (!std::isfinite(real) || std::fabs(real) >= 9.0e18) return putAsterisks(out, width);
  return putIntegerDigits(out, std::llround(real), width, minDigits);
}

// Aw: right-aligned when shorter than w, its first w bytes when longer; A: as it is.
char* putTextField(char* out, std::string_view text, int width) {
  if (width < 0) return putText(out, text);
  const std::size_t columns = static_cast<std::size_t>(width);
  if (text.size() >= columns) return putText(out, text.substr(0, columns));
  out = skipBlanks(out, columns - text.size());
  return putText(out, text);
}

bool isValueItem(Kind kind) {
  return kind == Kind::fixed || kind == Kind::exponent || kind == Kind::integer ||
         kind == Kind::text;
}

// Columns an item takes at most, apart from the text of an A field without width.
std::size_t fixedRoom(const Item& item) {
  switch (item.kind) {
    case Kind::literal:
      return item.text.size();
    case Kind::lineEnd:
      return 1;
    case Kind::text:
      return item.width < 0 ? 0 : static_cast<std::size_t>(item.width);
    default:
      return static_cast<std::size_t>(item.width);
  }
}

}  // namespace

FieldLayout::Step::Op FieldLayout::opOf(const Item& item) {
  using Op = FieldLayout::Step::Op;
  switch (item.kind) {
    case Kind::literal:
      return Op::literal;
    case Kind::lineEnd:
      return Op::lineEnd;
    case Kind::fixed:
      if (item.digits >= 1 && item.digits <= 3 && item.digits + 3 <= item.width &&
          item.width <= 10) {
        return item.digits == 1 ? Op::fixed1 : item.digits == 2 ? Op::fixed2 : Op::fixed3;
      }
      return Op::fixed;
    case Kind::exponent:
      if ((item.digits == 3 || item.digits == 4) && item.width >= item.digits + 7) {
        return item.digits == 3 ? Op::exponent3 : Op::exponent4;
      }
      return Op::exponent;
    case Kind::integer:
      return Op::integer;
    default:
      return Op::text;
  }
}

FieldLayout FieldLayout::parse(std::string_view notation) {
  FieldLayout layout;
  layout.items_ = LayoutParser(notation).parseLayout();
  layout.valueItemCount_ = static_cast<std::size_t>(
      std::count_if(layout.items_.begin(), layout.items_.end(),
                    [](const Item& item) { return isValueItem(item.kind); }));
  std::uint32_t blanks = 0;
  layout.steps_.reserve(layout.items_.size());
  for (const Item& item : layout.items_) {
    if (item.kind == Kind::blanks) {
      blanks += static_cast<std::uint32_t>(item.width);
      continue;
    }
    FieldLayout::Step step;
    step.op = opOf(item);
    step.width = item.width;
    step.digits = item.digits;
    step.blanks = item.kind == Kind::lineEnd ? 0 : blanks;
    blanks = 0;
    if (item.kind == Kind::literal) {
      step.textStart = static_cast<std::uint32_t>(layout.texts_.size());
      step.textLength = static_cast<std::uint32_t>(item.text.size());
      layout.texts_ += item.text;
    }
    layout.steps_.push_back(step);
  }
  layout.room_ = 1 + kBlankOverrun;  // the closing line end, blanks written ahead of text
  for (const Item& item : layout.items_) {
    layout.room_ += fixedRoom(item);
    if (item.kind == Kind::text && item.width < 0) layout.hasOpenText_ = true;
  }
  return layout;
}

std::string FieldLayout::render(std::span<const FieldValue> values) const {
  std::string out;
  renderInto(out, values);
  return out;
}

std::string FieldLayout::render(std::initializer_list<FieldValue> values) const {
  return render(std::span<const FieldValue>(values.begin(), values.size()));
}

void FieldLayout::throwTooManyValues(std::size_t count) const {
  throw std::invalid_argument("more values (" + std::to_string(count) +
                              ") than the layout's value fields (" +
                              std::to_string(valueItemCount_) + ")");
}

std::size_t FieldLayout::roomWithTexts(std::span<const FieldValue> values) const {
  std::size_t room = room_;
  for (const FieldValue& value : values) {
    if (const auto* text = std::get_if<std::string_view>(&value)) room += text->size();
  }
  return room;
}

void FieldLayout::renderInto(std::string& out, std::span<const FieldValue> values) const {
  appendInPlace(out, roomFor(values), [&](char* first) { return renderTo(first, values); });
}

char* FieldLayout::renderTo(char* p, std::span<const FieldValue> values) const {
  using Op = Step::Op;
  const char* const texts = texts_.data();
  const FieldValue* value = values.data();
  const FieldValue* const lastValue = value + values.size();
  // One dispatch per step; a value step with no value left ends the walk. A field's columns are
  // blanked together with the blanks before it.
  const auto field = [&p](const Step& step) {
    return putBlanks(p, step.blanks + static_cast<std::size_t>(step.width)) - step.width;
  };
  for (const Step& step : steps_) {
    switch (step.op) {
      case Op::lineEnd:
        *p++ = '\n';
        continue;
      case Op::literal:
        p = std::copy_n(texts + step.textStart, step.textLength, putBlanks(p, step.blanks));
        continue;
      case Op::fixed1:
        if (value == lastValue) break;
        p = putFixedShort<1>(field(step), realValue(*value++), step.width);
        continue;
      case Op::fixed2:
        if (value == lastValue) break;
        p = putFixedShort<2>(field(step), realValue(*value++), step.width);
        continue;
      case Op::fixed3:
        if (value == lastValue) break;
        p = putFixedShort<3>(field(step), realValue(*value++), step.width);
        continue;
      case Op::exponent3:
        if (value == lastValue) break;
        p = putExponentShort<3>(field(step), realValue(*value++), step.width);
        continue;
      case Op::exponent4:
        if (value == lastValue) break;
        p = putExponentShort<4>(field(step), realValue(*value++), step.width);
        continue;
      case Op::fixed:
        if (value == lastValue) break;
        p = putFixed(field(step), realValue(*value++), step.width, step.digits);
        continue;
      case Op::exponent:
        if (value == lastValue) break;
        p = putExponent(field(step), realValue(*value++), step.width, step.digits);
        continue;
      case Op::integer:
        if (value == lastValue) break;
        p = putInteger(field(step), *value++, step.width, step.digits);
        continue;
      case Op::text:
        if (value == lastValue) break;
        // A text field without width takes the text's own length.
        p = putTextField(step.width < 0 ? putBlanks(p, step.blanks) : field(step),
                         textValue(*value++), step.width);
        continue;
    }
    break;
  }
  *p++ = '\n';
  return p;
}

void writeLine(OutputFile& file, const FieldLayout& layout,
               std::initializer_list<FieldValue> values) {
  writeLine(file, layout, std::span<const FieldValue>(values.begin(), values.size()));
}

void writeLine(OutputFile& file, const FieldLayout& layout, std::span<const FieldValue> values) {
  if (file.discards()) return;
  file.writeInPlace(layout.roomFor(values),
                    [&](char* out) { return layout.renderTo(out, values); });
}

}  // namespace quarn
