// Input the methods cannot work with ends the run with status 3 and a plain report line, before
// the echo; sound input at the edge of each rule passes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/input.hpp"
#include "model/analysis_state.hpp"
#include "support/input_deck.hpp"
#include "textio/text_file.hpp"

namespace quarn {
namespace {

using testing::InputDeck;
using testing::renderInputDeck;
using testing::runDeck;
using testing::splitLines;

// A deck with CPT data: the clay rows carry a remolded strength, every row a unit weight.
InputDeck cptDeck() {
  InputDeck d;
  // Switch 1 is the value that brings the CPT rules into force; CptChecksApplyOnlyWithSwitchOne
  // shows that 2 does not. A rejection built on this deck then spoils values of one soil row.
  d.cptDataSwitch = 1;
  return d;
}

// A row owns its deck by value, so spoiling one deck leaves the others as they were. The phrase is
// looked for inside the message and may be cut short: "the unit system is 3" is enough once the
// row for 0 has pinned the full sentence.
struct Rejection {
  const char* name;
  InputDeck deck;
  const char* phrase;  // part of the message that names the value and the rule
};

// The deck comes in by value, so the change falls on a copy, and a case can start from {} (the
// default deck) or from cptDeck(). The change is a plain function pointer, so a lambda passed as
// one cannot capture anything.
InputDeck with(InputDeck d, void (*change)(InputDeck&)) {
  change(d);
  return d;
}

// The soil vector counts from 0 and the messages from 1, so soil[2] is reported as soil row 3. A
// case should break one rule, or leave no doubt which rule is reported first: at a diameter of -24
// the default bore of 23 is too wide as well, yet the message must name the diameter.
const Rejection kRejections[] = {
    {"unit system 0", with({}, [](InputDeck& d) { d.unitSystem = 0; }),
     "the unit system is 0; it must be 1 (English) or 2 (SI)"},
    {"unit system 3", with({}, [](InputDeck& d) { d.unitSystem = 3; }), "the unit system is 3"},
    {"zero increment", with({}, [](InputDeck& d) { d.lengthIncrement = 0; }),
     "the length increment is 0; it must be positive"},
    {"negative increment", with({}, [](InputDeck& d) { d.lengthIncrement = -0.5; }),
     "the length increment is -0.5; it must be positive"},
    {"zero output interval", with({}, [](InputDeck& d) { d.outputInterval = 0; }),
     "the output interval is 0"},
    {"no soil rows", with({}, [](InputDeck& d) { d.soil.clear(); }),
     "the soil profile has no rows"},
    {"odd soil rows", with({}, [](InputDeck& d) { d.soil.pop_back(); }),
     "the soil profile has 3 rows; each layer needs two rows"},
    {"soil type 4", with({}, [](InputDeck& d) { d.soil[2].property[1] = 4; }),
     "the soil type of soil row 3 is 4; it must be 1 (sand), 2 (clay) or 3 (silt)"},
    {"soil type 1.5", with({}, [](InputDeck& d) { d.soil[0].property[1] = 1.5; }),
     "the soil type of soil row 1 is 1.5"},
    {"pile type 0", with({}, [](InputDeck& d) { d.pileType = 0; }),
     "the pile type is 0; it must be 1 to 7"},
    {"pile type 8", with({}, [](InputDeck& d) { d.pileType = 8; }), "the pile type is 8"},
    {"pile end 2", with({}, [](InputDeck& d) { d.pileEnd = 2; }),
     "the pile end code is 2; it must be 0 (open-ended) or 1 (closed-ended)"},
    {"zero diameter",
     with({},
          [](InputDeck& d) {
            // The bore is cleared along with the diameter. Left at 23 it would also break the rule
            // that the inside diameter is less than the outside one.
            d.outsideDiameter = 0;
            d.insideDiameter = 0;
          }),
     "the outside diameter (or the perimeter of a non-circular pile) is 0"},
    {"negative diameter", with({}, [](InputDeck& d) { d.outsideDiameter = -24; }),
     "the outside diameter (or the perimeter of a non-circular pile) is -24"},
    {"bore as wide as the pile", with({}, [](InputDeck& d) { d.insideDiameter = 24; }),
     "the inside diameter 24 is not less than the outside diameter 24"},
    {"enhanced end bore too wide",
     with({},
          [](InputDeck& d) {
            // The end section gets a length of 5 and a bore of 25, one more than the outside
            // diameter of 24. The main bore stays at 23 and passes, so the message must be about
            // the end section.
            d.enhancedEndLength = 5;
            d.enhancedEndInsideDiameter = 25;
          }),
     "the inside diameter of the enhanced end section 25 is not less than the outside "
     "diameter 24"},
    {"zero modulus", with({}, [](InputDeck& d) { d.elasticModulus = 0; }),
     "the modulus of elasticity is 0; it must be positive"},
    {"no embedded length", with({}, [](InputDeck& d) { d.stickup = 55; }),
     "the embedded length (total length 55 less stick-up 55) is not positive"},
    {"more than 501 steps",
     with({},
          [](InputDeck& d) {
            // With all three values set in the case, the count of 502 steps does not depend on the
            // lengths of the default deck.
            d.totalLength = 55;
            d.stickup = 5;
            d.lengthIncrement = 0.0998;
          }),
     // 50 / 0.0998 = 501.002: 501 increments, 502 steps.
     "needs 502 penetration steps; at most 501 are allowed"},
    {"section table without rows", with({}, [](InputDeck& d) { d.sectionOption = 2; }),
     "the cross-section option 2 asks for a table of areas along the pile, but no "
     "cross-section rows are given"},
    {"load transfer method 0", with({}, [](InputDeck& d) { d.loadTransferMethod = 0; }),
     "the method for unit load transfers is 0; it must be 1 to 9"},
    {"load transfer method 10", with({}, [](InputDeck& d) { d.loadTransferMethod = 10; }),
     "the method for unit load transfers is 10"},
    {"cone method without CPT data", with({}, [](InputDeck& d) { d.loadTransferMethod = 6; }),
     "the method for unit load transfers 6 is a cone method, which runs only with CPT data"},
    {"cone method with CPT switch 2",
     with({},
          [](InputDeck& d) {
            // Method 9 lies inside the range 1 to 9, so only the cone rule can stop it. Switch 2
            // does not count as CPT data for that rule, though it is not 0.
            d.loadTransferMethod = 9;
            d.cptDataSwitch = 2;
          }),
     "the method for unit load transfers 9 is a cone method"},
    {"user method without user values", with({}, [](InputDeck& d) { d.loadTransferMethod = 5; }),
     "the method for unit load transfers is 5 (specified by the user), but no soil row gives"},
    {"CPT clay without remolded strength",
     with(cptDeck(), [](InputDeck& d) { d.soil[3].property[9] = 0; }),
     "with CPT data, the remolded shear strength of cohesive soil row 4 must be positive"},
    {"CPT clay without strength or cone resistance",
     with(cptDeck(),
          [](InputDeck& d) {
            // Strength and cone resistance must both be missing, because either one alone
            // satisfies the rule. The remolded strength is left in place so that its own rule
            // stays quiet.
            d.soil[2].property[8] = 0;
            d.soil[2].property[12] = 0;
          }),
     "with CPT data, cohesive soil row 3 needs a positive undrained shear strength or cone "
     "resistance"},
    {"CPT row without unit weight",
     with(cptDeck(), [](InputDeck& d) { d.soil[0].property[3] = 0; }),
     "with CPT data, the effective unit weight of soil row 1 is 0; it must be positive"},
};

// The EXPECT checks let later rows run after a mismatch. The ASSERT ends the whole test, because
// lines.back() on an empty vector is undefined.
TEST(InputChecks, EachRejectionEndsTheRunWithStatusThreeAndAReportLine) {
  for (const Rejection& r : kRejections) {
    const auto outcome = runDeck(r.deck);
    EXPECT_EQ(outcome.status, 3) << r.name;
    const auto lines = splitLines(outcome.report);
    ASSERT_FALSE(lines.empty()) << r.name;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix, not for the words somewhere in the line.
    EXPECT_EQ(lines.back().rfind("input rejected: ", 0), 0u) << r.name << ": " << lines.back();
    EXPECT_NE(lines.back().find(r.phrase), std::string::npos) << r.name << ": " << lines.back();
    EXPECT_EQ(outcome.errors, lines.back() + "\n") << r.name;
    // Rejected before the echo: the report holds the header and the message.
    EXPECT_EQ(lines.size(), 20u) << r.name;
    EXPECT_EQ(outcome.plot, "") << r.name;
  }
}

// ---- The place of the rejected value -------------------------------------------------------

// A rejection ends with the file, line, record and value of what it names, and its text as
// written. Lines of the default deck: records 4 to 9 on lines 4 to 9, soil row i's records 10
// and 11 on lines 8 + 2i and 9 + 2i.
TEST(InputChecks, RejectionsNameThePlaceOfTheValue) {
  // The expected line is split in two because the folder of the run is known only afterwards; it
  // is put between message and where. A line of 0 leaves the deck as rendered, for the case whose
  // bad value sits in the CPT text.
  struct Case {
    const char* name;
    int line;          // the deck line replaced
    const char* text;  // its new text
    std::optional<std::string> cpt;
    bool cptSwitch;
    const char* message;  // the words, then the file name, then `where`
    const char* where;
  };
  const Case cases[] = {
      {"unit system",
       4,
       "3 5 4 0",
       {},
       false,
       "input rejected: the unit system is 3; it must be 1 (English) or 2 (SI); unit 7, file ",
       "deck.dat, line 4: record 4, value 1 (unit system) \"3\""},
      {"soil type of a later row",
       14,
       "20 4.0 0.8 55 0 0",
       {},
       false,
       "input rejected: the soil type of soil row 3 is 4; it must be 1 (sand), 2 (clay) or 3 "
       "(silt); unit 7, file ",
       "deck.dat, line 14: soil row 3, record 10, value 2 (soil type) \"4.0\""},
      {"LRFD factor beyond any pile",
       13,
       "0 0 0 20 0 0 0 0 0 2E20 1 0 0 0",
       {},
       false,
       "input rejected: the LRFD factor on unit friction of soil row 2 is 2e+20; no value of a "
       "pile or its soil is beyond 1e+15 in size; unit 7, file ",
       "deck.dat, line 13: soil row 2, record 11, value 10 (LRFD factor on unit friction) "
       "\"2E20\""},
      {"modulus",
       5,
       "0 0 24 23 0 55 5",
       {},
       false,
       "input rejected: the modulus of elasticity is 0; it must be positive; unit 7, file ",
       "deck.dat, line 5: record 5, value 5 (modulus of elasticity) \"0\""},
      // A record continued on the next line: the value is found on the line it was written on.
      {"modulus on a continuation line",
       5,
       "0 0 24 23\n  0, 55 5",
       {},
       false,
       "input rejected: the modulus of elasticity is 0; it must be positive; unit 7, file ",
       "deck.dat, line 6: record 5, value 5 (modulus of elasticity) \"0\""},
      {"cone resistance beyond any pile", 0, "", "0 2\n0 100\n10 -5D16\n", true,
       "input rejected: the cone resistance of CPT point 2 is -5e+16; no value of a pile or its "
       "soil is beyond 1e+15 in size; unit 4, file ",
       "deck.cpt, line 3: CPT point 2, record 2, value 2 (cone resistance) \"-5D16\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputDeck d;
    if (c.cptSwitch) d.cptDataSwitch = 1;
    std::vector<std::string> lines = splitLines(renderInputDeck(d));
    if (c.line > 0) lines[static_cast<std::size_t>(c.line - 1)] = c.text;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    std::string folder;
    const auto outcome = testing::runInputText(text, c.cpt, "deck", &folder);
    EXPECT_EQ(outcome.status, 3);
    const auto report = splitLines(outcome.report);
    ASSERT_FALSE(report.empty());
    // The whole line is compared, not a phrase, so wording, unit number, path and quoted text must
    // agree to the character.
    EXPECT_EQ(report.back(), c.message + folder + c.where);
  }
}

// ---- Edges that pass ---------------------------------------------------------------------------

class ValidInput : public ::testing::Test {
 protected:
  // Reads and validates without running an analysis, so an exception from either step reaches the
  // EXPECT_NO_THROW around the call. A new state is made each time, which lets one test check
  // several decks without values left from the one before.
  void check(const InputDeck& deck) {
    s = std::make_unique<AnalysisState>();
    InputFile input(7, "deck.dat");
    input.openText(renderInputDeck(deck));
    readInputFile(input, s->input);
    validateInput(s->input);
  }
  std::unique_ptr<AnalysisState> s;
};

// The second deck changes only the unit code and keeps the numbers, so the same values must pass
// under both systems.
TEST_F(ValidInput, DefaultDeckAndItsSiCounterpartPass) {
  EXPECT_NO_THROW(check(InputDeck{}));
  InputDeck d;
  d.unitSystem = 2;
  EXPECT_NO_THROW(check(d));
}

// 505 less 5 leaves 500 increments, and the steps are one more than the increments: 501, the last
// count allowed. The rejected deck with 502 lies just past it.
TEST_F(ValidInput, FiveHundredAndOneStepsPass) {
  InputDeck d;
  d.totalLength = 505;
  d.stickup = 5;  // 500 increments of 1 ft
  EXPECT_NO_THROW(check(d));
}

// With a perimeter given, an outside diameter of 0 is accepted. The bore of 5 would fail against
// that 0 if it were still compared.
TEST_F(ValidInput, NonCircularPileNeedsNoDiameter) {
  InputDeck d;
  d.pileType = 3;
  d.perimeter = 48;
  d.tipArea = 144;
  d.outsideDiameter = 0;
  d.insideDiameter = 5;  // cleared by the perimeter rule
  EXPECT_NO_THROW(check(d));
}

TEST_F(ValidInput, ClosedPileWithoutBore) {
  InputDeck d;
  d.insideDiameter = 0;
  d.pileEnd = 1;
  EXPECT_NO_THROW(check(d));
}

// This is the counterpart of the rejected deck that lacks both values: the strength is 0, and the
// cone resistance alone carries the row.
TEST_F(ValidInput, CptClayNeedsOnlyOneOfStrengthAndConeResistance) {
  InputDeck d = cptDeck();
  d.soil[2].property[8] = 0;
  d.soil[2].property[12] = 20000;  // psf
  EXPECT_NO_THROW(check(d));
}

// Both zeros are rejected under switch 1, the remolded strength in row 4 and the unit weight in
// row 1.
TEST_F(ValidInput, CptChecksApplyOnlyWithSwitchOne) {
  InputDeck d;
  d.cptDataSwitch = 2;
  d.soil[3].property[9] = 0;
  d.soil[0].property[3] = 0;
  EXPECT_NO_THROW(check(d));
}

// A single user value in the last row is enough; the other three rows need none.
TEST_F(ValidInput, UserMethodWithOneUserValue) {
  InputDeck d;
  d.loadTransferMethod = 5;
  d.soil[3].property[14] = 40000;  // unit end bearing, psf
  EXPECT_NO_THROW(check(d));
}

TEST_F(ValidInput, ConeMethodWithCptData) {
  InputDeck d = cptDeck();
  d.loadTransferMethod = 8;
  EXPECT_NO_THROW(check(d));
}

// One row is enough to satisfy the rule that rejects a section table without rows.
TEST_F(ValidInput, SectionTableWithRows) {
  InputDeck d;
  d.sectionOption = 3;
  d.sections = {{0, 30}};
  EXPECT_NO_THROW(check(d));
}

// ---- The shipped examples -----------------------------------------------------------------------

TEST(ShippedExamples, EveryExamplePassesEveryInputCheck) {
  // The folder is a macro that has to be defined when this file is compiled.
  const std::string dir = QUARN_EXAMPLES_DIR;
  struct Example {
    const char* input;
    const char* cpt;
  };
  const Example examples[] = {
      {"pipe-sand-over-clay/pipe-sand-over-clay.dat", ""},
      {"pipe-cpt-si/pipe-cpt-si.dat", "pipe-cpt-si/pipe-cpt-si.cpt"},
      {"h-pile-sand/h-pile-sand.dat", ""},
      {"precast-clay-tension/precast-clay-tension.dat", ""},
  };
  for (const Example& e : examples) {
    // The first character decides: an entry without a name gives an empty path instead of the bare
    // folder.
    const std::string cpt = *e.cpt ? dir + "/" + e.cpt : std::string();
    const auto outcome = testing::runInputFile(dir + "/" + e.input, cpt, true);
    EXPECT_EQ(outcome.status, 0) << e.input << ": " << outcome.errors;
    EXPECT_EQ(outcome.errors, "") << e.input;
    EXPECT_EQ(outcome.console.find("NO SOIL"), std::string::npos) << e.input;
    // Rejections come before the echo, so finding its heading shows that the run got past the
    // checks.
    EXPECT_NE(outcome.report.find("* INPUT INFORMATION *"), std::string::npos) << e.input;
  }
}

}  // namespace
}  // namespace quarn
