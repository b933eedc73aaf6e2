// Fixed-column layouts: number fields, text fields, the walk over items and lines, bad layouts.

#include "textio/field_layout.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "textio/text_file.hpp"

namespace quarn {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A layout of one field rendered with one value, without the line end.
std::string field(const char* notation, FieldValue value) {
  std::string line = FieldLayout::parse(notation).render({value});
  EXPECT_EQ(line.back(), '\n');
  line.pop_back();
  return line;
}

struct FieldCase {
  const char* notation;
  FieldValue value;
  const char* expected;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.notation << " -> [" << c.expected << "]";
}

class FixedField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FixedField, RendersAsExpected) {
  EXPECT_EQ(field(GetParam().notation, GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedField,
    ::testing::Values(
        // "0.50" is four columns: six blanks in front.
        FieldCase{"F10.2", 0.5, "      0.50"},
        // "-100000000.00" needs 13 columns.
        FieldCase{"F10.2", -1.0e8, "**********"},
        // 12345.678 is 12345.67799999... in binary: "12345.68" fills all eight columns.
        FieldCase{"F8.2", 12345.678, "12345.68"},
        // 0.125 and 0.25 are exact binary ties: the even digit wins (2, not 3; 2, not 3).
        FieldCase{"F7.2", 0.125, "   0.12"}, FieldCase{"F8.1", 0.25, "     0.2"},
        // 0.375 is also an exact tie, and 8 is the even neighbour of 7: up.
        FieldCase{"F7.2", 0.375, "   0.38"},
        // 9.995 and 2.675 lie just below their ties in binary (9.99499..., 2.67499...): down.
        FieldCase{"F7.2", 9.995, "   9.99"}, FieldCase{"F7.2", 2.675, "   2.67"},
        // 999.999 rounds to "1000.00", seven columns, one more than F6.2 has.
        FieldCase{"F6.2", 999.999, "******"},
        // A zero integer part: kept when there is room, dropped when only that makes it fit.
        FieldCase{"F5.3", 0.5, "0.500"}, FieldCase{"F4.3", 0.5, ".500"},
        FieldCase{"F5.3", -0.5, "-.500"}, FieldCase{"F4.3", -0.5, "****"},
        // Values that round to zero lose their minus sign; so does negative zero itself.
        FieldCase{"F7.2", -0.001, "   0.00"}, FieldCase{"F7.2", -0.0, "   0.00"},
        FieldCase{"F7.2", -0.005, "  -0.01"},
        // No decimals: the point stays.
        FieldCase{"F6.0", 42.4, "   42."},
        // An integer value is taken as a real.
        FieldCase{"F10.2", std::int32_t{3}, "      3.00"},
        // Not finite: asterisks.
        FieldCase{"F7.2", kNaN, "*******"}, FieldCase{"F7.2", kInf, "*******"},
        FieldCase{"F7.2", -kInf, "*******"},
        // More than 19 digits (more decimals, or a larger value) take the same rules: 22 columns
        // for a zero with 20 decimals, the minus gone; the zero integer part dropped to fit 21;
        // 1e20 with two decimals needs 24 columns, 25 with its minus.
        FieldCase{"F25.20", -1.0e-30, "   0.00000000000000000000"},
        FieldCase{"F21.20", 0.5, ".50000000000000000000"},
        FieldCase{"F26.2", -1.0e20, " -100000000000000000000.00"}));

class ExponentField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ExponentField, RendersAsExpected) {
  EXPECT_EQ(field(GetParam().notation, GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExponentField,
    ::testing::Values(
        // 210000 = 0.210 x 10^6: "0.210E+06" is nine columns.
        FieldCase{"E10.3", 210000.0, " 0.210E+06"}, FieldCase{"E10.3", -210000.0, "-0.210E+06"},
        // One column short: the leading 0 goes; two short: asterisks.
        FieldCase{"E9.3", -210000.0, "-.210E+06"}, FieldCase{"E8.3", -210000.0, "********"},
        // 9999999 = 0.9999999 x 10^7; two digits round up to 1.0, renormalised to 0.10 x 10^8.
        FieldCase{"E9.2", 9999999.0, " 0.10E+08"},
        // 0.99996 = 0.99996 x 10^0; four digits round up to 1.0000, so 0.1000 x 10^1.
        FieldCase{"E10.4", 0.99996, "0.1000E+01"},
        // 12.5 = 0.1250 x 10^2.
        FieldCase{"E16.4", 12.5, "      0.1250E+02"},
        // 0.125 = 0.125 x 10^0 exactly; two digits: a tie, the even 2 wins.
        FieldCase{"E9.2", 0.125, " 0.12E+00"},
        // 0.05 = 0.500 x 10^-1.
        FieldCase{"E10.3", 0.05, " 0.500E-01"},
        // Zero, negative zero included, is 0.000 x 10^0 with no sign.
        FieldCase{"E10.3", 0.0, " 0.000E+00"}, FieldCase{"E10.3", -0.0, " 0.000E+00"},
        // 1.5e-100 = 0.150 x 10^-99 keeps the E; 1.23e100 = 0.123 x 10^101 and 1.5e-101 =
        // 0.150 x 10^-100 have three exponent digits and drop it.
        FieldCase{"E12.3", 1.5e-100, "   0.150E-99"}, FieldCase{"E12.3", 1.23e100, "   0.123+101"},
        FieldCase{"E12.3", 1.5e-101, "   0.150-100"},
        // An integer value is taken as a real: 5 = 0.500 x 10^1.
        FieldCase{"E10.3", std::int32_t{5}, " 0.500E+01"}, FieldCase{"E10.3", kNaN, "**********"},
        FieldCase{"E10.3", -kInf, "**********"},
        // Twenty digits: 0.5 is 0.50000000000000000000 x 10^0, 26 columns, 27 with a minus; one
        // short the leading 0 goes, two short asterisks.
        FieldCase{"E30.20", 0.5, "    0.50000000000000000000E+00"},
        FieldCase{"E26.20", -0.5, "-.50000000000000000000E+00"},
        FieldCase{"E25.20", -0.5, "*************************"}));

class IntegerField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(IntegerField, RendersAsExpected) {
  EXPECT_EQ(field(GetParam().notation, GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerField,
    ::testing::Values(
        FieldCase{"I2.2", std::int32_t{7}, "07"}, FieldCase{"I5.3", std::int32_t{-7}, " -007"},
        FieldCase{"I2.2", std::int32_t{123}, "**"}, FieldCase{"I5", std::int32_t{42}, "   42"},
        FieldCase{"I5", std::int32_t{-42}, "  -42"},
        // 1000 has four digits, -100 needs four columns: too wide for I3.
        FieldCase{"I3", std::int32_t{1000}, "***"}, FieldCase{"I3", std::int32_t{-100}, "***"},
        // The most negative 32-bit integer needs exactly eleven columns.
        FieldCase{"I11", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        // A real value is rounded to the nearest integer; -0.4 becomes a plain 0.
        FieldCase{"I5", 3.0, "    3"}, FieldCase{"I5", 2.6, "    3"},
        FieldCase{"I5", -0.4, "    0"}, FieldCase{"I5", kNaN, "*****"}));

class TextField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(TextField, RendersAsExpected) {
  EXPECT_EQ(field(GetParam().notation, GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextField,
    ::testing::Values(
        // Shorter texts are right-aligned, longer ones keep their first w bytes.
        FieldCase{"A3", std::string_view("ft"), " ft"},
        FieldCase{"A3", std::string_view("kips"), "kip"},
        FieldCase{"A3", std::string_view("kPa"), "kPa"},
        FieldCase{"A5", std::string_view(""), "     "},
        // A: the text at its own length, blanks included.
        FieldCase{"A", std::string_view(" pile "), " pile "},
        // Widths count bytes: "m²" is three bytes in UTF-8 and exactly fills A3.
        FieldCase{"A3", std::string_view("m\xC2\xB2"), "m\xC2\xB2"}));

// Whole lines: literal texts, blanks, line ends and how the walk stops.
struct LineCase {
  const char* notation;
  std::vector<FieldValue> values;
  std::string expected;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.notation; }

class LayoutLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(LayoutLines, RendersAsExpected) {
  const LineCase& c = GetParam();
  EXPECT_EQ(FieldLayout::parse(c.notation).render(c.values), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Slashes, LayoutLines,
    ::testing::Values(
        // Each slash ends a line and the call ends the last one: three lines.
        LineCase{R"(5X, "AB", /, /)", {}, "     AB\n\n\n"}, LineCase{R"(/, /, "1")", {}, "\n\n1\n"},
        // No items at all: one empty line.
        LineCase{"", {}, "\n"}, LineCase{"  ", {}, "\n"},
        // Slashes need no commas around them.
        LineCase{R"("A"//"B")", {}, "A\n\nB\n"},
        // A closing slash after the last value leaves an empty line behind it.
        LineCase{R"(11X, "NO.", 2X, A3, /)", {std::string_view("ft")}, "           NO.   ft\n\n"},
        LineCase{R"("X", F4.1, /, "Y", F4.1)", {1.0, 2.0}, "X 1.0\nY 2.0\n"}));

INSTANTIATE_TEST_SUITE_P(
    Blanks, LayoutLines,
    ::testing::Values(
        // Blanks between written characters are kept.
        LineCase{R"("A", 3X, "B")", {}, "A   B\n"},
        // Blanks at the end of a line are not written: after a field, before a slash, alone.
        LineCase{R"(1X, I3, 5X)", {std::int32_t{7}}, "   7\n"},
        LineCase{R"("A", 3X, /, "B")", {}, "A\nB\n"}, LineCase{R"(10X)", {}, "\n"},
        // Blanks inside a literal are written, trailing ones too.
        LineCase{R"(" AB  ")", {}, " AB  \n"}));

INSTANTIATE_TEST_SUITE_P(
    ValuesUsedUp, LayoutLines,
    ::testing::Values(
        // One value for two fields: the literal after the first field is still written, the walk
        // stops at the second field.
        LineCase{R"(10X, "X=", F6.2, " Y=", F6.2)", {1.5}, "          X=  1.50 Y=\n"},
        // The pending blanks before the unused field are dropped.
        LineCase{R"(F4.1, 5X, F4.1)", {1.5}, " 1.5\n"},
        // Literals on the next line are written up to the first unused field.
        LineCase{R"(I2, /, "next", I2, "never")", {std::int32_t{5}}, " 5\nnext\n"},
        // No values at all.
        LineCase{R"("A=", F5.1, "B")", {}, "A=\n"}));

INSTANTIATE_TEST_SUITE_P(
    Repeats, LayoutLines,
    ::testing::Values(
        // 2(F5.1, 1X) is F5.1, 1X, F5.1, 1X; the final 1X is a trailing blank.
        LineCase{R"(2(F5.1, 1X))", {1.0, 2.0}, "  1.0   2.0\n"},
        LineCase{R"(2(F5.1, 1X))", {1.0}, "  1.0\n"},
        LineCase{R"(3I3)", {std::int32_t{1}, std::int32_t{2}, std::int32_t{3}}, "  1  2  3\n"},
        LineCase{R"(E17.4, 3E16.4)",
                 {1.0, 2.0, 3.0, 4.0},
                 "       0.1000E+01      0.2000E+01      0.3000E+01      0.4000E+01\n"},
        // Nested groups: 2(I1, 2("-")) is I1, "--", I1, "--".
        LineCase{R"(2(I1, 2("-")))", {std::int32_t{1}, std::int32_t{2}}, "1--2--\n"},
        LineCase{R"(5X, 3("="))", {}, "     ===\n"},
        LineCase{R"(73("="))", {}, std::string(73, '=') + "\n"}));

INSTANTIATE_TEST_SUITE_P(
    Neighbours, LayoutLines,
    ::testing::Values(
        // Fields without a blank between them, followed by another field, a literal, a line end
        // or the end of the values: digits written three at a time never spill into the next
        // item, nor does the minus into the previous one.
        LineCase{R"(F6.3, F6.3, F5.1)", {1.25, -2.5, -0.06}, " 1.250-2.500 -0.1\n"},
        LineCase{R"(F6.3, "|", F6.3, /, F9.1, I2)",
                 {1.0, 22.125, 123456.7, std::int32_t{-5}},
                 " 1.000|22.125\n 123456.7-5\n"},
        LineCase{R"(F10.2, F10.2)", {-123456.789, 7.0}, "-123456.79      7.00\n"},
        LineCase{R"(E10.3, E10.3, "|")", {-0.12345, 98765.4}, "-0.123E+00 0.988E+05|\n"},
        LineCase{R"(E11.4, E11.4, E11.4)",
                 {9.99999, -1.0e-20, 0.5},
                 " 0.1000E+02-0.1000E-19 0.5000E+00\n"},
        LineCase{R"(F6.3, F6.3)", {5.0}, " 5.000\n"}));

INSTANTIATE_TEST_SUITE_P(
    Notation, LayoutLines,
    ::testing::Values(
        // A doubled delimiter inside a literal stands for one; the other quote is plain.
        LineCase{R"("say ""hi""")", {}, "say \"hi\"\n"},
        LineCase{R"('it''s', 1X, 'a "b"')", {}, "it's a \"b\"\n"},
        // Commas and slashes inside literals are text.
        LineCase{R"("a, b / c")", {}, "a, b / c\n"},
        // Blanks around items, and lower-case letters, are accepted.
        LineCase{"  2x ,  f5.1 ,i3,a  ",
                 {1.0, std::int32_t{2}, std::string_view("z")},
                 "    1.0  2z\n"}));

// A whole report block: the banner of the report header.
TEST(FieldLayoutTest, BannerBlock) {
  const FieldLayout banner =
      FieldLayout::parse(R"(5X, 73("="), /, /, 20X, "   A Program", /, /, 5X, 73("="), /, /)");
  const std::string rule = std::string(5, ' ') + std::string(73, '=');
  EXPECT_EQ(banner.render(),
            rule + "\n\n" + std::string(20, ' ') + "   A Program\n\n" + rule + "\n\n\n");
}

// The date line of the report header: I2.2 keeps two digits for the hour, minute and second.
TEST(FieldLayoutTest, DateLine) {
  static const FieldLayout date = FieldLayout::parse(
      R"(15X, "Date:  January ", I2.2, ", ", I4, 5X, "Time:  ", I2.2, ":", I2.2, ":", I2.2)");
  EXPECT_EQ(date.render({std::int32_t{5}, std::int32_t{2024}, std::int32_t{9}, std::int32_t{3},
                         std::int32_t{0}}),
            std::string(15, ' ') + "Date:  January 05, 2024     Time:  09:03:00\n");
}

TEST(FieldLayoutTest, WriteLineAppendsToTheFile) {
  OutputFile report(FileUnit::report, "report.out");
  report.openBuffer();
  static const FieldLayout row = FieldLayout::parse(R"(10X, F7.2, 1X, A3)");
  writeLine(report, row, {12.5, std::string_view("ft")});
  const std::vector<FieldValue> values = {3.0, std::string_view("m")};
  writeLine(report, row, values);
  writeLine(report, FieldLayout());
  EXPECT_EQ(report.buffer(), "            12.50  ft\n             3.00   m\n\n");
}

TEST(FieldLayoutTest, LinesInAFileHaveTheirBlanksWhateverCameBefore) {
  // A file's lines are rendered into the block that earlier text passed through: every blank of a
  // line must be written, not assumed. 70 KB of 'x' fill the block and go to the system first.
  const std::string name =
      (std::filesystem::temp_directory_path() /
       ("quarn_layout_blanks_" + std::to_string(std::random_device()()) + ".out"))
          .string();
  {
    OutputFile report(FileUnit::report, name);
    ASSERT_TRUE(report.open());
    report.write(std::string(70000, 'x'));
    report.write("\n");
    static const FieldLayout row = FieldLayout::parse(R"(10X, F7.2, 1X, A3, 20X, "|", /, 3X, I4)");
    writeLine(report, row, {12.5, std::string_view("ft"), std::int32_t{7}});
    // A failed line leaves nothing behind, and the next one is whole.
    EXPECT_THROW(writeLine(report, row, {std::string_view("ft")}), std::invalid_argument);
    // Values running out at the I4 end the walk there; the call still ends its line.
    writeLine(report, row, {-0.004, std::string_view("m")});
  }
  std::ifstream in(name, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(name);
  const std::string rows = text.substr(70001);
  EXPECT_EQ(rows, std::string(10, ' ') + "  12.50  ft" + std::string(20, ' ') + "|\n" +
                      "      7\n" + std::string(10, ' ') + "   0.00   m" + std::string(20, ' ') +
                      "|\n\n");
}

TEST(FieldLayoutTest, MalformedLayoutsAreRejected) {
  const char* const malformed[] = {
      "F10",      // no decimals
      "F10.",     // no digits after the point
      "E10",      // no digits
      "E10.0",    // an exponent form needs at least one digit
      "I0",       // zero width
      "A0",       // zero width
      "I2.3",     // more digits than columns
      "Q5",       // unknown item
      "5",        // a count with nothing after it
      "X",        // blanks need a count
      "0X",       // a count of zero
      "3\"ab\"",  // literals take no count
      "\"abc",    // unterminated literal
      "'abc\"",   // the other quote does not close it
      "(I2",      // unclosed group
      "I2)",      // stray parenthesis
      "2()",      // empty group
      "I2 I3",    // missing comma
      ",I2",      // leading comma
      "I2,",      // trailing comma
      "I2,,I3",   // double comma
      "F1000.2",  // width beyond any line
  };
  for (const char* notation : malformed) {
    EXPECT_THROW(FieldLayout::parse(notation), std::invalid_argument) << notation;
  }
}

TEST(FieldLayoutTest, WrongValuesAreRejected) {
  const FieldLayout numeric = FieldLayout::parse("F10.2");
  const FieldLayout text = FieldLayout::parse("A3");
  EXPECT_THROW(numeric.render({std::string_view("ft")}), std::invalid_argument);
  EXPECT_THROW(text.render({1.0}), std::invalid_argument);
  EXPECT_THROW(text.render({std::int32_t{1}}), std::invalid_argument);
  EXPECT_THROW(numeric.render({1.0, 2.0}), std::invalid_argument);
  EXPECT_THROW(FieldLayout::parse(R"("no fields")").render({1.0}), std::invalid_argument);

  // A failed render leaves the file untouched.
  OutputFile report(FileUnit::report, "report.out");
  report.openBuffer();
  EXPECT_THROW(writeLine(report, FieldLayout::parse(R"("A", /, A3)"), {2.0}),
               std::invalid_argument);
  EXPECT_EQ(report.buffer(), "");
}

// ---------------------------------------------------------------------------------------------
// Fields against the digits of std::to_chars, which rounds correctly from the binary value with
// ties to even: the rules of the fields applied to its text, over many values and field shapes.

// Fw.d from std::to_chars' fixed text of |value|.
std::string fixedByToChars(double value, int width, int decimals) {
  if (!std::isfinite(value)) return std::string(static_cast<std::size_t>(width), '*');
  char buffer[1024];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                               std::chars_format::fixed, decimals);
  std::string digits(buffer, r.ptr);
  if (decimals == 0) digits += '.';  // the point stays
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  std::string text = (std::signbit(value) && !zero ? "-" : "") + digits;
  if (text.size() > static_cast<std::size_t>(width) && digits.rfind("0.", 0) == 0) {
    text.erase(text.find("0."), 1);  // the zero integer part goes when only that makes it fit
  }
  if (text.size() > static_cast<std::size_t>(width)) {
    return std::string(static_cast<std::size_t>(width), '*');
  }
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// Ew.d from std::to_chars' scientific text D.DDDe±X of |value|: 0.DDDD and the exponent X + 1.
std::string exponentByToChars(double value, int width, int digits) {
  if (!std::isfinite(value)) return std::string(static_cast<std::size_t>(width), '*');
  std::string mantissa(static_cast<std::size_t>(digits), '0');
  int exponent = 0;
  if (value != 0.0) {
    char buffer[1024];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                 std::chars_format::scientific, digits - 1);
    const std::string text(buffer, r.ptr);
    const std::size_t e = text.find('e');
    mantissa = text.substr(0, e);
    if (mantissa.size() > 1) mantissa.erase(1, 1);  // the point
    exponent = std::atoi(text.c_str() + e + 1) + 1;
  }
  const int magnitude = std::abs(exponent);
  std::string exponentText = magnitude <= 99 ? "E" : "";
  exponentText += exponent < 0 ? '-' : '+';
  if (magnitude <= 9) exponentText += '0';
  exponentText += std::to_string(magnitude);
  std::string text =
      (std::signbit(value) && value != 0.0 ? "-" : "") + ("0." + mantissa) + exponentText;
  if (text.size() > static_cast<std::size_t>(width)) text.erase(text.find("0."), 1);
  if (text.size() > static_cast<std::size_t>(width)) {
    return std::string(static_cast<std::size_t>(width), '*');
  }
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// Values of every magnitude a report prints and beyond, of both signs: random digits, exact
// binary ties and near-ties, the neighbours of powers of ten, zeros and values that are not
// finite.
std::vector<double> sweepValues() {
  std::vector<double> values;
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  for (int power = -12; power <= 20; ++power) {
    for (int i = 0; i < 200; ++i) values.push_back(mantissa(random) * std::pow(10.0, power));
  }
  for (int k = 0; k < 2000; ++k) values.push_back(k / 64.0);            // exact ties
  for (int k = 0; k < 2000; ++k) values.push_back((2 * k + 1) * 5e-4);  // near ties
  for (int k = -12; k <= 20; ++k) {
    const double power = std::pow(10.0, k);
    for (const double v : {std::nextafter(power, 0.0), power, std::nextafter(power, 1e300),
                           power - 0.5e-3 * power, 0.99995 * power, 0.9999995 * power}) {
      values.push_back(v);
    }
  }
  for (const double v : {0.0, 1.0e-300, 1.0e300, std::numeric_limits<double>::denorm_min(),
                         std::numeric_limits<double>::max(), kNaN, kInf}) {
    values.push_back(v);
  }
  const std::size_t count = values.size();
  for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  return values;
}

TEST(FieldSweep, FixedFieldsAgreeWithToChars) {
  // Report shapes, fields with no room to spare (the zero dropped, asterisks), no decimals and
  // many decimals; and the edges of the short path of 1 to 3 decimals in 3 + decimals to 10
  // columns (5.2, 6.3, 10.1 in it; 4.2, 11.2 outside).
  const struct {
    int width;
    int decimals;
  } shapes[] = {{7, 2}, {8, 1}, {9, 1},  {9, 3},  {10, 2}, {5, 3},   {4, 3},
                {6, 2}, {6, 0}, {12, 0}, {14, 6}, {12, 8}, {22, 19}, {25, 20},
                {5, 2}, {6, 3}, {10, 1}, {4, 2},  {11, 2}};
  const std::vector<double> values = sweepValues();
  for (const auto& shape : shapes) {
    const std::string notation =
        "F" + std::to_string(shape.width) + "." + std::to_string(shape.decimals);
    const FieldLayout layout = FieldLayout::parse(notation);
    for (const double value : values) {
      std::string line = layout.render({value});
      line.pop_back();
      ASSERT_EQ(line, fixedByToChars(value, shape.width, shape.decimals))
          << notation << " of " << value;
    }
  }
}

TEST(FieldSweep, ExponentFieldsAgreeWithToChars) {
  // Report shapes, one and two columns short (the zero dropped, asterisks), one digit, the most
  // digits of the shortest path and more than it takes; and the edges of the short path of 3 or 4
  // digits with room for every value (11.4 in it, 10.4 outside).
  const struct {
    int width;
    int digits;
  } shapes[] = {{10, 3}, {16, 4},  {17, 4},  {9, 3},   {8, 3},  {9, 2}, {7, 1},
                {18, 9}, {19, 10}, {24, 16}, {30, 20}, {11, 4}, {10, 4}};
  const std::vector<double> values = sweepValues();
  for (const auto& shape : shapes) {
    const std::string notation =
        "E" + std::to_string(shape.width) + "." + std::to_string(shape.digits);
    const FieldLayout layout = FieldLayout::parse(notation);
    for (const double value : values) {
      std::string line = layout.render({value});
      line.pop_back();
      ASSERT_EQ(line, exponentByToChars(value, shape.width, shape.digits))
          << notation << " of " << value;
    }
  }
}

}  // namespace
}  // namespace quarn
