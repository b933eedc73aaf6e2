// Reading the input data file and the auxiliary CPT file: which record fills which field, the
// records that depend on switches and counts, and the counts above their table limits.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/input.hpp"
#include "model/analysis_state.hpp"
#include "support/input_deck.hpp"
#include "textio/free_form.hpp"
#include "textio/text_file.hpp"

namespace quarn {
namespace {

using testing::InputDeck;
using testing::renderInputDeck;
using testing::runDeck;
using testing::runInputText;
using testing::splitLines;

// Feeds rendered or handwritten deck text through the readers in memory and keeps the filled input
// for the tests to inspect. A test builds an InputDeck, renders it to text and passes that to
// read, which also gathers whatever the reader left unconsumed, so a test can check both the
// stored values and the point where reading stopped. The auxiliary file goes through readAux into
// the same state, so a test may read a deck and then a cone profile. A failed read surfaces as
// RunStopped, thrown through these helpers to the test.
class ReadInput : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture and calls this before each test, so values read by one test
  // can't satisfy the expectations of another.
  void SetUp() override { s = std::make_unique<AnalysisState>(); }
  void read(const std::string& text) {
    // The unit number and file name given here reappear in the failure messages ("unit 7, file
    // deck.dat"), so changing them breaks the expected texts below.
    InputFile input(7, "deck.dat");
    input.openText(text);
    readInputFile(input, s->input);
    // Whatever follows the last record is left unread.
    std::string rest;
    // Reached only when the read succeeds; after a RunStopped, remaining still holds what an
    // earlier read left. The loop puts back the newline after each line, so the result compares
    // directly with the text that was appended to the deck.
    remaining.clear();
    while (input.nextLine(rest)) remaining += rest + "\n";
  }
  void readAux(const std::string& text) {
    // Unit 4 and deck.cpt tell a failure in this file from one in the input deck, which reports
    // unit 7.
    InputFile aux(4, "deck.cpt");
    aux.openText(text);
    readAuxiliaryFile(aux, s->input);
  }
  std::unique_ptr<AnalysisState> s;
  std::string remaining;
};

// Neighbouring fields get different values wherever possible, so that two values read in the wrong
// order fail an expectation. The switches for t-z depths, modifiers, tip movements and tip
// modifiers are all 1, which brings their optional records into the deck.
TEST_F(ReadInput, EveryRecordFillsItsFields) {
  InputDeck d;
  d.title = "Title";
  d.unitSystem = 2;
  d.outputInterval = 3;
  d.pileEnd = 1;
  d.perimeter = 0;
  d.tipArea = 0.02;
  d.outsideDiameter = 610;
  d.insideDiameter = 580;
  d.elasticModulus = 2.0e8;
  d.totalLength = 21;
  d.stickup = 1.5;
  d.enhancedEndLength = 3;
  d.enhancedEndInsideDiameter = 550;
  d.batterAngle = 5;
  d.zeroFrictionLength = 2;
  d.lengthIncrement = 0.25;
  d.pileType = 1;
  d.taperAngle = 0.5;
  d.loadTransferMethod = 2;
  d.cptDataSwitch = 1;
  d.reducedResistanceSwitch = 1;
  // The flags alternate from 1, so the method numbered p, counted from 1, must read back as p % 2:
  // method 1 gives 1, method 2 gives 0, method 9 gives 1.
  d.methodSelected = {1, 0, 1, 0, 1, 0, 1, 0, 1};
  d.profileBottomDepth = 30;
  d.crossSectionArea = 0.027;
  d.tzDepthSwitch = 1;
  // No count is set beside the list. The expected tzDepthCount of 3 relies on the rendered deck
  // taking the count from the three entries.
  d.tzDepths = {4, 8, 12};
  d.loadingType = 1;
  d.tensionReductionFactor = 0.75;
  d.icpClayDrained = 1;
  d.plugCondition = 2;
  d.usaceLongPile = 1;
  d.sectionOption = 0;  // rows are read and stored although the option does not use them
  d.sections = {{0, 0.03}, {10, 0.025}, {20, 0.02}};
  d.usaceCriticalDepthMethod = 2;
  d.usaceCriticalDepth = 7.5;
  d.tzModifierSwitch = 1;
  d.tzModifiers = {{5, 1.1, 0.9}};
  d.tipMovementSwitch = 1;
  d.tipMovements = {0.005, 0.01, 0.02};
  d.tipModifierSwitch = 1;
  d.tipLoadMultiplier = 0.5;
  d.tipMovementMultiplier = 2.0;
  read(renderInputDeck(d) + "trailing text after the last record\n");

  // The title is held at a fixed width of 72, padded with blanks: 5 letters and 67 spaces.
  EXPECT_EQ(s->input.title, std::string("Title") + std::string(67, ' '));
  EXPECT_EQ(s->input.unitSystem, 2);
  EXPECT_EQ(s->input.outputInterval, 3);
  EXPECT_EQ(s->input.soilLayerCount, 4);
  EXPECT_EQ(s->input.pile.pileEnd, 1);
  EXPECT_EQ(s->input.pile.tipAreaInput, 0.02);
  EXPECT_EQ(s->input.pile.outsideDiameterInput, 610.0);
  EXPECT_EQ(s->input.pile.insideDiameter, 580.0);
  EXPECT_EQ(s->input.pile.elasticModulus, 2.0e8);
  EXPECT_EQ(s->input.pile.totalPileLength, 21.0);
  EXPECT_EQ(s->input.pile.stickupLength, 1.5);
  EXPECT_EQ(s->input.pile.enhancedEndLength, 3.0);
  EXPECT_EQ(s->input.pile.enhancedEndInsideDiameter, 550.0);
  EXPECT_EQ(s->input.pile.batterAngle, 5.0);
  EXPECT_EQ(s->input.pile.zeroFrictionLength, 2.0);
  EXPECT_EQ(s->input.lengthIncrement, 0.25);
  EXPECT_EQ(s->input.pile.pileType, 1);
  EXPECT_EQ(s->input.pile.taperAngle, 0.5);
  EXPECT_EQ(s->input.loadTransferMethod, 2);
  EXPECT_EQ(s->input.cptDataSwitch, 1);
  EXPECT_EQ(s->input.reducedResistanceSwitch, 1);
  for (int p = 1; p <= 9; ++p) EXPECT_EQ(s->input.methodSelected(p), p % 2) << p;
  EXPECT_EQ(s->input.profileBottomDepth, 30.0);
  // One value from the record fills both the area as entered and the working area, so both are
  // checked.
  EXPECT_EQ(s->input.pile.crossSectionAreaInput, 0.027);
  EXPECT_EQ(s->input.pile.crossSectionArea, 0.027);
  // The soil rows are the deck's defaults: four of them, the last at depth 60.
  EXPECT_EQ(s->input.soilDepth(4), 60.0);
  EXPECT_EQ(s->input.tzDepthCount, 3);
  EXPECT_EQ(s->input.tzDepth(3), 12.0);
  EXPECT_EQ(s->input.loadingType, 1);
  EXPECT_EQ(s->input.tensionReductionFactor, 0.75);
  EXPECT_EQ(s->input.icpClayDrained, 1);
  EXPECT_EQ(s->input.plugCondition, 2);
  EXPECT_EQ(s->input.usaceLongPile, 1);
  EXPECT_EQ(s->input.pile.sectionCount, 3);
  EXPECT_EQ(s->input.pile.sectionOption, 0);
  EXPECT_EQ(s->input.pile.sectionDistance(3), 20.0);
  EXPECT_EQ(s->input.pile.sectionArea(3), 0.02);
  EXPECT_EQ(s->input.usaceCriticalDepthMethod, 2);
  EXPECT_EQ(s->input.usaceCriticalDepth, 7.5);
  EXPECT_EQ(s->input.tzModifiers.rowCount, 1);
  EXPECT_EQ(s->input.tzModifiers.depth(1), 5.0);
  EXPECT_EQ(s->input.tzModifiers.loadMultiplier(1), 1.1);
  EXPECT_EQ(s->input.tzModifiers.movementMultiplier(1), 0.9);
  EXPECT_EQ(s->input.tipMovementCount, 3);
  EXPECT_EQ(s->input.tipMovement(3), 0.02);
  EXPECT_EQ(s->input.tipModifierSwitch, 1);
  EXPECT_EQ(s->input.tipModifiers.loadMultiplier, 0.5);
  EXPECT_EQ(s->input.tipModifiers.movementMultiplier, 2.0);
  // Exactly the appended line must be left. A reader that took one record too many would swallow
  // it, and one that stopped early would leave deck records in front of it.
  EXPECT_EQ(remaining, "trailing text after the last record\n");
}

// The deck's soil vector counts rows from 0 while soilProperty counts them from 1, so
// soil[1].property[3] comes back as soilProperty(2, 3). The property index is the same on both
// sides. Properties 3 and 8 fall in different records of the pair from property 19 or from each
// other only by position, so row and index must both be right.
TEST_F(ReadInput, SoilRowsAreReadAsPairsOfRecords) {
  InputDeck d;
  d.soil[1].property[3] = 57.0;
  d.soil[2].property[8] = 1250;
  d.soil[3].property[19] = 0.85;
  read(renderInputDeck(d));
  EXPECT_EQ(s->input.soilDepth(1), 0.0);
  EXPECT_EQ(s->input.soilDepth(2), 20.0);
  EXPECT_EQ(s->input.soilProperty(2, 3), 57.0);
  EXPECT_EQ(s->input.soilProperty(3, 1), 2.0);
  EXPECT_DOUBLE_EQ(s->input.soilProperty(3, 8), 1.25);  // 1250 psf is 1.25 ksf
  EXPECT_EQ(s->input.soilProperty(4, 19), 0.85);
  EXPECT_EQ(s->input.waterTableDepth, 20.0);  // the first row below 75 pcf
}

// Only a switch of exactly 1 brings its records; 0 and 2 both leave them out. The tip multipliers
// come last, so they read back correctly only if nothing was consumed for the omitted records.
TEST_F(ReadInput, SwitchesOtherThanOneOmitTheirRecords) {
  InputDeck d;
  d.tzDepthSwitch = 0;
  d.tzModifierSwitch = 2;
  d.tipMovementSwitch = 2;  // no count, no movements: the next record is the tip switch
  d.tipModifierSwitch = 1;
  d.tipLoadMultiplier = 0.4;
  d.tipMovementMultiplier = 3;
  read(renderInputDeck(d));
  EXPECT_EQ(s->input.tzDepthCount, 0);
  EXPECT_EQ(s->input.tzModifiers.rowCount, 0);
  // The switch keeps the 2 that was read; it isn't normalised to 0 although it has the same effect
  // on the count.
  EXPECT_EQ(s->input.tipMovementSwitch, 2);
  EXPECT_EQ(s->input.tipMovementCount, 0);
  EXPECT_EQ(s->input.tipModifiers.loadMultiplier, 0.4);
  EXPECT_EQ(remaining, "");
}

// With a single row, the record straight after it must be taken as the tip movement switch.
// Reading one row too many would shift that switch and its movements out of place.
TEST_F(ReadInput, OneModifierRowIsFollowedByTheTipMovementSwitch) {
  InputDeck d;
  d.tzModifierSwitch = 1;
  d.tzModifiers = {{10, 1.2, 0.8}};
  d.tipMovementSwitch = 1;
  d.tipMovements = {0.1};
  read(renderInputDeck(d));
  EXPECT_EQ(s->input.tzModifiers.rowCount, 1);
  EXPECT_EQ(s->input.tipMovementCount, 1);
  EXPECT_EQ(s->input.tipMovement(1), 0.1);
}

TEST_F(ReadInput, ZeroOrNegativeCountsReadNoRows) {
  InputDeck d;
  // Setting a count explicitly overrides the one that would follow from the list, which lets the
  // deck carry a negative number.
  d.sectionCount = -2;
  d.tzDepthSwitch = 1;
  d.tzDepthCount = 0;
  read(renderInputDeck(d));
  EXPECT_EQ(s->input.pile.sectionCount, 0);  // a negative count is held as no rows
  EXPECT_EQ(s->input.tzDepthCount, 0);
  // Nothing left over shows that the records after the two empty tables were still found in their
  // places.
  EXPECT_EQ(remaining, "");
}

TEST_F(ReadInput, TitleKeepsItsFirstSeventyTwoCharacters) {
  InputDeck d;
  // 75 characters, three more than the title holds; "bcd" must be dropped without spilling into
  // the next record.
  d.title = std::string(72, 'a') + "bcd";
  read(renderInputDeck(d));
  EXPECT_EQ(s->input.title, std::string(72, 'a'));
}

TEST_F(ReadInput, IntegerGivenForARealReadsAsReal) {
  InputDeck d;
  d.totalLength = 55;  // written as "55"
  read(renderInputDeck(d));
  EXPECT_EQ(s->input.pile.totalPileLength, 55.0);
}

TEST_F(ReadInput, RealGivenForAnIntegerEndsTheRun) {
  std::string text = renderInputDeck(InputDeck{});
  // Record 4 with a unit system of 1.5.
  const auto at = text.find("1 5 4 0\n");
  // Stops the test if the default deck no longer contains this record, since replace throws on a
  // position of npos.
  ASSERT_NE(at, std::string::npos);
  // The 8 replaced characters are the seven of "1 5 4 0" and its newline, so the record stays on
  // one line and the lines after it keep their numbers.
  text.replace(at, 8, "1.5 5 4 0\n");
  try {
    read(text);
    FAIL() << "expected a conversion error";
  } catch (const RunStopped& stop) {
    EXPECT_EQ(stop.status, 3);
    EXPECT_EQ(stop.message,
              "input conversion error, unit 7, file deck.dat, line 4: record 4, value 1 (unit "
              "system) \"1.5\" is not an integer");
  }
}

TEST_F(ReadInput, MissingRecordEndsTheRun) {
  std::string text = renderInputDeck(InputDeck{});
  // rfind locates the last "0" that ends a line, and erase with a single argument removes
  // everything from there to the end, so the reader runs out of text at its final record.
  text.erase(text.rfind("0\n"));  // drop the tip curve modifier switch
  EXPECT_THROW(read(text), RunStopped);
}

TEST_F(ReadInput, AuxiliaryFileGivesTheConeProfileAsRead) {
  // The second number of the first record is the point count, here 3. The depth and resistance
  // pairs follow, one per line.
  readAux("7 3\n0 0\n5.5 4200\n12 9800\n");
  EXPECT_EQ(s->input.cptPointCount, 3);
  EXPECT_EQ(s->input.cptDepth(2), 5.5);
  EXPECT_EQ(s->input.cptConeResistance(3), 9800.0);
}

TEST_F(ReadInput, AuxiliaryFileWithTwoZerosIsAnEmptyProfile) {
  readAux("0 0\n");
  EXPECT_EQ(s->input.cptPointCount, 0);
}

// ---- Read failures name their place --------------------------------------------------------

struct PlaceCase {
  // Put into the trace of each failure, so the output tells which row of the table went wrong.
  const char* name;
  int line;                        // the line of the input deck replaced (counted from 1); 0: none
  std::string text;                // its new text (it may hold several lines)
  int keepLines;                   // when above 0: the deck is cut after this many lines
  std::optional<std::string> cpt;  // an auxiliary file read after the deck
  // Compared in full, so any change of wording, line number, record name or value name in the
  // readers must be carried over here.
  const char* message;
};

// The default deck: 3 text lines, records 4 to 9 on lines 4 to 9, four soil rows of two lines
// (lines 10 to 17: soil row 2's record 11 is line 13), record 12 on line 18.
const PlaceCase kPlaceCases[] = {
    {"letter in a number",
     13,
     "0 0 0 2O 0 0 0 0 0 1 1 0 0 0",
     0,
     {},
     "input conversion error, unit 7, file deck.dat, line 13: soil row 2, record 11, value 4 "
     "(remolded shear strength or blow count) \"2O\" is not a number"},
    {"record continued on the next line",
     5,
     "0 0 24 23\n29E6 6O 0",
     0,
     {},
     "input conversion error, unit 7, file deck.dat, line 6: record 5, value 6 (total pile "
     "length) \"6O\" is not a number"},
    {"file cut inside a record",
     13,
     "0 0 0 20 0",
     13,
     {},
     "end-of-file during read, unit 7, file deck.dat, after line 13: soil row 2, record 11, "
     "value 6 (property 11) is missing"},
    {"file cut before a text line",
     0,
     "",
     2,
     {},
     "end-of-file during read, unit 7, file deck.dat, after line 2: record 3 (job number) is "
     "missing"},
    {"real beyond double",
     9,
     "1E400 0",
     0,
     {},
     "input conversion error, unit 7, file deck.dat, line 9: record 9, value 1 (profile bottom "
     "depth) \"1E400\" is out of range (beyond 1.8E308)"},
    {"integer beyond 32 bits",
     18,
     "-2147483649",
     0,
     {},
     "input conversion error, unit 7, file deck.dat, line 18: record 12, value 1 (t-z depth "
     "switch) \"-2147483649\" is out of range (an integer lies between -2147483648 and "
     "2147483647)"},
    {"real for a method flag",
     8,
     "1 1 1 1 0 0 0 0 1.0",
     0,
     {},
     "input conversion error, unit 7, file deck.dat, line 8: record 8, value 9 (UWA-05) \"1.0\" "
     "is not an integer"},
    {"letter in a cone resistance", 0, "", 0, "0 2\n1 100\n2 1OO\n",
     "input conversion error, unit 4, file deck.cpt, line 3: CPT point 2, record 2, value 2 "
     "(cone resistance) \"1OO\" is not a number"},
    {"CPT file shorter than its count", 0, "", 0, "0 2\n1 100\n",
     "end-of-file during read, unit 4, file deck.cpt, after line 2: CPT point 2, record 2, value "
     "1 (depth) is missing"},
    {"quote not closed in the CPT file", 0, "", 0, "0 2\n1 'abc\n",
     "list-directed I/O syntax error, unit 4, file deck.cpt, line 2: CPT point 1, record 2, value "
     "2 (cone resistance) \"'abc\" is a quoted text not closed on its line"},
};

TEST_F(ReadInput, ReadFailuresNameTheLineTheRecordTheValueAndItsText) {
  for (const PlaceCase& c : kPlaceCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = splitLines(renderInputDeck(InputDeck{}));
    if (c.line > 0) lines[static_cast<std::size_t>(c.line - 1)] = c.text;
    if (c.keepLines > 0) lines.resize(static_cast<std::size_t>(c.keepLines));
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    try {
      read(text);
      // Runs only if the deck was read without error. The CPT cases therefore leave the deck
      // untouched; a failure in the deck would show up as a message naming unit 7.
      if (c.cpt) readAux(*c.cpt);
      FAIL() << "expected the read to fail";
    } catch (const RunStopped& stop) {
      EXPECT_EQ(stop.status, 3);
      EXPECT_EQ(stop.message, c.message);
    }
  }
}

TEST(ReadFailurePlace, ALongValueIsCutAndControlBytesShowTheirCode) {
  InputFile file(7, "deck.dat");
  // The first line is one value of 45 characters. The second has a middle value made of two
  // control bytes; the space after \x7f also ends the hex escape before the 3.
  file.openText(std::string(45, 'x') + "\n1 \x01\x7f 3\n");
  double a = 0.0;
  double b = 0.0;
  // No names are given for the values, so the expected messages have no name in parentheses after
  // the value number.
  const RecordName name{"record 9"};
  try {
    readFreeForm(file, name, {&a});
    FAIL();
  } catch (const RunStopped& stop) {
    EXPECT_EQ(stop.message,
              "input conversion error, unit 7, file deck.dat, line 1: record 9, "
              "value 1 \"" +
                  std::string(40, 'x') + "...\" is not a number");
  }
  try {
    readFreeForm(file, name, {&a, &b});
    FAIL();
  } catch (const RunStopped& stop) {
    EXPECT_EQ(stop.message,
              "input conversion error, unit 7, file deck.dat, line 2: record 9, "
              "value 2 \"\\x01\\x7F\" is not a number");
  }
}

// ---- Counts above their table limits ----------------------------------------------------------

struct CountCase {
  const char* name;
  // Applied to a fresh default deck. The lambdas capture nothing, which is what lets them convert
  // to a plain function pointer.
  void (*change)(InputDeck&);
  std::string cpt;  // auxiliary file text, empty for none
  const char* message;
  const char* where;  // the place of the count, after the message
};

// Each count is one above its limit: 81 for 80, 101 for 100, 21 for 20, 1001 for 1000. Only the
// count is raised and no rows are added to match, so a reader that went on to the rows would not
// end with the expected message.
const CountCase kCountCases[] = {
    {"soil rows", [](InputDeck& d) { d.soilRowCount = 81; }, "",
     "input rejected: record 4 of the input file gives 81 soil rows; at most 80 are allowed",
     ", line 4: record 4, value 3 (soil row count) \"81\""},
    {"t-z depths",
     [](InputDeck& d) {
       // The count is in the deck only when its switch is 1; without this line record 13 would be
       // omitted and the limit never tested.
       d.tzDepthSwitch = 1;
       d.tzDepthCount = 101;
     },
     "",
     "input rejected: record 13 of the input file gives 101 t-z output depths; at most 100 are "
     "allowed",
     // 3 text lines, records 4 to 9, 4 soil rows of two lines, the switch: record 13 is line 19.
     ", line 19: record 13, value 1 (number of t-z depths) \"101\""},
    {"section rows", [](InputDeck& d) { d.sectionCount = 101; }, "",
     "input rejected: record 17 of the input file gives 101 cross-section rows; at most 100 are "
     "allowed",
     // Lines 18 to 20: records 12, 15 and 16.
     ", line 21: record 17, value 1 (section row count) \"101\""},
    {"modifier rows",
     [](InputDeck& d) {
       d.tzModifierSwitch = 1;
       d.tzModifierCount = 101;
     },
     "",
     "input rejected: record 21 of the input file gives 101 t-z modifier rows; at most 100 are "
     "allowed",
     // Lines 21 to 23: records 17, 19 and 20.
     ", line 24: record 21, value 1 (row count) \"101\""},
    {"tip movements",
     [](InputDeck& d) {
       d.tipMovementSwitch = 1;
       d.tipMovementCount = 21;
     },
     "",
     "input rejected: record 24 of the input file gives 21 tip movements; at most 20 are allowed",
     // Lines 21 to 24: records 17, 19, 20 and 23.
     ", line 25: record 24, value 1 (number of movements) \"21\""},
    {"CPT points", [](InputDeck&) {}, "0 1001\n",
     "input rejected: record 1 of the auxiliary file gives 1001 CPT points; at most 1000 are "
     "allowed",
     ", line 1: record 1, value 2 (number of points) \"1001\""},
};

TEST(CountLimits, CountAboveItsTableIsRejectedBeforeAnyRowIsRead) {
  for (const CountCase& c : kCountCases) {
    InputDeck d;
    c.change(d);
    std::string folder;
    // Runs the deck as a whole rather than through the reader alone, so the exit status, error
    // output and report can be checked together. The folder comes back through the last argument,
    // because the message contains the full path.
    const auto outcome = runDeck(
        d, c.cpt.empty() ? std::nullopt : std::optional<std::string>(c.cpt), "deck", &folder);
    EXPECT_EQ(outcome.status, 3) << c.name;
    // The words, then the file and the place of the count.
    const std::string message = std::string(c.message) +
                                (c.cpt.empty() ? "; unit 7, file " + folder + "deck.dat"
                                               : "; unit 4, file " + folder + "deck.cpt") +
                                c.where;
    EXPECT_EQ(outcome.errors, message + "\n") << c.name;
    // The report keeps its header, and the message is its last line.
    const auto lines = splitLines(outcome.report);
    // Fatal on purpose: back and front on an empty vector are undefined.
    ASSERT_FALSE(lines.empty()) << c.name;
    EXPECT_EQ(lines.back(), message) << c.name;
    EXPECT_EQ(lines.front(), "     " + std::string(73, '=')) << c.name;
    // The heading of the input section must be absent, which shows that the run stopped before
    // printing any of the data read.
    EXPECT_EQ(outcome.report.find("INPUT INFORMATION"), std::string::npos) << c.name;
  }
}

// The counterpart of the rejection test: it fails if a limit is compared with "at least" instead
// of "above".
TEST(CountLimits, CountsAtTheirLimitsAreAccepted) {
  InputDeck d;
  d.soil.clear();
  // 40 layers of two rows, top and bottom, make the 80 rows allowed. Each bottom equals the next
  // top, as with 1.5 for the first two layers, and the last row lies at 39 * 1.5 + 1.5 = 60.
  for (int layer = 0; layer < 40; ++layer) {
    d.soil.push_back(testing::sandRow(layer * 1.5, 120, 32, 15));
    d.soil.push_back(testing::sandRow(layer * 1.5 + 1.5, 120, 32, 15));
  }
  d.sectionOption = 2;
  // 100 rows at distances from 0 to 49.5.
  for (int k = 0; k < 100; ++k) d.sections.push_back({k * 0.5, 30.0});
  d.tipMovementSwitch = 1;
  d.tipMovements.assign(20, 0.1);
  std::string cpt = "0 1000\n";
  // 1000 points from depth 0 to 49.95, matching the count in the first record.
  for (int k = 0; k < 1000; ++k) cpt += std::to_string(k * 0.05) + " 100\n";
  const auto outcome = testing::checkDeck(d, cpt);
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  EXPECT_NE(outcome.report.find("* INPUT INFORMATION *"), std::string::npos);
}

}  // namespace
}  // namespace quarn
