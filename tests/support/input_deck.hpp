// An input data file as a table of records: a valid English steel pipe pile by default, which a
// test changes field by field, renders to text, and runs through the engine in a temporary folder.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarn::testing {

// One soil row: its depth and properties 1 to 19 as written in the file (property[j], j = 1..19;
// property[0] is not written).
struct SoilRowInput {
  double depth = 0.0;
  std::array<double, 20> property{};
};

// A sand row: type 1, K and Nq not given, the blow count as the ninth property.
SoilRowInput sandRow(double depth, double unitWeight, double frictionAngle, double blowCount);
// A clay row: type 2, K and Nq not given, the given shear strengths.
SoilRowInput clayRow(double depth, double unitWeight, double shearStrength,
                     double remoldedStrength);

struct InputDeck {
  std::string title = "Test pile";
  std::string designer = "Test designer";
  std::string jobNumber = "T-1";
  // Record 4.
  int unitSystem = 1;
  int outputInterval = 5;
  std::optional<int> soilRowCount;  // written instead of soil.size() when set
  int pileEnd = 0;
  // Record 5.
  double perimeter = 0.0;
  double tipArea = 0.0;
  double outsideDiameter = 24.0;
  double insideDiameter = 23.0;
  double elasticModulus = 29.0e6;
  double totalLength = 55.0;
  double stickup = 5.0;
  // Record 6.
  double enhancedEndLength = 0.0;
  double enhancedEndInsideDiameter = 0.0;
  double batterAngle = 0.0;
  // Record 7.
  double zeroFrictionLength = 0.0;
  double lengthIncrement = 1.0;
  int pileType = 1;
  double taperAngle = 0.0;
  int loadTransferMethod = 4;
  int cptDataSwitch = 0;
  int reducedResistanceSwitch = 0;
  // Record 8.
  std::array<int, 9> methodSelected{1, 1, 1, 1, 0, 0, 0, 0, 0};
  // Record 9.
  double profileBottomDepth = 60.0;
  double crossSectionArea = 0.0;
  // Records 10 and 11: sand 0 to 20 ft over clay 20 to 60 ft.
  std::vector<SoilRowInput> soil{sandRow(0, 120, 32, 15), sandRow(20, 57.6, 32, 20),
                                 clayRow(20, 55, 1000, 500), clayRow(60, 55, 2000, 1000)};
  // Records 12 to 14.
  int tzDepthSwitch = 0;
  std::optional<int> tzDepthCount;
  std::vector<double> tzDepths;
  // Records 15 and 16.
  int loadingType = 0;
  double tensionReductionFactor = 1.0;
  int icpClayDrained = 0;
  int plugCondition = 0;
  int usaceLongPile = 0;
  // Records 17 and 18.
  std::optional<int> sectionCount;
  int sectionOption = 0;
  std::vector<std::pair<double, double>> sections;
  // Record 19.
  int usaceCriticalDepthMethod = 0;
  double usaceCriticalDepth = 0.0;
  // Records 20 to 22.
  int tzModifierSwitch = 0;
  std::optional<int> tzModifierCount;
  std::vector<std::array<double, 3>> tzModifiers;
  // Records 23 to 25.
  int tipMovementSwitch = 0;
  std::optional<int> tipMovementCount;
  std::vector<double> tipMovements;
  // Records 26 and 27.
  int tipModifierSwitch = 0;
  double tipLoadMultiplier = 1.0;
  double tipMovementMultiplier = 1.0;
};

// The file text, one record per line; reals in the shortest form that reads back exactly.
std::string renderInputDeck(const InputDeck& deck);

// The lines of a text, without their line ends (a final line end adds no empty line).
std::vector<std::string> splitLines(const std::string& text);

struct RunOutcome {
  int status = -1;
  std::string report;
  std::string plot;
  std::string console;
  std::string errors;
};

// Runs the engine on the deck written as "<name>.dat" in a fresh temporary folder, with the
// report "<name>.out" and plot "<name>.plt" beside it and, when cptText is given, the auxiliary
// file "<name>.cpt". The report's path line then names that folder: `folder` receives it with
// its trailing separator.
RunOutcome runDeck(const InputDeck& deck, const std::optional<std::string>& cptText = {},
                   const std::string& name = "pile", std::string* folder = nullptr);

// The same, reading, checking and echoing the input only (no computation).
RunOutcome checkDeck(const InputDeck& deck, const std::optional<std::string>& cptText = {});

// The same with the input file text given directly.
RunOutcome runInputText(const std::string& inputText,
                        const std::optional<std::string>& cptText = {},
                        const std::string& name = "pile", std::string* folder = nullptr);

// Runs the engine on an existing input (and auxiliary file when auxPath is not empty), with the
// report and plot data written to a fresh temporary folder. With inputOnly, the input is read,
// checked and echoed without any computation.
RunOutcome runInputFile(const std::string& inputPath, const std::string& auxPath,
                        bool inputOnly = false);

}  // namespace quarn::testing
