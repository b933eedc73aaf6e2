// Free-form records and fixed-width text lines: separators, empty values, repeats, continuation
// lines, text values, failures and their diagnostics, and free-form writing read back.

#include "textio/free_form.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "textio/text_file.hpp"

namespace quarn {
namespace {

// Test names show the record text on one line: line ends are shown as \n and \r.
void printText(std::string_view text, std::ostream* os) {
  *os << '"';
  for (const char c : text) {
    if (c == '\n') {
      *os << "\\n";
    } else if (c == '\r') {
      *os << "\\r";
    } else {
      *os << c;
    }
  }
  *os << '"';
}

InputFile inputWith(std::string text) {
  InputFile file(FileUnit::input, "pile.in   ");
  file.openText(std::move(text));
  return file;
}

// Reads integers, then reals: the values that reach the targets, which start as -1.
struct NumberCase {
  const char* text;
  std::vector<std::int32_t> integers;  // expected; -1 where the target stays unchanged
  std::vector<double> reals;
};

void PrintTo(const NumberCase& c, std::ostream* os) { printText(c.text, os); }

class FreeFormNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FreeFormNumbers, FillsTheTargets) {
  const NumberCase& c = GetParam();
  std::vector<std::int32_t> integers(c.integers.size(), -1);
  std::vector<double> reals(c.reals.size(), -1.0);
  std::vector<FreeFormTarget> targets;
  for (auto& value : integers) targets.emplace_back(&value);
  for (auto& value : reals) targets.emplace_back(&value);

  InputFile file = inputWith(c.text);
  EXPECT_EQ(readFreeFormStatus(file, targets), ReadStatus::ok);
  EXPECT_EQ(integers, c.integers);
  EXPECT_EQ(reals, c.reals);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, FreeFormNumbers,
    ::testing::Values(NumberCase{"4 11 1 4", {4, 11, 1, 4}, {}},
                      NumberCase{"4,11,1,4", {4, 11, 1, 4}, {}},
                      NumberCase{"  4 ,  11,1 ,4  ", {4, 11, 1, 4}, {}},
                      NumberCase{"4\t11 \t1\t\t4", {4, 11, 1, 4}, {}},
                      // A comma with blanks around it is one separator, not an empty value.
                      NumberCase{"1 , 2", {1, 2}, {}}));

INSTANTIATE_TEST_SUITE_P(
    EmptyValuesAndSlash, FreeFormNumbers,
    ::testing::Values(
        // Two commas in a row, or a comma before the first value: the target keeps -1.
        NumberCase{"1,,3", {1, -1, 3}, {}}, NumberCase{"1, ,3", {1, -1, 3}, {}},
        NumberCase{",2,3", {-1, 2, 3}, {}}, NumberCase{"  ,2,3", {-1, 2, 3}, {}},
        // A trailing comma followed by a comma on the next line is an empty value too.
        NumberCase{"1,\n,3\n", {1, -1}, {3.0}},
        // The end of a line acts as a blank: "1" then ",2" is "1 ,2", no empty value.
        NumberCase{"1\n,2", {1, 2}, {}},
        // A slash ends the read: three reals from "1.5, 2 /" set two.
        NumberCase{"1.5, 2 /", {}, {1.5, 2.0, -1.0}}, NumberCase{"7/8 9", {7, -1}, {}},
        NumberCase{"/ 1 2", {-1, -1}, {}}));

INSTANTIATE_TEST_SUITE_P(
    Repeats, FreeFormNumbers,
    ::testing::Values(
        NumberCase{"3*0.0", {}, {0.0, 0.0, 0.0}},
        // Copies fill targets of either kind: 2*5 gives the integer 5 and the real 5.0.
        NumberCase{"2*5 6", {5}, {5.0, 6.0}},
        // r* is r empty values, the comma after it only a separator.
        NumberCase{"2*, 7", {-1, -1, 7}, {}}, NumberCase{"2* 7", {-1, -1, 7}, {}},
        NumberCase{"1 2*", {1, -1, -1}, {}},
        // More copies than targets: the rest is passed over.
        NumberCase{"5*1", {1, 1}, {}}));

INSTANTIATE_TEST_SUITE_P(
    Lines, FreeFormNumbers,
    ::testing::Values(
        // Too few values on a line: the read goes on, over blank lines, to the following lines.
        NumberCase{"1\n\n   \n2 3", {1, 2, 3}, {}}, NumberCase{"1\r\n2\r\n", {1, 2}, {}},
        // The targets are filled on the first line: the rest of it is passed over.
        NumberCase{"1 2 comment, 'text' / more", {1, 2}, {}}, NumberCase{"1 2 3", {1}, {}}));

INSTANTIATE_TEST_SUITE_P(
    NumberForms, FreeFormNumbers,
    ::testing::Values(
        NumberCase{"+5 -5 0 -0", {5, -5, 0, 0}, {}},
        NumberCase{"2147483647 -2147483648", {2147483647, -2147483648}, {}},
        // 1.5d3 = 1500, 2E-2 = 0.02, -3.D0 = -3, .5, an integer form, 2.5e+1 = 25, 1D2 = 100.
        NumberCase{"1.5d3 2E-2 -3.D0 .5 +4 2.5e+1 1D2 7.",
                   {},
                   {1500.0, 0.02, -3.0, 0.5, 4.0, 25.0, 100.0, 7.0}},
        // Far below the smallest double: zero.
        NumberCase{"1E-400", {}, {0.0}}));

// Reals read as the correctly rounded double of their decimal value: the compiler's reading of
// the same text as a literal is the reference. The cases cross the short forms read in one exact
// operation (at most 15 digits, a power of ten up to 10^22) and the longer ones.
TEST(FreeFormRealsTest, ReadAsTheCorrectlyRoundedDouble) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"0.1", 0.1},
      {"4.35", 4.35},
      {"123456789012345", 123456789012345.0},    // 15 digits
      {"1234567890123456", 1234567890123456.0},  // 16 digits
      {"9007199254740993", 9007199254740993.0},  // 2^53 + 1: the tie goes to the even 2^53
      {"1E22", 1E22},
      {"1E23", 1E23},  // not a double: 10^23 rounds down
      {"8.5E-15", 8.5E-15},
      {"3.14159E-22", 3.14159E-22},
      {"0.000123456789012345E10", 0.000123456789012345E10},
      {"-2.5D-3", -2.5E-3},
      {"1.7976931348623157E308", 1.7976931348623157E308},
      {"2.2250738585072014E-308", 2.2250738585072014E-308},
  };
  for (const auto& c : cases) {
    double value = -1.0;
    const std::vector<FreeFormTarget> targets = {&value};
    InputFile file = inputWith(c.text);
    ASSERT_EQ(readFreeFormStatus(file, targets), ReadStatus::ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  double zero = 1.0;
  const std::vector<FreeFormTarget> targets = {&zero};
  InputFile file = inputWith("-0.0");
  ASSERT_EQ(readFreeFormStatus(file, targets), ReadStatus::ok);
  EXPECT_TRUE(zero == 0.0 && std::signbit(zero));  // the sign of a zero kept
}

TEST(FreeFormTest, NextReadStartsOnTheNextLine) {
  // Two integers from "5" and "6 7 8" take 5 and 6; 7 and 8 are passed over.
  InputFile file = inputWith("5\n6 7 8\n9\n");
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::int32_t third = 0;
  readFreeForm(file, {&first, &second});
  readFreeForm(file, {&third});
  EXPECT_EQ(first, 5);
  EXPECT_EQ(second, 6);
  EXPECT_EQ(third, 9);
}

TEST(FreeFormTest, NoTargetsPassesOverOneLine) {
  InputFile file = inputWith("1 2 3\n4\n");
  std::int32_t value = 0;
  EXPECT_EQ(readFreeFormStatus(file, {}), ReadStatus::ok);
  readFreeForm(file, {&value});
  EXPECT_EQ(value, 4);
  EXPECT_EQ(readFreeFormStatus(file, {}), ReadStatus::endOfFile);
}

TEST(FreeFormTest, TextValues) {
  // Apostrophes or double quotes; a doubled delimiter is one; separators inside are text;
  // undelimited text runs to the next separator; widths cut and pad.
  InputFile file = inputWith(
      "'it''s', \"a \"\"b\"\"\" plain 'a,b/c' 'abcdefghij' 3*xy\n"
      "17 'two words' 4.5\n");
  std::string texts[8];
  readFreeForm(file, {TextTarget{&texts[0], 6}, TextTarget{&texts[1], 6}, TextTarget{&texts[2], 6},
                      TextTarget{&texts[3], 6}, TextTarget{&texts[4], 4}, TextTarget{&texts[5], 2},
                      TextTarget{&texts[6], 3}, TextTarget{&texts[7], 1}});
  EXPECT_EQ(texts[0], "it's  ");
  EXPECT_EQ(texts[1], "a \"b\" ");
  EXPECT_EQ(texts[2], "plain ");
  EXPECT_EQ(texts[3], "a,b/c ");
  EXPECT_EQ(texts[4], "abcd");
  EXPECT_EQ(texts[5], "xy");
  EXPECT_EQ(texts[6], "xy ");
  EXPECT_EQ(texts[7], "x");

  // Text between numbers; a number read into a text target is its characters.
  std::string label = "unchanged";
  std::string code;
  double real = 0.0;
  readFreeForm(file, {TextTarget{&code, 3}, TextTarget{&label, 12}, &real});
  EXPECT_EQ(code, "17 ");
  EXPECT_EQ(label, "two words   ");
  EXPECT_EQ(real, 4.5);
}

TEST(FreeFormTest, AStreamReadsLikeAFileHeldInMemory) {
  // Lines are handed out as views: of the whole text for a file, of the last line read for a
  // stream. A record continued over lines, a quoted text and the places of the values must come
  // out alike from both.
  const std::string text = "3 'it''s'\r\n\n  4.5E1\n, 7 /\n-2\n";
  struct Read {
    std::int32_t first = 0, last = 0, third = 0;
    std::string label;
    double real = 0.0;
    std::vector<ValuePlace> places;
  };
  const auto readFrom = [](InputFile& file) {
    Read r;
    const FreeFormTarget targets[] = {&r.first, TextTarget{&r.label, 5}, &r.real, &r.third};
    EXPECT_EQ(readFreeFormStatus(file, targets, nullptr, &r.places), ReadStatus::ok);
    readFreeForm(file, {&r.last});
    return r;
  };
  InputFile inMemory = inputWith(text);
  std::istringstream stream(text);
  InputFile fromStream(FileUnit::input, "console");
  fromStream.openStream(stream);
  const Read a = readFrom(inMemory);
  const Read b = readFrom(fromStream);
  for (const Read* r : {&a, &b}) {
    EXPECT_EQ(r->first, 3);
    EXPECT_EQ(r->label, "it's ");
    EXPECT_EQ(r->real, 45.0);
    EXPECT_EQ(r->third, 7);
    EXPECT_EQ(r->last, -2);
    ASSERT_EQ(r->places.size(), 4u);
    EXPECT_EQ(r->places[0].line, 1u);
    EXPECT_EQ(r->places[1].text, "it's");
    EXPECT_EQ(r->places[2].line, 3u);
    EXPECT_EQ(r->places[2].text, "4.5E1");
    EXPECT_EQ(r->places[3].line, 4u);
    EXPECT_EQ(r->places[3].text, "7");
  }
}

TEST(FreeFormTest, EmptyValueLeavesTextUnchanged) {
  InputFile file = inputWith(",'b'\n");
  std::string first = "keep";
  std::string second;
  readFreeForm(file, {TextTarget{&first, 4}, TextTarget{&second, 2}});
  EXPECT_EQ(first, "keep");
  EXPECT_EQ(second, "b ");
}

// Failures: which outcome, and that the read stops there.
struct FailureCase {
  const char* text;
  bool integerTarget;
  ReadStatus expected;
};

void PrintTo(const FailureCase& c, std::ostream* os) { printText(c.text, os); }

class FreeFormFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FreeFormFailures, ReportsTheCause) {
  const FailureCase& c = GetParam();
  InputFile file = inputWith(c.text);
  std::int32_t integer = -1;
  double real = -1.0;
  std::int32_t after = -1;
  const ReadStatus status = c.integerTarget ? readFreeFormStatus(file, {&integer, &after})
                                            : readFreeFormStatus(file, {&real, &after});
  EXPECT_EQ(status, c.expected);
  EXPECT_EQ(integer, -1);
  EXPECT_EQ(real, -1.0);
  EXPECT_EQ(after, -1);
}

INSTANTIATE_TEST_SUITE_P(ConversionErrors, FreeFormFailures,
                         ::testing::Values(
                             // A real, an exponent or a text in an integer field.
                             FailureCase{"1.5 2", true, ReadStatus::conversionError},
                             FailureCase{"1E3 2", true, ReadStatus::conversionError},
                             FailureCase{"abc 2", true, ReadStatus::conversionError},
                             // Outside 32 bits.
                             FailureCase{"2147483648 2", true, ReadStatus::conversionError},
                             FailureCase{"-2147483649 2", true, ReadStatus::conversionError},
                             FailureCase{"99999999999999999999999 2", true,
                                         ReadStatus::conversionError},
                             // Quoted text is never a number.
                             FailureCase{"'12' 2", true, ReadStatus::conversionError},
                             FailureCase{"'1.5' 2", false, ReadStatus::conversionError},
                             // Not numbers, or beyond the range of double.
                             FailureCase{"NaN 2", false, ReadStatus::conversionError},
                             FailureCase{"Inf 2", false, ReadStatus::conversionError},
                             FailureCase{"-infinity 2", false, ReadStatus::conversionError},
                             FailureCase{"1E400 2", false, ReadStatus::conversionError},
                             FailureCase{"-1D400 2", false, ReadStatus::conversionError},
                             FailureCase{"1.2.3 2", false, ReadStatus::conversionError},
                             FailureCase{"abc 2", false, ReadStatus::conversionError},
                             FailureCase{"1e 2", false, ReadStatus::conversionError},
                             FailureCase{"1e+ 2", false, ReadStatus::conversionError},
                             FailureCase{"--1 2", false, ReadStatus::conversionError},
                             FailureCase{"+ 2", false, ReadStatus::conversionError},
                             FailureCase{". 2", false, ReadStatus::conversionError},
                             FailureCase{"0x10 2", false, ReadStatus::conversionError},
                             FailureCase{"1.5x 2", false, ReadStatus::conversionError}));

INSTANTIATE_TEST_SUITE_P(
    SyntaxErrors, FreeFormFailures,
    ::testing::Values(
        // A quote not closed on its line, a closing quote glued to more text, bad repeat counts.
        FailureCase{"'abc\n2'", true, ReadStatus::syntaxError},
        FailureCase{"'ab'c 2", true, ReadStatus::syntaxError},
        FailureCase{"0*5 2", true, ReadStatus::syntaxError},
        FailureCase{"99999999999*5 2", false, ReadStatus::syntaxError}));

INSTANTIATE_TEST_SUITE_P(EndOfFile, FreeFormFailures,
                         ::testing::Values(FailureCase{"", true, ReadStatus::endOfFile},
                                           FailureCase{"\n\n  \n", false, ReadStatus::endOfFile}));

TEST(FreeFormTest, EndOfFileKeepsTheValuesRead) {
  InputFile file = inputWith("1 2\n");
  std::int32_t values[3] = {-1, -1, -1};
  EXPECT_EQ(readFreeFormStatus(file, {&values[0], &values[1], &values[2]}), ReadStatus::endOfFile);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[1], 2);
  EXPECT_EQ(values[2], -1);
}

TEST(FreeFormTest, FailuresStopTheRunWithADiagnostic) {
  // The file name appears without its trailing blanks.
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "end-of-file during read, unit 7, file pile.in"},
      {"1.5", "input conversion error, unit 7, file pile.in"},
      {"'open", "list-directed I/O syntax error, unit 7, file pile.in"},
  };
  for (const Case& c : cases) {
    InputFile file = inputWith(c.text);
    std::int32_t value = 0;
    try {
      readFreeForm(file, {&value});
      ADD_FAILURE() << "no stop for \"" << c.text << '"';
    } catch (const RunStopped& stop) {
      EXPECT_EQ(stop.status, fileFailureStatus);
      EXPECT_EQ(stop.message, c.message);
    }
  }
}

TEST(TextLineTest, CutsPadsAndDropsCarriageReturns) {
  // Widths 5 and 4: "abc" padded, "abcdefgh" cut, CRLF lines lose their '\r', an empty line is all
  // blanks, inner blanks and a lone '\r' inside the line are kept.
  InputFile file = inputWith("abc\nabcdefgh\r\nx y\r\n\r\n  a\rb\n");
  EXPECT_EQ(readTextLine(file, 5), "abc  ");
  EXPECT_EQ(readTextLine(file, 5), "abcde");
  EXPECT_EQ(readTextLine(file, 4), "x y ");
  EXPECT_EQ(readTextLine(file, 4), "    ");
  EXPECT_EQ(readTextLine(file, 6), "  a\rb ");

  std::string text = "unchanged";
  EXPECT_EQ(readTextLineStatus(file, 4, text), ReadStatus::endOfFile);
  EXPECT_EQ(text, "unchanged");
  try {
    readTextLine(file, 4);
    ADD_FAILURE() << "no stop at the end of the file";
  } catch (const RunStopped& stop) {
    EXPECT_EQ(stop.status, fileFailureStatus);
    EXPECT_EQ(stop.message, "end-of-file during read, unit 7, file pile.in");
  }
}

TEST(TextLineTest, MixesWithFreeFormReads) {
  // Three title lines, then a free-form record, then a 255-byte name line.
  InputFile file = inputWith("TITLE\nDESIGNER\nJOB\n1 2\nC:\\piles\\my pile.in\n");
  EXPECT_EQ(readTextLine(file, 8), "TITLE   ");
  EXPECT_EQ(readTextLine(file, 8), "DESIGNER");
  EXPECT_EQ(readTextLine(file, 8), "JOB     ");
  std::int32_t unused = 0;
  readFreeForm(file, {&unused});
  const std::string name = readTextLine(file, 255);
  EXPECT_EQ(name.size(), 255u);
  EXPECT_EQ(trimTrailingBlanks(name), "C:\\piles\\my pile.in");
}

struct WriteCase {
  std::vector<FieldValue> values;
  const char* expected;
};

void PrintTo(const WriteCase& c, std::ostream* os) { printText(c.expected, os); }

class FreeFormWriting : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FreeFormWriting, WritesOneLine) {
  OutputFile plot(FileUnit::plot, "pile.plt");
  plot.openBuffer();
  writeFreeForm(plot, GetParam().values);
  EXPECT_EQ(plot.buffer(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreeFormWriting,
    ::testing::Values(
        // One blank before each value; no values is a single blank.
        WriteCase{{std::int32_t{4}, std::int32_t{11}, std::int32_t{1}, std::int32_t{4}},
                  " 4 11 1 4\n"},
        WriteCase{{}, " \n"}, WriteCase{{std::int32_t{-12}, std::int32_t{0}}, " -12 0\n"},
        // Reals in their shortest exact form: 0.1 and 2.5 are the shortest texts of those doubles.
        WriteCase{{0.1, 2.5, 3.0}, " 0.1 2.5 3\n"},
        WriteCase{{std::string_view("ab c")}, " ab c\n"}));

TEST(FreeFormWritingTest, ReadsBackAsTheSameValues) {
  const double reals[] = {0.1,
                          1.0 / 3.0,
                          -2.5e-7,
                          6.02214076e23,
                          std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::lowest(),
                          -0.0};
  const std::int32_t integers[] = {std::numeric_limits<std::int32_t>::min(), 0, 2147483647};

  OutputFile plot(FileUnit::plot, "pile.plt");
  plot.openBuffer();
  std::vector<FieldValue> values(std::begin(reals), std::end(reals));
  writeFreeForm(plot, values);
  writeFreeForm(plot, {integers[0], integers[1], integers[2]});

  InputFile file = inputWith(plot.buffer());
  double readReals[std::size(reals)] = {};
  std::vector<FreeFormTarget> targets;
  for (double& value : readReals) targets.emplace_back(&value);
  ASSERT_EQ(readFreeFormStatus(file, targets), ReadStatus::ok);
  for (std::size_t i = 0; i < std::size(reals); ++i) {
    EXPECT_EQ(readReals[i], reals[i]) << i;
    EXPECT_EQ(std::signbit(readReals[i]), std::signbit(reals[i])) << i;
  }
  std::int32_t readIntegers[3] = {1, 1, 1};
  readFreeForm(file, {&readIntegers[0], &readIntegers[1], &readIntegers[2]});
  EXPECT_EQ(readIntegers[0], integers[0]);
  EXPECT_EQ(readIntegers[1], integers[1]);
  EXPECT_EQ(readIntegers[2], integers[2]);
}

}  // namespace
}  // namespace quarn
