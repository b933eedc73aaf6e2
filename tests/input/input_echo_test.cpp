// The report's header and input echo, line by line, for an English and an SI run, and the
// variants of the echo that depend on the pile, the loading and the soil rows.
//
// Every expected line below is written from the line layouts: 10X is ten blanks, Fw.d a number
// right-aligned in w columns, A3 a label of exactly three characters. Adjacent string literals
// are the fields of one line, left to right.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "input/input.hpp"
#include "model/analysis_state.hpp"
#include "model/units.hpp"
#include "support/input_deck.hpp"
#include "textio/text_file.hpp"

namespace quarn {
namespace {

using testing::clayRow;
using testing::InputDeck;
using testing::runDeck;
using testing::sandRow;
using testing::splitLines;

// Mimics an A field of fixed width. resize pads a short text with blanks and would cut a long one:
// "J-100" at width 60 is followed by 55 blanks. The padding matters because report lines are
// compared whole, trailing blanks included.
std::string text(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

// A std::string rather than a literal, so that + can join it to the fields that follow.
// kResultBanner below is built from it when the program starts, and objects in one file are
// initialized in order of definition, so this one must stay above.
const std::string kTen(10, ' ');

// 5 March 2026, 09:07:03 UTC.
constexpr const char* kFixedEpoch = "1772701623";

// Pins the time that the header prints, without which the date line would change from run to run.
// The variable belongs to the whole process, so it is removed after each test to keep it from
// reaching others.
class FixedClock : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SOURCE_DATE_EPOCH", kFixedEpoch, 1); }
  void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
};

// The header of a run whose files are <folder>pile.dat, pile.out and pile.plt.
std::vector<std::string> expectedHeader(const std::string& folder) {
  return {
      "     " + std::string(73, '='),
      "",
      "                       A Program for Analyzing the Axial Capacity ",
      "                       and Short-term Settlement of Driven Piles ",
      "                                 under Axial Loading. ",
      "",
      "     " + std::string(73, '='),
      "",
      "",
      "     Path to file locations      : " + folder,
      "     Name of input data file     : pile.dat",
      "     Name of output file         : pile.out",
      "     Name of plot output file    : pile.plt",
      " ",  // the empty free-form record
      "     " + std::string(73, '-'),
      "                          Time and Date of Analysis",
      "     " + std::string(73, '-'),
      "",
      "               Date:  March 05, 2026     Time:  09:07:03",
  };
}

// Expected right after the echo in the full-run tests. Since expectLines ignores what follows its
// last expected line, this banner is what reveals a surplus line at the end of the echo: it would
// push the banner down and break the match.
const std::vector<std::string> kResultBanner = {
    "",
    "",
    "",
    "1",
    kTen + "**********************",
    kTen + "* COMPUTATION RESULT *",
    kTen + "**********************",
};

// Compares a stretch of the report that begins at index from. Lines after the stretch are ignored,
// so a test can stop before the computed results. Missing lines are caught by the length check at
// the end, not by the loop.
void expectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                 std::size_t from = 0) {
  // The loop stops at the shorter of the two, so a short report is never read past its end.
  // EXPECT_EQ carries on after a mismatch, which shows whether one line is wrong or the rest has
  // shifted.
  for (std::size_t i = 0; i < expected.size() && from + i < actual.size(); ++i) {
    EXPECT_EQ(actual[from + i], expected[i]) << "report line " << from + i + 1;
  }
  EXPECT_GE(actual.size(), from + expected.size()) << "report too short";
}

// ---- English: an open-ended steel pipe pile in sand over clay -------------------------------

InputDeck englishDeck() {
  InputDeck d;  // 24 x 23 in pipe, 55 ft with 5 ft stick-up, increment 1 ft, profile to 60 ft
  d.title = "English pipe pile test";
  d.designer = "A. Engineer";
  d.jobNumber = "J-100";
  // A layer takes two rows, its top and its bottom, so the depth of 20 ft appears twice: once as
  // the end of the sand and once as the start of the clay. The arguments are depth, unit weight,
  // friction angle and blow count for sand, and depth, unit weight, strength and remolded strength
  // for clay.
  d.soil = {sandRow(0, 120, 32, 15), sandRow(20, 57.6, 32, 20), clayRow(20, 55, 1000, 500),
            clayRow(60, 55, 2000, 1000)};
  // The blow count ends up in this column, so the 99 must not show anywhere: the echo has 15.00
  // under BLOW COUNT for this row.
  d.soil[0].property[10] = 99;  // the tenth value of a sand row is lost
  // Only the sand rows get LRFD factors. The clay rows are left as clayRow makes them and must be
  // echoed with 1.000 for both, so the table covers given and default factors.
  for (int r : {0, 1}) {
    d.soil[r].property[15] = 0.45;
    d.soil[r].property[16] = 0.5;
  }
  // With K, Nq and both limits given, the clay rows carry no marker, in contrast to the sand rows,
  // which lack all four. One deck thus shows both forms of the two soil tables.
  for (int r : {2, 3}) {
    d.soil[r].property[2] = 1.0;  // K and Nq given
    d.soil[r].property[5] = 9.0;
    d.soil[r].property[6] = 2000;   // psf
    d.soil[r].property[7] = 40000;  // psf
  }
  return d;
}

// A comma ends a report line; literals without a comma between them run together. A comma lost
// between two entries therefore merges two lines without a compile error, and the comparison then
// fails from that line on.
std::vector<std::string> englishEcho() {
  // In the first soil table a marker takes its two columns from the next field: "* " and an
  // 11-column unit weight fill the same 13 columns as an unmarked one, so the numbers stay
  // aligned. Rows of the second table start with nine blanks, not ten. The layout there is
  // 0.20E+01 for 2000 psf, shown as 2 ksf with two digits.
  return {
      // Input banner.
      "",
      "",
      "",
      "1",
      kTen + "*********************",
      kTen + "* INPUT INFORMATION *",
      kTen + "*********************",
      // Project: A70 and A60 write the texts at their full width.
      "",
      "",
      "",
      kTen + text("English pipe pile test", 70),
      "",
      kTen + "DESIGNER   : " + text("A. Engineer", 60),
      "",
      kTen + "JOB NUMBER : " + text("J-100", 60),
      // Load transfer method; the trailing "/" of the heading leaves an empty line.
      "",
      "",
      kTen + "METHOD FOR UNIT LOAD TRANSFERS : ",
      "",
      kTen + "- API RP 2A (American Petroleum Institute)",
      kTen + "  Unfactored Unit Side Friction and Unit Side Resistance are used.",
      // Capacity methods 1 to 4; USACE with its critical depth rule 0.
      "",
      "",
      "",
      kTen + "COMPUTATION METHOD(S) FOR PILE CAPACITY : ",
      "",
      kTen + "- FHWA (Federal Highway Administration)",
      kTen + "- USACE (U.S. Army Corps of Engineers)",
      kTen + "  # Critical Depth Method for Sand:",
      kTen + "    10 to 20 Pile Diameter based on the Density",
      kTen + "- Revised Lambda",
      kTen + "- API RP 2A (American Petroleum Institute)",
      // Loading.
      "",
      "",
      kTen + "TYPE OF LOADING : ",
      kTen + "- COMPRESSION  ",
      // Pile type.
      "",
      "",
      kTen + "PILE TYPE : ",
      "",
      kTen + "Steel pipe pile or non-tapered portion of monotube pile",
      kTen + "- Open-Ended Pile",
      // Stiffness: E10.3 of 29,000,000 is 0.290E+08; area 0.7854 x (24^2 - 23^2) = 36.9138.
      "",
      "",
      kTen + "DATA FOR AXIAL STIFFNESS : ",
      "",
      kTen +
          "- MODULUS OF ELASTICITY     ="
          " 0.290E+08"
          " "
          "PSI",
      kTen +
          "- CROSS SECTION AREA        ="
          "     36.91"
          " "
          "IN2",
      // Pile properties; the enhanced end defaults to the total length (55 - 1E-7 shows
      // 55.00), which differs from the embedded 50 ft, so its lines are written.
      "",
      "",
      kTen + "CIRCULAR PILE PROPERTIES : ",
      "",
      kTen +
          "- OUTSIDE DIAMETER, OD      ="
          "     24.00"
          " "
          "IN.",
      kTen +
          "- INTERNAL DIAMETER, ID     ="
          "     23.00"
          " "
          "IN.",
      kTen +
          "- TOTAL PILE LENGTH, TL     ="
          "     55.00"
          " "
          "FT.",
      kTen +
          "- BATTER ANGLE              ="
          "      0.00"
          " "
          "DEG",
      kTen +
          "- PILE STICKUP LENGTH, PSL  ="
          "      5.00"
          " "
          "FT.",
      kTen +
          "- ZERO FRICTION LENGTH, ZFL ="
          "      0.00"
          " "
          "FT.",
      kTen + "- INCREMENT OF PILE LENGTH",
      kTen +
          "  USED IN COMPUTATION       ="
          "      1.00"
          " "
          "FT.",
      kTen + "- LENGTH OF ENHANCED ",
      kTen +
          "  END SECTION               ="
          "     55.00"
          " "
          "FT.",
      kTen + "- INTERNAL DIAMETER OF ",
      kTen +
          "  ENHANCED END SECTION      ="
          "     23.00"
          " "
          "IN.",
      "",
      "",
      kTen + "PLUGGED/UNPLUGGED CONDITIONS : ",
      kTen + "Internal Pile Plug Calculated by Program",
      // First soil table. Sand rows: K 0 shows 0.80 "* ", Nq 0 shows the estimate for
      // delta = 32 - 5 = 27: 20 + (27 - 25) / 5 x (40 - 20) = 28, marked "**".
      "",
      "",
      "",
      kTen + "SOIL INFORMATIONS :",
      "",
      kTen + std::string(53, ' '),
      "",
      kTen + "                  LATERAL    EFFECTIVE    FRICTION   BEARING",
      kTen + "          SOIL    EARTH      UNIT         ANGLE      CAPACITY",
      kTen + " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR",
      kTen +
          "  "
          "FT." +
          std::string(24, ' ') + "LB/FT^3",
      kTen +
          "   0.00"
          "   "
          "SAND"
          "      0.80"
          "* "
          "     120.00"
          "        32.00"
          "     28.00"
          "**",
      kTen +
          "  20.00"
          "   "
          "SAND"
          "      0.80"
          "* "
          "      57.60"
          "        32.00"
          "     28.00"
          "**",
      kTen +
          "  20.00"
          "   "
          "CLAY"
          "      1.00"
          "        55.00"
          "         0.00"
          "      9.00",
      kTen +
          "  60.00"
          "   "
          "CLAY"
          "      1.00"
          "        55.00"
          "         0.00"
          "      9.00",
      " ",  // the empty free-form record before the notes
      kTen + "*  VALUE ASSUMED BY THE PROGRAM ",
      kTen + "** VALUE ESTIMATED BY THE PROGRAM BASED ON FRICTION ANGLE",
      // Second soil table, stresses in ksf. Sand: no limits given, 9999999 shows 0.10E+08 "*";
      // the blow count moved to the tenth column, the ninth is 0. Clay: 2000 psf and
      // 40000 psf are 2 and 40 ksf, su 1000 and 2000 psf are 1 and 2 ksf.
      "",
      "",
      "",
      kTen + "MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ",
      kTen + "UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  UNIT END",
      kTen + "FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   BEARING",
      kTen + "  KSF       KSF        KSF       KSF               KSF       KSF",
      "         "
      " 0.10E+08"
      "*"
      " 0.10E+08"
      "*"
      "       0.00"
      "      0.00"
      "  15.00"
      "       0.00"
      "      0.00",
      "         "
      " 0.10E+08"
      "*"
      " 0.10E+08"
      "*"
      "       0.00"
      "      0.00"
      "  20.00"
      "       0.00"
      "      0.00",
      "         "
      " 0.20E+01"
      " "
      " 0.40E+02"
      " "
      "       1.00"
      "      0.50"
      "   0.00"
      "       0.00"
      "      0.00",
      "         "
      " 0.20E+01"
      " "
      " 0.40E+02"
      " "
      "       2.00"
      "      1.00"
      "   0.00"
      "       0.00"
      "      0.00",
      "",
      kTen + "* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING ",
      kTen + "  WERE SET TO BE 0.10E+08 BECAUSE THE USER DOES NOT ",
      kTen + "  PLAN TO LIMIT THE COMPUTED DATA.",
      // LRFD factors.
      "",
      "",
      "",
      kTen + "         LRFD FACTOR  LRFD FACTOR    ",
      kTen + "          ON UNIT      ON UNIT       ",
      kTen + " DEPTH    FRICTION     BEARING   ",
      kTen + "  FT.",
      kTen +
          "   0.00"
          " "
          "   0.450"
          "    "
          "   0.500",
      kTen +
          "  20.00"
          " "
          "   0.450"
          "    "
          "   0.500",
      kTen +
          "  20.00"
          " "
          "   1.000"
          "    "
          "   1.000",
      kTen +
          "  60.00"
          " "
          "   1.000"
          "    "
          "   1.000",
  };
}

// The expected text is put together after the run, because the header prints the folder, which
// runDeck hands back only then.
TEST_F(FixedClock, EnglishReportOpensWithHeaderEchoAndResultBanner) {
  std::string folder;
  const auto outcome = runDeck(englishDeck(), {}, "pile", &folder);
  // Stops at once if the run reported an error, since a rejected run has no echo and the line
  // comparison would only add noise.
  ASSERT_EQ(outcome.errors, "");
  const auto lines = splitLines(outcome.report);
  std::vector<std::string> expected = expectedHeader(folder);
  for (const auto& line : englishEcho()) expected.push_back(line);
  for (const auto& line : kResultBanner) expected.push_back(line);
  expectLines(lines, expected);
}

// The console gets the same nine opening lines as the report, but the progress line follows where
// the report goes on with the file names.
TEST_F(FixedClock, ConsoleShowsBannerAndProgressLine) {
  const auto outcome = runDeck(englishDeck());
  const std::string banner =
      "     " + std::string(73, '=') + "\n\n" +
      "                       A Program for Analyzing the Axial Capacity \n" +
      "                       and Short-term Settlement of Driven Piles \n" +
      "                                 under Axial Loading. \n\n" + "     " +
      std::string(73, '=') + "\n\n\n";
  const std::string proceeding = "\n\n         COMPUTATION IS PROCEEDING........\n";
  // Only the start of the console text is compared, so later output is free to change. substr
  // shortens its length to what is there, so a console text that is too short gives a mismatch,
  // not an exception.
  EXPECT_EQ(outcome.console.substr(0, banner.size() + proceeding.size()), banner + proceeding);
}

// ---- SI: an open-ended pipe pile with CPT data, every method and every option ---------------

InputDeck siDeck() {
  // The deck turns on what the English one leaves off, so that the optional lines appear together
  // in one echo. A change to a value must be carried into siEcho, which is written out by hand and
  // not derived from this deck.
  InputDeck d;
  d.title = "SI CPT pipe pile";
  d.designer = "B. Engineer";
  d.jobNumber = "SI-7";
  d.unitSystem = 2;
  d.outputInterval = 2;
  d.outsideDiameter = 610;  // mm
  d.insideDiameter = 560;
  d.elasticModulus = 2.1e8;  // kPa
  // The 16.22 m equals the embedded 15 m plus twice the diameter of 0.61 m. The profile bottom at
  // 20 m lies below that depth.
  d.totalLength = 16;        // m, 1 m stick-up: 15 m embedded, 16.22 m required
  d.stickup = 1;
  // A length of 2 m differs from the embedded 15 m, so the end section is echoed, with its own
  // bore of 530 mm beside the main bore of 560 mm.
  d.enhancedEndLength = 2.0;
  d.enhancedEndInsideDiameter = 530;
  d.zeroFrictionLength = 0.5;
  d.lengthIncrement = 0.5;
  d.loadTransferMethod = 7;  // ICP
  d.cptDataSwitch = 1;
  // Switches the wording under the load transfer method from "Unfactored" to "Reduced" unit side
  // friction.
  d.reducedResistanceSwitch = 1;
  // With the nine flags set, the echo must list nine capacity methods in this order. The fourth
  // flag is API, which also lets the tension reduction factor appear.
  d.methodSelected = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  d.profileBottomDepth = 20;

  // Property 6, the friction limit, is not set, so the echo shows 0.10E+08 with a star, while the
  // bearing limit of 12000 kPa shows as 0.12E+05 without one. LRFD factors are not set either and
  // appear as 1.000.
  auto sand = [](double depth, double unitWeight, double blowCount) {
    auto row = sandRow(depth, unitWeight, 33, blowCount);
    row.property[2] = 0.8;
    row.property[5] = 25;
    row.property[7] = 12000;  // kPa
    row.property[10] = 0.9;   // lost
    row.property[13] = 10;    // user unit skin friction, kPa
    // The user friction of 10 kPa has no place in the expected echo: in the SI table that column
    // shows property 11, which is 0 for sand. The values set at 17 to 19 have no expected line
    // either.
    row.property[17] = 25;    // mm
    row.property[18] = 5;
    row.property[19] = 0.9;
    return row;
  };
  // K and Nq are left out, so these rows show the assumed 0.80 and the estimated 8.00 with their
  // markers. The yield stress ratio sits in the column that holds the blow count for sand, so 2.5
  // appears under BLOW COUNT in one table and under YIELD STRESS RATIO in another.
  auto clay = [](double depth, double su, double remolded, double ysr, double pi, double qc,
                 double maxFriction, double userBearing) {
    auto row = clayRow(depth, 8.0, su, remolded);
    row.property[6] = maxFriction;
    row.property[10] = ysr;
    row.property[11] = pi;
    row.property[12] = qc;
    // The user bearing is not echoed in the SI run: the last column of the second table shows the
    // cone resistance instead, 900.00 for the first clay row and not 1500.
    row.property[14] = userBearing;
    row.property[15] = 0.9;
    row.property[16] = 0.8;
    row.property[19] = 0.8;
    return row;
  };
  // The depth of 8 m is given twice, as the bottom of the sand and the top of the clay. That again
  // makes two rows for a layer.
  d.soil = {sand(0, 18.5, 12), sand(8, 9.5, 18), clay(8, 60, 30, 2.5, 25, 900, 100, 1500),
            clay(20, 90, 40, 2.0, 30, 1300, 120, 2000)};

  // The t-z and tip movement settings have no line in siEcho. They add input to be read, and the
  // echo must come out right in spite of it.
  d.tzDepthSwitch = 1;
  d.tzDepths = {5, 12};
  // Loading type 1 is tension. As API is among the chosen methods, the factor of 0.8 gets its own
  // line under it.
  d.loadingType = 1;
  d.tensionReductionFactor = 0.8;
  // Condition 2 is echoed as unplugged. The default deck shows "Calculated by Program" in its
  // place, and condition 1 shows "Plugged".
  d.plugCondition = 2;
  d.usaceLongPile = 1;
  // Option 2 replaces the single area line by a table of distance and area. With two decimals the
  // area of 0.046 m2 is printed as 0.05, so the echo cannot show a change in the third decimal.
  d.sectionOption = 2;
  d.sections = {{0, 0.046}, {15, 0.046}};
  // Rule 2 prints the depth given by the user, 6.50, where the English echo has a text about 10 to
  // 20 pile diameters.
  d.usaceCriticalDepthMethod = 2;
  d.usaceCriticalDepth = 6.5;
  d.tzModifierSwitch = 1;
  d.tzModifiers = {{0, 1.0, 1.0}};
  d.tipMovementSwitch = 1;
  d.tipMovements = {0.01, 0.02};
  d.tipModifierSwitch = 1;
  return d;
}

// The second number of the first line is the count of points, three, and each later line gives a
// depth and a cone resistance. These resistances do not show in the echo: its CPT table takes 900
// and 1300 from the clay rows of the deck, and has 0 for sand.
const char* const kSiCpt = "1 3\n0 0\n10 8000\n20 15000\n";

std::vector<std::string> siEcho() {
  // Unit labels have a fixed width of three, so "M. " and "M2 " end in a blank that must be kept
  // even at the end of a line. Stresses are not scaled: a strength of 60 kPa is printed as 60.00,
  // where the English table divides psf by 1000.
  return {
      "",
      "",
      "",
      "1",
      kTen + "*********************",
      kTen + "* INPUT INFORMATION *",
      kTen + "*********************",
      "",
      "",
      "",
      kTen + text("SI CPT pipe pile", 70),
      "",
      kTen + "DESIGNER   : " + text("B. Engineer", 60),
      "",
      kTen + "JOB NUMBER : " + text("SI-7", 60),
      "",
      "",
      kTen + "METHOD FOR UNIT LOAD TRANSFERS : ",
      "",
      kTen + "- ICP/MTD (Imperial College of London)",
      kTen + "  Reduced Unit Side Friction and Unit Side Resistance are used.",
      "",
      "",
      "",
      kTen + "COMPUTATION METHOD(S) FOR PILE CAPACITY : ",
      "",
      kTen + "- FHWA (Federal Highway Administration)",
      kTen + "- USACE (U.S. Army Corps of Engineers)",
      kTen + "  # Critical Depth Method for Sand:",
      // The SI length label "M. " keeps its trailing blank.
      kTen +
          "    At User-Specified Critical Depth ="
          "      6.50"
          " "
          "M. ",
      kTen + "  Use Long Pile Option",
      kTen + "- Revised Lambda",
      kTen + "- API RP 2A (American Petroleum Institute)",
      kTen + "- Load-transfer Units specified by User",
      kTen + "- NGI (Norwegian Geotechnical Institute)",
      kTen + "- ICP/MTD (Imperial College of London)",
      kTen + "  # Use Undrained Condition for Clay",
      kTen + "- FUGRO (Offshore Driven Piles in Sand)",
      kTen + "- UWA (University of Western Australia)",
      // Tension with API selected: the reduction factor follows.
      "",
      "",
      kTen + "TYPE OF LOADING : ",
      kTen + "- TENSION  ",
      kTen +
          "  REDUCTION FACTOR FOR TENSION LOADING ="
          "      0.80",
      "",
      "",
      kTen + "PILE TYPE : ",
      "",
      kTen + "Steel pipe pile or non-tapered portion of monotube pile",
      kTen + "- Open-Ended Pile",
      // E10.3 of 210,000,000 is 0.210E+09; the areas along the pile (option 2) are listed.
      "",
      "",
      kTen + "DATA FOR AXIAL STIFFNESS : ",
      "",
      kTen +
          "- MODULUS OF ELASTICITY     ="
          " 0.210E+09"
          " "
          "KPA",
      kTen + "- CROSS SECTION AREA ALONG PILE LENGTH",
      kTen +
          " DIST.,"
          "M. " +
          kTen +
          " AREA,"
          "M2 ",
      kTen + "      0.00" + kTen + "      0.05",
      kTen + "     15.00" + kTen + "      0.05",
      "",
      "",
      kTen + "CIRCULAR PILE PROPERTIES : ",
      "",
      kTen +
          "- OUTSIDE DIAMETER, OD      ="
          "    610.00"
          " "
          "MM.",
      kTen +
          "- INTERNAL DIAMETER, ID     ="
          "    560.00"
          " "
          "MM.",
      kTen +
          "- TOTAL PILE LENGTH, TL     ="
          "     16.00"
          " "
          "M. ",
      kTen +
          "- BATTER ANGLE              ="
          "      0.00"
          " "
          "DEG",
      kTen +
          "- PILE STICKUP LENGTH, PSL  ="
          "      1.00"
          " "
          "M. ",
      kTen +
          "- ZERO FRICTION LENGTH, ZFL ="
          "      0.50"
          " "
          "M. ",
      kTen + "- INCREMENT OF PILE LENGTH",
      kTen +
          "  USED IN COMPUTATION       ="
          "      0.50"
          " "
          "M. ",
      kTen + "- LENGTH OF ENHANCED ",
      kTen +
          "  END SECTION               ="
          "      2.00"
          " "
          "M. ",
      kTen + "- INTERNAL DIAMETER OF ",
      kTen +
          "  ENHANCED END SECTION      ="
          "    530.00"
          " "
          "MM.",
      "",
      "",
      kTen + "PLUGGED/UNPLUGGED CONDITIONS : ",
      kTen + "Unplugged for open-ended pile",
      // Sand rows give K and Nq; clay rows give neither: K 0.80 "* ", Nq estimated for
      // delta = 0 - 5, below the first breakpoint: 8.
      "",
      "",
      "",
      kTen + "SOIL INFORMATIONS :",
      "",
      kTen + std::string(53, ' '),
      "",
      kTen + "                  LATERAL    EFFECTIVE    FRICTION   BEARING",
      kTen + "          SOIL    EARTH      UNIT         ANGLE      CAPACITY",
      kTen + " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR",
      kTen +
          "  "
          "M. " +
          std::string(24, ' ') + "KN/M^3 ",
      kTen +
          "   0.00"
          "   "
          "SAND"
          "      0.80"
          "        18.50"
          "        33.00"
          "     25.00",
      kTen +
          "   8.00"
          "   "
          "SAND"
          "      0.80"
          "         9.50"
          "        33.00"
          "     25.00",
      kTen +
          "   8.00"
          "   "
          "CLAY"
          "      0.80"
          "* "
          "       8.00"
          "         0.00"
          "      8.00"
          "**",
      kTen +
          "  20.00"
          "   "
          "CLAY"
          "      0.80"
          "* "
          "       8.00"
          "         0.00"
          "      8.00"
          "**",
      " ",
      kTen + "*  VALUE ASSUMED BY THE PROGRAM ",
      kTen + "** VALUE ESTIMATED BY THE PROGRAM BASED ON FRICTION ANGLE",
      // SI stresses stay in kPa. Columns 11 and 12 still hold the values read (PI and qc).
      "",
      "",
      "",
      kTen + "MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ",
      kTen + "UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  UNIT END",
      kTen + "FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   BEARING",
      kTen + "  KPA       KPA        KPA       KPA               KPA       KPA",
      "         "
      " 0.10E+08"
      "*"
      " 0.12E+05"
      " "
      "       0.00"
      "      0.00"
      "  12.00"
      "       0.00"
      "      0.00",
      "         "
      " 0.10E+08"
      "*"
      " 0.12E+05"
      " "
      "       0.00"
      "      0.00"
      "  18.00"
      "       0.00"
      "      0.00",
      "         "
      " 0.10E+03"
      " "
      " 0.10E+08"
      "*"
      "      60.00"
      "     30.00"
      "   2.50"
      "      25.00"
      "    900.00",
      "         "
      " 0.12E+03"
      " "
      " 0.10E+08"
      "*"
      "      90.00"
      "     40.00"
      "   2.00"
      "      30.00"
      "   1300.00",
      "",
      kTen + "* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING ",
      kTen + "  WERE SET TO BE 0.10E+08 BECAUSE THE USER DOES NOT ",
      kTen + "  PLAN TO LIMIT THE COMPUTED DATA.",
      "",
      "",
      "",
      kTen + "         LRFD FACTOR  LRFD FACTOR    ",
      kTen + "          ON UNIT      ON UNIT       ",
      kTen + " DEPTH    FRICTION     BEARING   ",
      kTen + "  M. ",
      kTen +
          "   0.00"
          " "
          "   1.000"
          "    "
          "   1.000",
      kTen +
          "   8.00"
          " "
          "   1.000"
          "    "
          "   1.000",
      kTen +
          "   8.00"
          " "
          "   0.900"
          "    "
          "   0.800",
      kTen +
          "  20.00"
          " "
          "   0.900"
          "    "
          "   0.800",
      // CPT table: PI, yield stress ratio (the sand rows show their blow count) and qc.
      "",
      "",
      kTen + std::string(53, ' '),
      "",
      kTen + "        PLASTIC    YIELD      Qc                             ",
      kTen + "         INDEX    STRESS     FROM                            ",
      kTen + " DEPTH     PI      RATIO     CPT                             ",
      kTen +
          "  "
          "M. "
          "      "
          "%" +
          std::string(17, ' ') + "KPA",
      kTen +
          "   0.00"
          " "
          "  0.00"
          "   "
          " 12.00"
          "   "
          " 0.000E+00",
      kTen +
          "   8.00"
          " "
          "  0.00"
          "   "
          " 18.00"
          "   "
          " 0.000E+00",
      kTen +
          "   8.00"
          " "
          " 25.00"
          "   "
          "  2.50"
          "   "
          " 0.900E+03",
      kTen +
          "  20.00"
          " "
          " 30.00"
          "   "
          "  2.00"
          "   "
          " 0.130E+04",
  };
}

// Follows the same steps as the English test, with the CPT text as a second input. The result
// banner must come straight after the last row of the CPT table, which the English echo does not
// have.
TEST_F(FixedClock, SiReportOpensWithHeaderEchoAndResultBanner) {
  std::string folder;
  const auto outcome = runDeck(siDeck(), std::string(kSiCpt), "pile", &folder);
  ASSERT_EQ(outcome.errors, "");
  const auto lines = splitLines(outcome.report);
  std::vector<std::string> expected = expectedHeader(folder);
  for (const auto& line : siEcho()) expected.push_back(line);
  for (const auto& line : kResultBanner) expected.push_back(line);
  expectLines(lines, expected);
}

// ---- Variants, on a state filled directly ----------------------------------------------------

class EchoVariant : public ::testing::Test {
 protected:
  // The report goes to memory, so the tests can read it back without a file. The state is made
  // anew for each test.
  void SetUp() override {
    s = std::make_unique<AnalysisState>();
    s->run.report.openBuffer();
  }
  // Reads the deck as a run would, then writes the echo alone and settles the values it shows.
  std::vector<std::string> echo(const InputDeck& deck) {
    // Input is read but not validated, so a test may echo a deck that a full run would reject, as
    // the one with unit system 0 does.
    InputFile input(7, "deck.dat");
    input.openText(testing::renderInputDeck(deck));
    readInputFile(input, s->input);
    // The labels have to be set before the echo is written, because the echo takes its unit texts
    // from them. They depend on the unit system, so the deck must have been read first.
    setUnitLabels(s->labels, s->input.unitSystem);
    setModulusLabel(s->labels, s->input.unitSystem);
    writeInputEcho(s->input, s->labels, s->run.report);
    // Runs after the echo because it replaces values the echo shows as given. The batter angle,
    // for example, is printed as 10 degrees and is held in radians afterwards. Tests that look
    // into s see the values after this step.
    deriveEchoedValues(s->input);
    // Returns what the buffer holds. A test that echoes twice makes a new state and opens a new
    // buffer first, so that lines of the first echo cannot answer for the second.
    return splitLines(s->run.report.buffer());
  }
  // A line counts only if it matches as a whole, trailing blanks included. EXPECT_FALSE with this
  // function therefore shows that this exact line is absent, not that its words are: a changed
  // number or blank would also make it pass.
  static bool contains(const std::vector<std::string>& lines, const std::string& line) {
    for (const auto& l : lines) {
      if (l == line) return true;
    }
    return false;
  }
  std::unique_ptr<AnalysisState> s;
};

// Pile type 3 without a perimeter is taken as circular. The bore line stays and shows 0.00, while
// the end section and plug lines are dropped.
TEST_F(EchoVariant, ClosedEndedCircularPrecastPileHasNoEnhancedEndNorPlugLines) {
  InputDeck d;
  d.pileType = 3;
  d.pileEnd = 1;
  d.insideDiameter = 0;
  const auto lines = echo(d);
  EXPECT_TRUE(contains(lines, kTen + "Precast concrete pile (Circular/Tubular)"));
  EXPECT_TRUE(contains(lines, kTen + "- Close-Ended Pile"));
  EXPECT_TRUE(contains(lines, kTen + "- INTERNAL DIAMETER, ID     ="
                                     "      0.00"
                                     " "
                                     "IN."));
  EXPECT_FALSE(contains(lines, kTen + "- LENGTH OF ENHANCED "));
  EXPECT_FALSE(contains(lines, kTen + "PLUGGED/UNPLUGGED CONDITIONS : "));
  // Solid circular section: 0.7854 x (24^2 - 0) = 452.39 in2.
  EXPECT_TRUE(contains(lines, kTen + "- CROSS SECTION AREA        ="
                                     "    452.39"
                                     " "
                                     "IN2"));
}

// Being closed is not enough to drop the end section and plug lines: the default pipe pile keeps
// them. The plug text is fixed, so it says "open-ended" for this closed pile too.
TEST_F(EchoVariant, ClosedEndedPipePileStillWritesEnhancedEndAndPlugLines) {
  InputDeck d;
  d.pileEnd = 1;
  d.plugCondition = 1;
  const auto lines = echo(d);
  EXPECT_TRUE(contains(lines, kTen + "- Close-Ended Pile"));
  EXPECT_TRUE(contains(lines, kTen + "- LENGTH OF ENHANCED "));
  EXPECT_TRUE(contains(lines, kTen + "Plugged for open-ended pile"));
}

// The default deck shows these lines because its end section of 55 ft differs from the embedded 50
// ft. Here the two are equal, so the lines go, even though the bore of 22 differs from the main
// bore of 23.
TEST_F(EchoVariant, EnhancedEndEqualToEmbeddedLengthIsNotEchoed) {
  InputDeck d;
  d.enhancedEndLength = 50;  // the embedded length 55 - 5
  d.enhancedEndInsideDiameter = 22;
  d.plugCondition = 7;  // no plug lines for an unknown condition
  const auto lines = echo(d);
  EXPECT_FALSE(contains(lines, kTen + "- LENGTH OF ENHANCED "));
  EXPECT_FALSE(contains(lines, kTen + "PLUGGED/UNPLUGGED CONDITIONS : "));
  // The length kept for the pile is the embedded one, 50, not the total of 55 that the echo
  // prints.
  EXPECT_DOUBLE_EQ(s->input.pile.pileLength, 50.0);
}

// The perimeter is what makes a type 3 pile non-circular. The sizes belong together: a 12 in
// square has a perimeter of 4 x 12 = 48 in and an area of 12 x 12 = 144 in2.
TEST_F(EchoVariant, SquarePrecastPileIsEchoedAsNonCircular) {
  InputDeck d;
  d.pileType = 3;
  d.perimeter = 48;  // 12 in square
  d.tipArea = 144;
  d.outsideDiameter = 0;
  d.insideDiameter = 0;
  d.elasticModulus = 4.0e6;
  d.batterAngle = 10;
  const auto lines = echo(d);
  // The block runs on to the soil heading, which shows that no diameter, end section or plug line
  // comes between. A search for single lines would not reveal an extra line or a changed order.
  const std::vector<std::string> expected = {
      kTen + "NONCIRCULAR PILE PROPERTIES : ",
      "",
      kTen +
          "- TOTAL PILE LENGTH, TL     ="
          "     55.00"
          " "
          "FT.",
      kTen +
          "- BATTER ANGLE              ="
          "     10.00"
          " "
          "DEG",
      kTen +
          "- PILE STICKUP LENGTH, PSL  ="
          "      5.00"
          " "
          "FT.",
      kTen +
          "- ZERO FRICTION LENGTH, ZFL ="
          "      0.00"
          " "
          "FT.",
      kTen +
          "- PERIMETER OF PILE         ="
          "     48.00"
          " "
          "IN.",
      kTen +
          "- TIP AREA OF PILE          ="
          "    144.00"
          " "
          "IN2",
      kTen + "- INCREMENT OF PILE LENGTH",
      kTen +
          "  USED IN COMPUTATION       ="
          "      1.00"
          " "
          "FT.",
      "",
      "",
      "",
      kTen + "SOIL INFORMATIONS :",
  };
  // Finds where the block starts. If the heading is missing, at ends up equal to the number of
  // lines; expectLines then compares nothing, and its length check fails the test.
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != expected[0]) ++at;
  expectLines(lines, expected, at);
  EXPECT_TRUE(contains(lines, kTen + "Precast concrete pile (Square/Rectangular/Orthogonal)"));
  EXPECT_FALSE(contains(lines, kTen + "- Open-Ended Pile"));
  // The area is the tip area as given; the batter angle is in radians after the echo.
  EXPECT_TRUE(contains(lines, kTen + "- CROSS SECTION AREA        ="
                                     "    144.00"
                                     " "
                                     "IN2"));
  // The value of pi has to have these same eight digits. EXPECT_DOUBLE_EQ allows only a few units
  // in the last place, so an angle computed with a fuller pi would fail.
  EXPECT_DOUBLE_EQ(s->input.pile.batterAngle, 10 * 3.1415927 / 180);
}

// Only the first method, FHWA, is chosen. The factor of 0.7 is still in the deck, so its line is
// missing because API is off and not because there is no value to print.
TEST_F(EchoVariant, TensionWithoutApiHasNoReductionFactorLine) {
  InputDeck d;
  d.loadingType = 1;
  d.tensionReductionFactor = 0.7;
  d.methodSelected = {1, 0, 0, 0, 0, 0, 0, 0, 0};
  const auto lines = echo(d);
  EXPECT_TRUE(contains(lines, kTen + "- TENSION  "));
  EXPECT_FALSE(contains(lines, kTen + "  REDUCTION FACTOR FOR TENSION LOADING ="
                                      "      0.70"));
}

// The two halves differ only in the fourth method flag, API, so the flag alone decides whether the
// taper angle is printed.
TEST_F(EchoVariant, TaperAngleOfTimberPileOnlyWithApi) {
  InputDeck d;
  d.pileType = 2;
  d.taperAngle = 2;
  const std::string taper = kTen +
                            "Angle of taper for a tapered pile  (degrees) ="
                            "      2.00";
  d.methodSelected = {1, 0, 0, 1, 0, 0, 0, 0, 0};
  EXPECT_TRUE(contains(echo(d), taper));
  // A new state and buffer are needed before the second echo; otherwise the taper line of the
  // first would still be found.
  s = std::make_unique<AnalysisState>();
  s->run.report.openBuffer();
  d.methodSelected = {1, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(contains(echo(d), taper));
}

// A timber pile has no bore line at all, unlike the precast pile, which prints its bore of 0.00.
TEST_F(EchoVariant, TimberPileShowsSolidCircularLayout) {
  InputDeck d;
  d.pileType = 2;
  d.insideDiameter = 0;
  d.outsideDiameter = 12;
  const auto lines = echo(d);
  EXPECT_TRUE(contains(lines, kTen + "Timber pile"));
  EXPECT_TRUE(contains(lines, kTen + "- OUTSIDE DIAMETER, OD      ="
                                     "     12.00"
                                     " "
                                     "IN."));
  EXPECT_FALSE(contains(lines, kTen + "- INTERNAL DIAMETER, ID     ="
                                      "      0.00"
                                      " "
                                      "IN."));
  EXPECT_FALSE(contains(lines, kTen + "PLUGGED/UNPLUGGED CONDITIONS : "));
  // 0.7854 x 12^2 = 113.0976.
  EXPECT_TRUE(contains(lines, kTen + "- CROSS SECTION AREA        ="
                                     "    113.10"
                                     " "
                                     "IN2"));
}

// The rows show how the markers work together. If K or Nq is missing, both marker fields are
// written and the one for the given value is left blank: row 1 ends in two blanks, and row 3 has
// two blanks after K. If both are given, as in row 2, neither field is written and the line ends
// with the number.
TEST_F(EchoVariant, EarthPressureAssumedWithBearingFactorGiven) {
  InputDeck d;
  d.soil[0].property[5] = 12;   // Nq given, K not
  d.soil[1].property[2] = 1.2;  // both given
  d.soil[1].property[5] = 30;
  d.soil[2].property[2] = 1.0;  // clay rows: K given, Nq not
  d.soil[3].property[2] = 1.0;
  const auto lines = echo(d);
  EXPECT_TRUE(contains(lines, kTen + "   0.00"
                                     "   "
                                     "SAND"
                                     "      0.80"
                                     "* "
                                     "     120.00"
                                     "        32.00"
                                     "     12.00"
                                     "  "));
  EXPECT_TRUE(contains(lines, kTen + "  20.00"
                                     "   "
                                     "SAND"
                                     "      1.20"
                                     "        57.60"
                                     "        32.00"
                                     "     30.00"));
  // The friction angle of clay is 0, so the angle used for the estimate is 0 - 5, below the first
  // breakpoint, and Nq is 8. The blank marker and the 11-column unit weight add up to the usual 13
  // columns.
  EXPECT_TRUE(contains(lines, kTen + "  20.00"
                                     "   "
                                     "CLAY"
                                     "      1.00"
                                     "  "
                                     "      55.00"
                                     "         0.00"
                                     "      8.00"
                                     "**"));
  // The echo changes neither K nor Nq.
  EXPECT_EQ(s->input.soilProperty(1, 2), 0.0);
  // Soil rows count from 1 here and columns from 0, so (3, 5) is the Nq that was left out of
  // d.soil[2]. It is still 0 although the echo printed 8.00.
  EXPECT_EQ(s->input.soilProperty(3, 5), 0.0);
}

// In the first echo K is given and Nq is not, so only the note for the double star may appear.
TEST_F(EchoVariant, NotesFollowOnlyTheMarkersUsed) {
  InputDeck d;
  for (auto& row : d.soil) {
    row.property[2] = 1.0;
    row.property[5] = 0.0;
  }
  auto lines = echo(d);
  EXPECT_FALSE(contains(lines, kTen + "*  VALUE ASSUMED BY THE PROGRAM "));
  EXPECT_TRUE(contains(lines, kTen + "** VALUE ESTIMATED BY THE PROGRAM BASED ON FRICTION ANGLE"));

  // The second echo needs its own buffer, or the note written by the first would make the checks
  // for missing notes fail.
  s = std::make_unique<AnalysisState>();
  s->run.report.openBuffer();
  // Giving Nq and both limits removes the remaining reasons for a marker; K keeps the 1.0 set
  // above.
  for (auto& row : d.soil) {
    row.property[5] = 20.0;
    row.property[6] = 1000;
    row.property[7] = 50000;
  }
  lines = echo(d);
  // No marker of any kind: neither the free-form line nor any note.
  EXPECT_FALSE(contains(lines, " "));
  EXPECT_FALSE(contains(lines, kTen + "** VALUE ESTIMATED BY THE PROGRAM BASED ON FRICTION ANGLE"));
  EXPECT_FALSE(contains(lines, kTen + "* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING "));
}

// Column 11 serves two purposes in an English run: it shows the user friction in the second table
// and PI in the CPT table. The test follows one row through both uses.
TEST_F(EchoVariant, EnglishCptTableShowsConeResistanceInKsfAndRestoresRawColumns) {
  InputDeck d;
  d.cptDataSwitch = 2;             // any value above 0 lists the CPT columns
  d.soil[2].property[11] = 20;     // PI
  d.soil[2].property[12] = 25000;  // qc, psf
  d.soil[2].property[13] = 800;    // user unit friction, psf
  // The expected row is the third soil row, with a strength of 1000 psf shown as 1.00 ksf. Its
  // limits are not given, so both carry a star.
  const auto lines = echo(d);
  // Second table, before the CPT columns are restored: column 11 is the user friction
  // 800 psf = 0.8 ksf, column 12 the user bearing (none).
  EXPECT_TRUE(contains(lines,
                       "         "
                       " 0.10E+08"
                       "*"
                       " 0.10E+08"
                       "*"
                       "       1.00"
                       "      0.50"
                       "   0.00"
                       "       0.80"
                       "      0.00"));
  EXPECT_TRUE(contains(lines, kTen +
                                  "  "
                                  "FT."
                                  "      "
                                  "%" +
                                  std::string(17, ' ') + "KSF"));
  // CPT row: 25000 psf shows as 25 ksf: 0.250E+02.
  EXPECT_TRUE(contains(lines, kTen + "  20.00"
                                     " "
                                     " 20.00"
                                     "   "
                                     "  0.00"
                                     "   "
                                     " 0.250E+02"));
  // After the echo the columns must hold the values as read, with qc in psf: 25000, not the 25
  // that was printed. Scaling the stored value for display would break this.
  EXPECT_EQ(s->input.soilProperty(3, 11), 20.0);
  EXPECT_EQ(s->input.soilProperty(3, 12), 25000.0);
}

TEST_F(EchoVariant, EnglishConeResistanceIsDividedByAThousand) {
  InputDeck d;
  d.cptDataSwitch = 2;
  // 1005 psf / 1000 is the double nearest 1.005, which lies just below it (1.00499999...), so
  // E10.3 rounds it down to 0.100E+01. Multiplying by the double nearest 0.001 would land just
  // above 1.005 and print 0.101E+01.
  d.soil[2].property[12] = 1005;
  // The exact result lies on the border between two printed values: 1.005 is 0.1005 x 10, one
  // digit more than E10.3 shows. The smallest error in the division therefore decides the last
  // digit.
  const auto lines = echo(d);
  EXPECT_TRUE(contains(lines, kTen + "  20.00"
                                     " "
                                     "  0.00"
                                     "   "
                                     "  0.00"
                                     "   "
                                     " 0.100E+01"));
}

// A full run rejects unit system 0 before the echo, so this case is reached only by calling the
// steps one by one. The label is then three blanks, as wide as "PSI", and the line keeps its
// length.
TEST_F(EchoVariant, UnknownUnitSystemLeavesModulusLabelBlank) {
  InputDeck d;
  d.unitSystem = 0;
  const auto lines = echo(d);
  EXPECT_TRUE(contains(lines, kTen + "- MODULUS OF ELASTICITY     ="
                                     " 0.290E+08"
                                     " "
                                     "   "));
}

}  // namespace
}  // namespace quarn
