// The labelled input (TOML, JSON): every shipped deck round-trips to the same InputDeck, defaults
// fill what is left out, and refused files name the file, the line and the key.
#include "tools/labelled_input.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/results_export.hpp"

namespace quarn::tools {
namespace {

namespace fs = std::filesystem;

// Paths in the form readInputDeck takes them.
struct DeckFiles {
  std::string deck;
  std::string cpt;  // empty: none
};

// Each example folder gives the deck that bears the folder's own name, as in name/name.dat. The
// directory iterator promises no order, so tests must not count on a deck's position in the
// result.
std::vector<DeckFiles> shippedDecks() {
  std::vector<DeckFiles> decks;
  for (const auto& folder : fs::directory_iterator(QUARN_EXAMPLES_DIR)) {
    // Files lying directly in the examples folder are not decks of their own and are passed over.
    if (!folder.is_directory()) continue;
    const fs::path deck = folder.path() / (folder.path().filename().string() + ".dat");
    fs::path cpt = deck;
    cpt.replace_extension(".cpt");
    // A CPT file is optional for an example: the path is kept only if the file exists. The two
    // bench decks below are listed with theirs without such a check.
    decks.push_back({deck.string(), fs::exists(cpt) ? cpt.string() : ""});
  }
  const std::string bench = QUARN_BENCH_DATA_DIR;
  decks.push_back({bench + "/largest.dat", bench + "/largest.cpt"});
  decks.push_back({bench + "/largest-english.dat", bench + "/largest-english.cpt"});
  return decks;
}

InputDeck readDeck(const DeckFiles& files) {
  InputDeck deck;
  std::string message;
  // ASSERT_EQ works only in functions that return void. A failed read is therefore recorded here
  // and the caller goes on with whatever the deck holds.
  EXPECT_EQ(readInputDeck(files.deck, files.cpt, deck, message), 0) << message;
  return deck;
}

// Each deck goes to labelled text, back to an InputDeck, out to deck files and in again, and both
// results are compared with the deck first read. A value lost in either writer or either reader
// shows up as a difference.
TEST(LabelledInput, EveryShippedDeckRoundTripsThroughTomlJsonAndTheDeckAgain) {
  const std::vector<DeckFiles> decks = shippedDecks();
  // Without a fixed count, a wrong examples path or a deck not found could leave the loop with
  // less to check and still pass. Adding an example means raising this number.
  ASSERT_EQ(decks.size(), 6u);  // four examples, two bench decks
  const fs::path scratch = fs::temp_directory_path() / "quarn_labelled_round_trip";
  // This succeeds as well if the folder is already there from an earlier run.
  fs::create_directories(scratch);
  for (const DeckFiles& files : decks) {
    // Adds the deck's path to any failure inside the loop, since the checks themselves do not name
    // it.
    SCOPED_TRACE(files.deck);
    const InputDeck deck = readDeck(files);
    // A deck without soil rows would leave the layers, the largest part of the schema, untested.
    ASSERT_FALSE(deck.soilRows.empty());
    for (const LabelledFormat format : {LabelledFormat::toml, LabelledFormat::json}) {
      std::string text;
      std::string message;
      ASSERT_EQ(formatLabelledInput(deck, format, text, message), 0) << message;
      InputDeck back;
      ASSERT_EQ(parseLabelledInput(text, format, "x", back, message), 0) << message << "\n" << text;
      EXPECT_EQ(back, deck);
      // And the labelled form written as a deck reads back as the same deck.
      const std::string deckPath = (scratch / "back.dat").string();
      // The scratch folder is shared, so a back.cpt from an earlier deck may still lie there. The
      // empty path keeps it from being read with a deck that has no CPT points.
      const std::string cptPath = back.cptPoints.empty() ? "" : (scratch / "back.cpt").string();
      ASSERT_EQ(writeInputDeck(back, deckPath, cptPath, message), 0) << message;
      EXPECT_EQ(readDeck({deckPath, cptPath}), deck);
    }
  }
  fs::remove_all(scratch);
}

TEST(LabelledInput, ShippedExamplesInTomlAreTheirDecks) {
  for (const DeckFiles& files : shippedDecks()) {
    // Only the examples are compared with a TOML file of their own; the bench decks are left to
    // the round trip above.
    if (files.deck.find("examples") == std::string::npos) continue;
    SCOPED_TRACE(files.deck);
    fs::path toml = files.deck;
    // The TOML file lies beside the deck and has the same base name.
    toml.replace_extension(".toml");
    InputDeck labelled;
    std::string message;
    ASSERT_EQ(readLabelledInput(toml.string(), LabelledFormat::toml, labelled, message), 0)
        << message;
    EXPECT_EQ(labelled, readDeck(files));
  }
}

TEST(LabelledInput, LeftOutValuesTakeTheirDefaultsAndALayerGivesTwoRows) {
  const std::string text = R"(units = "si"
[pile]
type = "steel_pipe"
outside_diameter = 914
modulus_of_elasticity = 2.1e8
total_length = 30
[analysis]
length_increment = 0.5
profile_bottom_depth = 40
[load_settlement]
load_transfer_method = "api"
tip_movements = [0.001, 0.01]
[[soil.layers]]
top = 0.0
bottom = 12.5
type = { top = "sand", bottom = 3 }
effective_unit_weight = 9.0
friction_angle = { top = 30, bottom = 33 }
)";
  InputDeck deck;
  std::string message;
  ASSERT_EQ(parseLabelledInput(text, LabelledFormat::toml, "pile.toml", deck, message), 0)
      << message;
  // Names turn into the deck's integers: "si" is 2 here, "steel_pipe" 1 and "api" 4.
  EXPECT_EQ(deck.unitSystem, 2);
  EXPECT_EQ(deck.pileType, 1);
  EXPECT_EQ(deck.outsideDiameter, 914.0);
  EXPECT_EQ(deck.outputInterval, 1);            // every step listed
  EXPECT_EQ(deck.tensionReductionFactor, 1.0);  // no reduction
  EXPECT_EQ(deck.loadTransferMethod, 4);        // API
  // The switches have no key in this text; they follow from the lists. It gives no t-z depths, so
  // this one is 0, and it does give tip movements, so the next is 1.
  EXPECT_EQ(deck.tzDepthSwitch, 0);
  EXPECT_EQ(deck.tipMovementSwitch, 1);
  EXPECT_EQ(deck.tipMovements, (std::vector<double>{0.001, 0.01}));
  // One layer becomes a row at its top and a row at its bottom, in that order. A plain value such
  // as the unit weight of 9.0 goes to both rows; a table with top and bottom gives each row its
  // own.
  ASSERT_EQ(deck.soilRows.size(), 2u);
  const SoilRowInput& top = deck.soilRows[0];
  const SoilRowInput& bottom = deck.soilRows[1];
  EXPECT_EQ(top.depth, 0.0);
  EXPECT_EQ(bottom.depth, 12.5);
  // The text mixes both ways of giving a type: "sand" at the top becomes 1.0, and the bare 3 at
  // the bottom is taken as it stands.
  EXPECT_EQ(top.soilType, 1.0);
  EXPECT_EQ(bottom.soilType, 3.0);
  EXPECT_EQ(top.frictionAngle, 30.0);
  EXPECT_EQ(bottom.frictionAngle, 33.0);
  EXPECT_EQ(top.effectiveUnitWeight, 9.0);
  EXPECT_EQ(bottom.effectiveUnitWeight, 9.0);
  EXPECT_EQ(top.k, 0.0);                         // the engine assumes its K
  EXPECT_EQ(top.lrfdFactorOnUnitFriction, 1.0);  // unfactored
  EXPECT_EQ(bottom.lrfdFactorOnUnitBearing, 1.0);
  EXPECT_TRUE(deck.cptPoints.empty());
}

// The labelled form has names only for the codes it knows. A code without a name has to be written
// as its number, or the deck read back would differ from the one written.
TEST(LabelledInput, ValuesOutsideTheNamesKeepTheDecksIntegers) {
  InputDeck deck;
  deck.unitSystem = 1;
  deck.pileType = 9;        // refused by the engine, but still a deck
  deck.cptSwitch = 2;       // "no", as typed
  deck.tzDepthSwitch = -1;  // "no", as typed
  deck.tipCurveMultiplierSwitch = 3;
  deck.soilRows.resize(2);
  // Soil types need not be whole numbers, so 1.5 has to pass through as a number rather than be
  // rounded to a named type.
  deck.soilRows[0].soilType = 1.5;
  // If the writer left out this zero as though it were a default, the reader would fill in 1.0 and
  // the comparison below would fail.
  deck.soilRows[1].lrfdFactorOnUnitFriction = 0;  // differs from the labelled default 1.0
  std::string text;
  std::string message;
  ASSERT_EQ(formatLabelledInput(deck, LabelledFormat::toml, text, message), 0) << message;
  InputDeck back;
  ASSERT_EQ(parseLabelledInput(text, LabelledFormat::toml, "x.toml", back, message), 0)
      << message << "\n"
      << text;
  EXPECT_EQ(back, deck);
}

TEST(LabelledInput, JsonNestedBeyondTheSchemaIsRefusedWithoutRecursingOn) {
  // The brackets balance, so depth alone is the reason to refuse this text. A reader that called
  // itself once for each of the 100000 levels could exhaust the stack before it reported anything.
  const std::string text =
      "{\"units\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  InputDeck deck;
  std::string message;
  // 3 is the status these tests expect for refused input, and 0 the one for success.
  EXPECT_EQ(parseLabelledInput(text, LabelledFormat::json, "deep.json", deck, message), 3);
  // The message has to begin with the file and the key. Only its first 200 characters are printed
  // on failure, in case it quotes the long input.
  EXPECT_EQ(message.rfind("deep.json: units", 0), 0u) << message.substr(0, 200);
  EXPECT_NE(message.find("nested too deep"), std::string::npos);
}

TEST(LabelledInput, ATextThatIsNotUtf8HasNoLabelledForm) {
  InputDeck deck;
  // In UTF-8 the byte B0 can only continue a character begun by an earlier byte. After the digit 5
  // it is invalid, while C2 B0 further down is the same degree sign properly encoded.
  deck.projectTitle = "Pile at 45\xB0";  // a Latin-1 degree sign
  std::string text;
  std::string message;
  EXPECT_EQ(formatLabelledInput(deck, LabelledFormat::toml, text, message), 3);
  EXPECT_EQ(message, "the project title is not UTF-8 text, which the labelled form holds");
  // The quotes and the tab need escapes in the TOML text, so this title also shows that the reader
  // undoes what the writer escapes.
  deck.projectTitle = "Pile at 45\xC2\xB0 \"A\"\tB";  // UTF-8, a quote and a tab
  ASSERT_EQ(formatLabelledInput(deck, LabelledFormat::toml, text, message), 0) << message;
  InputDeck back;
  ASSERT_EQ(parseLabelledInput(text, LabelledFormat::toml, "x.toml", back, message), 0) << message;
  EXPECT_EQ(back.projectTitle, deck.projectTitle);
}

// A layer stands for a pair of rows, top and bottom. Of three rows the last has no partner, so the
// writer refuses the deck instead of dropping or inventing a row.
TEST(LabelledInput, AnOddNumberOfSoilRowsHasNoLabelledForm) {
  InputDeck deck;
  deck.soilRows.resize(3);
  std::string text;
  std::string message;
  EXPECT_EQ(formatLabelledInput(deck, LabelledFormat::toml, text, message), 3);
  EXPECT_NE(message.find("odd number of soil rows (3)"), std::string::npos) << message;
}

// The start of a valid file (11 lines); each case adds or changes lines after it.
const std::string kHead = R"(units = "english"
[pile]
type = "steel_pipe"
outside_diameter = 24
modulus_of_elasticity = 29e6
total_length = 60
[analysis]
length_increment = 1
profile_bottom_depth = 80
[load_settlement]
load_transfer_method = "api"
)";

std::string layer(double top, double bottom) {
  return "[[soil.layers]]\ntop = " + std::to_string(top) + "\nbottom = " + std::to_string(bottom) +
         "\ntype = \"sand\"\n";
}

TEST(LabelledInput, RefusedTomlNamesFileLineAndKey) {
  const std::string threeLayers = layer(0, 10) + layer(10, 20) + layer(20, 30);  // lines 12-23
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases{
      {kHead + threeLayers + "friction_angle = \"3O\"\n",
       "pile.toml:24: soil layer 3, friction_angle: expected a number, got \"3O\""},
      {kHead + threeLayers + "friction_angle = { top = 30, botom = 33 }\n",
       "pile.toml:24: soil layer 3, friction_angle.bottom: missing required value"},
      {kHead + layer(0, 10) + "colour = \"grey\"\n",
       "pile.toml:16: soil layer 1, colour: unknown key"},
      {kHead + "tip_movements = [0.1, \"x\"]\n" + layer(0, 10),
       "pile.toml:12: load_settlement.tip_movements 2: expected a number, got \"x\""},
      {kHead + "[methods]\napi = \"yes\"\n" + layer(0, 10),
       "pile.toml:13: methods.api: expected true or false, got \"yes\""},
      {kHead + "[pile.sections]\n" + layer(0, 10),
       "pile.toml:12: pile.sections: expected an array, got a table"},
      {kHead + "[[pile.sections]]\ndistance = 0\n" + layer(0, 10),
       "pile.toml:12: pile section 1, cross_section_area: missing required value"},
      {kHead + "[soil]\n[[soil.layers]]\ntop = 0\ntype = \"sand\"\n",
       "pile.toml:13: soil layer 1, bottom: missing required value"},
      {kHead + "[[soil.layers]]\ntop = 0\nbottom = 10\ntype = \"gravel\"\n",
       "pile.toml:15: soil layer 1, type: expected one of \"sand\", \"clay\", \"silt\", or a "
       "number, got \"gravel\""},
      {kHead + "[cpt]\npoints = [[0.0, 100.0], [1.0]]\n" + layer(0, 10),
       "pile.toml:13: CPT point 2: expected [depth, cone resistance], got an array"},
      {kHead + "[output]\n" + layer(0, 10), "pile.toml:12: output: unknown key"},
      {kHead, "pile.toml: soil.layers: missing required value"},
  };
  for (const Case& c : cases) {
    InputDeck deck;
    std::string message;
    EXPECT_EQ(parseLabelledInput(c.text, LabelledFormat::toml, "pile.toml", deck, message), 3)
        << c.text;
    // The whole message is compared, so any change of wording in the reader has to be made here
    // too.
    EXPECT_EQ(message, c.message) << c.text;
  }
}

// A labelled input naming a CPT file: the file is found beside the input; its readings are the
// points, in the run's units, with fs, u2 and qt beside them.
TEST(LabelledInput, ANamedCptFileGivesItsReadingsInTheRunsUnits) {
  // The text is passed in directly; the name serves to find the folder in which two_tests.ags is
  // looked up, and to begin the messages.
  const std::string name = std::string(QUARN_CPT_DATA_DIR) + "/pile.toml";
  const std::string text =
      kHead + "[cpt]\nfile = \"two_tests.ags\"\ntest = \"CPT01/1\"\n" + layer(0, 10);
  InputDeck deck;
  // The note starts with some text so that the check below proves the call empties it when there
  // is nothing to tell.
  std::string message, note = "left over";
  ASSERT_EQ(parseLabelledInput(text, LabelledFormat::toml, name, deck, message, &note), 0)
      << message;
  EXPECT_TRUE(note.empty());
  // CPT01/1: 0.5 m, 2.5 MPa, fs 15 kPa, u2 void, qt 2.5 MPa; English units: 0.5 / 0.3048 =
  // 1.64041994751 ft, 2500 kPa / 0.0478802589804 kPa per psf = 52213.5856 psf, 15 kPa = 313.2815
  // psf; 1.5 m = 4.92125984252 ft, 3.5 MPa = 3500 / 0.0478802589804 = 73099.0198 psf.
  ASSERT_EQ(deck.cptPoints.size(), 3u);
  EXPECT_NEAR(deck.cptPoints[0].depth, 1.64041994751, 1e-9);
  EXPECT_NEAR(deck.cptPoints[0].coneResistance, 52213.5856, 1e-3);
  EXPECT_NEAR(deck.cptPoints[2].depth, 4.92125984252, 1e-9);
  EXPECT_NEAR(deck.cptPoints[2].coneResistance, 73099.0198, 1e-3);
  ASSERT_EQ(deck.cptSleeveFriction.size(), 3u);
  EXPECT_NEAR(deck.cptSleeveFriction[1], 313.2815, 1e-3);
  ASSERT_EQ(deck.cptPorePressure.size(), 3u);
  EXPECT_TRUE(std::isnan(deck.cptPorePressure[0]));
  ASSERT_EQ(deck.cptCorrectedConeResistance.size(), 3u);
  // The first reading has the same qt as qc, 2.5 MPa. Both go through the same conversion, so they
  // can be compared exactly.
  EXPECT_EQ(deck.cptCorrectedConeResistance[0], deck.cptPoints[0].coneResistance);

  // The same in JSON, in SI: the points as the file gives them, in m and kPa.
  const std::string json = R"({"units": "si",
    "pile": {"type": "steel_pipe", "outside_diameter": 0.6, "modulus_of_elasticity": 2e8,
             "total_length": 20},
    "analysis": {"length_increment": 1, "profile_bottom_depth": 30},
    "load_settlement": {"load_transfer_method": "api"},
    "soil": {"layers": [{"top": 0, "bottom": 10, "type": "sand"}]},
    "cpt": {"file": "site.gef"}})";
  const std::string jsonName = std::string(QUARN_CPT_DATA_DIR) + "/pile.json";
  // The deck still holds the three points and the u2 readings of the first part. Exactly 31 points
  // and an empty pore pressure list afterwards show that nothing of them is carried over.
  ASSERT_EQ(parseLabelledInput(json, LabelledFormat::json, jsonName, deck, message), 0) << message;
  // site.gef: 31 readings with qc, corrected depth 0 to 30 m; 15 m: 1.2625 MPa = 1262.5 kPa;
  // fs 0.035 MPa = 35 kPa; no u2 or qt column.
  ASSERT_EQ(deck.cptPoints.size(), 31u);
  // SI needs no conversion to feet or psf, so the point is compared exactly instead of within a
  // tolerance.
  EXPECT_EQ(deck.cptPoints[15], (CptPointInput{15, 1262.5}));
  EXPECT_EQ(deck.cptSleeveFriction[15], 35);
  EXPECT_TRUE(deck.cptPorePressure.empty());
}

TEST(LabelledInput, RefusedCptFileKeysNameTheInputTheFileAndItsLine) {
  const std::string folder = QUARN_CPT_DATA_DIR;
  const fs::path scratch = fs::temp_directory_path() / "quarn-labelled-cpt-test";
  fs::create_directories(scratch);
  {
    std::ofstream bad(scratch / "bad.csv", std::ios::binary);
    bad << "depth (m),qc (MPa)\n1,2\n2,2.5x\n";
  }
  struct Case {
    std::string where;  // the labelled file's folder
    std::string cpt;    // the [cpt] section's lines
    std::string message;
  };
  // [cpt] is line 12 of each text, its keys lines 13 and 14.
  const std::vector<Case> cases{
      {folder, "file = \"site.gef\"\npoints = [[0.0, 100.0]]\n",
       "pile.toml:14: cpt.points: given with cpt.file: give the points or the file, not both"},
      {folder, "test = \"CPT01/1\"\n", "pile.toml:13: cpt.test: given without cpt.file"},
      {folder, "file = 3\n", "pile.toml:13: cpt.file: expected the name of a CPT file, got 3"},
      {folder, "file = \"two_tests.ags\"\n",
       "pile.toml:13: cpt.file: " + folder +
           "/two_tests.ags: holds several tests; choose one with cpt.test (tests: CPT01/1, "
           "CPT01/2, CPT02)"},
      {folder, "file = \"two_tests.ags\"\ntest = \"CPT03\"\n",
       "pile.toml:14: cpt.test: " + folder +
           "/two_tests.ags: no test \"CPT03\" (tests: CPT01/1, CPT01/2, CPT02)"},
      {folder, "file = \"none.gef\"\n",
       "pile.toml:13: cpt.file: " + folder + "/none.gef: cannot be opened"},
      {scratch.string(), "file = \"bad.csv\"\n",
       "pile.toml:13: cpt.file: " + scratch.string() +
           "/bad.csv:3: column 2 (qc (MPa)): \"2.5x\" is not a number"},
      {folder, "file = \"site.gef\"\ncolumns = 3\n",
       "pile.toml:14: cpt.columns: given with cpt.file: the file names its own columns"},
  };
  for (const Case& c : cases) {
    InputDeck deck;
    std::string message;
    // The layer comes after the [cpt] section, so its lines do not shift the numbers the cases
    // expect.
    const std::string text = kHead + "[cpt]\n" + c.cpt + layer(0, 10);
    EXPECT_EQ(parseLabelledInput(text, LabelledFormat::toml, c.where + "/pile.toml", deck, message),
              3)
        << c.cpt;
    EXPECT_EQ(message, c.where + "/" + c.message) << c.cpt;
  }
  fs::remove_all(scratch);
}

// The Unified CPT method's selection, a layer's Fst and CPT points with fs, u2 and qt beside qc:
// read, and written back to the same deck in both forms (a missing reading as nan / null).
TEST(LabelledInput, UnifiedMethodFstAndCptColumnsRoundTrip) {
  // Each key added between the layers belongs to the layer before it, so unified_fst applies to
  // the first layer only and the second takes the default.
  const std::string text = kHead + "[methods]\nunified = true\n" + layer(0, 10) +
                           "unified_fst = 0.5\n" + layer(10, 80) +
                           "[cpt]\ncolumns = [\"depth\", \"qc\", \"u2\", \"qt\"]\n"
                           "points = [[0.0, 100.0, 5.0, 110.0], [1.0, 200.0, nan, 230.0]]\n";
  InputDeck deck;
  std::string message;
  ASSERT_EQ(parseLabelledInput(text, LabelledFormat::toml, "pile.toml", deck, message), 0)
      << message;
  EXPECT_EQ(deck.unifiedMethod, 1);
  ASSERT_EQ(deck.soilRows.size(), 4u);
  EXPECT_EQ(deck.soilRows[0].unifiedFst, 0.5);
  EXPECT_EQ(deck.soilRows[1].unifiedFst, 0.5);
  EXPECT_EQ(deck.soilRows[2].unifiedFst, 1.0);  // left out: 1
  ASSERT_EQ(deck.cptPoints.size(), 2u);
  EXPECT_EQ(deck.cptPoints[1].depth, 1.0);
  EXPECT_EQ(deck.cptPoints[1].coneResistance, 200.0);
  // A column that is not named leaves its list empty. A named column gives one entry per point,
  // with NaN where the reading is missing, so the lists can be indexed together with the points.
  EXPECT_TRUE(deck.cptSleeveFriction.empty());  // no fs column
  ASSERT_EQ(deck.cptPorePressure.size(), 2u);
  EXPECT_EQ(deck.cptPorePressure[0], 5.0);
  EXPECT_TRUE(std::isnan(deck.cptPorePressure[1]));
  EXPECT_EQ(deck.cptCorrectedConeResistance, (std::vector<double>{110.0, 230.0}));
  for (const LabelledFormat format : {LabelledFormat::toml, LabelledFormat::json}) {
    std::string written;
    ASSERT_EQ(formatLabelledInput(deck, format, written, message), 0) << message;
    InputDeck back;
    ASSERT_EQ(parseLabelledInput(written, format, "x", back, message), 0) << message << written;
    // Chosen fields are compared here, not whole decks, because the missing u2 reading is NaN and
    // NaN does not equal itself.
    EXPECT_EQ(back.unifiedMethod, 1);
    EXPECT_EQ(back.soilRows[0].unifiedFst, 0.5);
    EXPECT_EQ(back.cptCorrectedConeResistance, deck.cptCorrectedConeResistance);
    ASSERT_EQ(back.cptPorePressure.size(), 2u);
    EXPECT_TRUE(std::isnan(back.cptPorePressure[1])) << written;
    EXPECT_TRUE(back.cptSleeveFriction.empty());
  }
}

TEST(LabelledInput, RefusedCptColumnsNameTheirPlace) {
  struct Case {
    std::string cpt, message;
  };
  const std::vector<Case> cases{
      {"columns = [\"depth\", \"qc\", \"fr\"]\n",
       "pile.toml:17: cpt.columns 3: expected one of \"depth\", \"qc\", \"fs\", \"u2\", \"qt\", "
       "got \"fr\""},
      {"columns = [\"depth\", \"qt\"]\n",
       "pile.toml:17: cpt.columns: the depth and qc columns are required"},
      {"columns = [\"depth\", \"qc\", \"qc\"]\n",
       "pile.toml:17: cpt.columns 3: a column named twice, got \"qc\""},
      {"columns = [\"depth\", \"qc\", \"fs\"]\npoints = [[0.0, 1.0, 2.0], [1.0, 2.0]]\n",
       "pile.toml:18: CPT point 2: expected [depth, cone resistance, sleeve friction], got an "
       "array"},
      {"columns = [\"qc\", \"depth\"]\npoints = [[1.0, nan]]\n",
       "pile.toml:18: CPT point 1, depth: expected a number, got nan"},
  };
  for (const Case& c : cases) {
    InputDeck deck;
    std::string message;
    const std::string text = kHead + layer(0, 10) + "[cpt]\n" + c.cpt;
    EXPECT_EQ(parseLabelledInput(text, LabelledFormat::toml, "pile.toml", deck, message), 3)
        << text;
    EXPECT_EQ(message, c.message) << text;
  }
}

TEST(LabelledInput, RefusedGroupValuesNameTheirGroup) {
  struct Case {
    std::string from, to, message;
  };
  const std::vector<Case> cases{
      {"units = \"english\"", "units = \"metric\"",
       "pile.toml:1: units: expected one of \"english\", \"si\", or an integer, got \"metric\""},
      {"total_length = 60", "total_length = 60\ncolour = 1",
       "pile.toml:7: pile.colour: unknown key"},
      {"total_length = 60\n", "", "pile.toml:2: pile.total_length: missing required value"},
      {"length_increment = 1", "length_increment = 1\noutput_interval = 1.5",
       "pile.toml:9: analysis.output_interval: expected an integer, got 1.5"},
      {"type = \"steel_pipe\"", "type = 1.0",
       "pile.toml:3: pile.type: expected one of \"steel_pipe\", \"timber\", \"precast_concrete\", "
       "\"raymond_step_taper\", \"raymond_uniform_taper\", \"h_pile\", \"monotube_taper\", or an "
       "integer, got 1.0"},
      {"units = \"english\"\n", "", "pile.toml: units: missing required value"},
  };
  for (const Case& c : cases) {
    std::string text = kHead + layer(0, 10);
    // Only the first occurrence is replaced, which has to be the one in kHead. Each text sought
    // must occur: otherwise find gives npos and replace throws.
    text.replace(text.find(c.from), c.from.size(), c.to);
    InputDeck deck;
    std::string message;
    EXPECT_EQ(parseLabelledInput(text, LabelledFormat::toml, "pile.toml", deck, message), 3)
        << text;
    EXPECT_EQ(message, c.message) << text;
  }
}

TEST(LabelledInput, ATomlSyntaxErrorNamesItsLine) {
  InputDeck deck;
  std::string message;
  const std::string text = kHead + layer(0, 10) + "friction_angle = 3O\n";
  EXPECT_EQ(parseLabelledInput(text, LabelledFormat::toml, "pile.toml", deck, message), 3);
  // Only the file and line are fixed; what the message says after them is left open.
  EXPECT_EQ(message.rfind("pile.toml:16: ", 0), 0u) << message;
}

TEST(LabelledInput, JsonUsesTheSameSchemaAndNamesTheLineOfASyntaxError) {
  // The load transfer method is given by number here, which the schema takes as well as a name.
  // The strength is a table with top and bottom, as in TOML.
  const std::string good = R"({"units": "si",
 "pile": {"type": "h_pile", "perimeter": 1200, "modulus_of_elasticity": 2e8, "total_length": 20},
 "analysis": {"length_increment": 0.5, "profile_bottom_depth": 25},
 "load_settlement": {"load_transfer_method": 1},
 "soil": {"layers": [{"top": 0, "bottom": 25, "type": "clay",
                      "undrained_shear_strength": {"top": 40, "bottom": 90}}]},
 "cpt": {"points": [[0, 500], [25, 3000]]}}
)";
  InputDeck deck;
  std::string message;
  ASSERT_EQ(parseLabelledInput(good, LabelledFormat::json, "pile.json", deck, message), 0)
      << message;
  EXPECT_EQ(deck.pileType, 6);
  EXPECT_EQ(deck.perimeter, 1200.0);
  EXPECT_EQ(deck.loadTransferMethod, 1);
  ASSERT_EQ(deck.soilRows.size(), 2u);
  EXPECT_EQ(deck.soilRows[1].undrainedShearStrength, 90.0);
  ASSERT_EQ(deck.cptPoints.size(), 2u);
  EXPECT_EQ(deck.cptPoints[1].coneResistance, 3000.0);

  std::string bad = good;
  // This is still valid JSON with a value of the wrong type. Such a message names the file and the
  // key but no line, unlike the syntax error at the end of this test.
  bad.replace(bad.find("\"h_pile\""), 8, "true");
  EXPECT_EQ(parseLabelledInput(bad, LabelledFormat::json, "pile.json", deck, message), 3);
  EXPECT_EQ(message.rfind("pile.json: pile.type: expected one of ", 0), 0u) << message;
  EXPECT_NE(message.find(", got true"), std::string::npos) << message;

  bad = good;
  // The first "500" is the cone resistance of the first point. Its place is given by indices that
  // count from 0, so [0][1] is the second value of the first point.
  bad.replace(bad.find("500"), 3, "null");
  EXPECT_EQ(parseLabelledInput(bad, LabelledFormat::json, "pile.json", deck, message), 3);
  EXPECT_EQ(message, "pile.json: cpt.points[0][1]: expected a value, got null");

  bad = good;
  // A key without quotes breaks the JSON syntax, and the seventh line of the text is where it
  // stands.
  bad.replace(bad.find("\"cpt\""), 5, "cpt");  // line 7
  EXPECT_EQ(parseLabelledInput(bad, LabelledFormat::json, "pile.json", deck, message), 3);
  EXPECT_EQ(message.rfind("pile.json:7: ", 0), 0u) << message;
}

// The JSON export of a run holds the input as given in this schema: reading the results file gives
// that input back; without it (an input with no labelled form) the results file is refused.
TEST(LabelledInput, AResultsFileGivesBackTheInputOfItsRun) {
  for (const DeckFiles& files : shippedDecks()) {
    const InputDeck deck = readDeck(files);
    std::ostringstream results;
    // The run's results are left empty because the input section is written from the deck passed
    // beside them.
    writeResultsJson(RunResults{}, results, &deck);
    InputDeck back;
    std::string message;
    // The reader gets the whole results file, not a cut-out section, and has to find the input
    // inside it by itself.
    EXPECT_EQ(parseLabelledInput(results.str(), LabelledFormat::json, "r.json", back, message), 0)
        << files.deck << ": " << message;
    EXPECT_TRUE(back == deck) << files.deck;
  }
  InputDeck odd;
  // Three rows have no labelled form. The export is still written, with null in place of the
  // input, and reading it back is then refused with a message that says what it lacks.
  odd.soilRows.resize(3);
  std::ostringstream results;
  writeResultsJson(RunResults{}, results, &odd);
  EXPECT_NE(results.str().find("\"input\": null"), std::string::npos);
  InputDeck back;
  std::string message;
  EXPECT_EQ(parseLabelledInput(results.str(), LabelledFormat::json, "r.json", back, message), 3);
  EXPECT_EQ(message, "r.json: input: a results file without the labelled input of its run");
}

}  // namespace
}  // namespace quarn::tools
