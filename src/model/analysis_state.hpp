// The one record of a run: inputs as read, values derived from them, the segment grid, the
// working arrays of the capacity methods, the load-settlement results and the run's files.
// Every run starts from a freshly reset state; procedures take it explicitly.
//
// Tables are numbered from 1 like the rows, segments and steps they hold (index 0 is spare).
// Units: a field given as "ft / m" holds a value in the unit of the selected unit system.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "model/indexed.hpp"
#include "quarn/results.hpp"
#include "quarn/run.hpp"
#include "textio/text_file.hpp"

namespace quarn {

// Limits of the data model.
inline constexpr int kMaxSoilRows = 80;
inline constexpr int kMaxSegments = 500;
inline constexpr int kMaxSteps = 501;  // penetration steps: one more than the segments
inline constexpr int kMaxSectionRows = 100;
inline constexpr int kMaxTzDepths = 100;
inline constexpr int kMaxModifierRows = 100;
inline constexpr int kMaxTipMovements = 20;
inline constexpr int kMaxCptPoints = 1000;
inline constexpr int kMaxNodes = 501;  // load-settlement nodes
inline constexpr int kSoilPropertyCount = 19;
// The methods of the registry; the first kDeckMethodCount are the flags of the input data file
// (record 8), the others are selected only through the in-memory input (InputDeck).
inline constexpr int kMethodCount = 10;
inline constexpr int kDeckMethodCount = 9;

}  // namespace quarn

#include "model/settlement_state.hpp"  // sized by the limits above

namespace quarn {

// Values with a meaning of their own.
inline constexpr double kNoWaterTable = 99999.0;
inline constexpr double kNoLimit = 9999999.0;

// Unit systems.
enum UnitSystem : std::int32_t { kEnglish = 1, kSI = 2 };

// The capacity methods, numbered as the input's selection flags (methodSelected,
// loadTransferMethod) and as the rows of the method registry (capacity/methods.hpp). Every
// per-method array is indexed by this number.
enum Method : std::int32_t {
  kFhwa = 1,
  kUsace = 2,
  kRevisedLambda = 3,
  kApi = 4,
  kUser = 5,
  kNgi05 = 6,
  kIcp05 = 7,
  kFugro05 = 8,
  kUwa05 = 9,
  kUnified = 10,  // not a flag of the input data file
};

// One penetration step's result of one method.
struct CapacityRow {
  double pileLength = 0;    // below ground, ft / m
  double depth = 0;         // of the tip below ground, ft / m
  double skinFriction = 0;  // kip / kN
  double endBearing = 0;    // self weight in tension; kip / kN
  double ultimateCapacity = 0;
  std::int32_t plugState = 0;   // 1 plugged, 2 unplugged
  double plugLength = 0;        // ft / m
  double unitSideFriction = 0;  // at that depth, ksf / kPa
};

struct PileDefinition {
  std::int32_t pileType = 0;        // 1 pipe ... 7 tapered monotube
  std::int32_t pileEnd = 0;         // 0 open-ended, 1 closed-ended
  double perimeter = 0;             // in / mm, 0 for a circular pile
  double tipAreaInput = 0;          // in2 / m2
  double tipArea = 0;               // ft2 / m2
  double outsideDiameterInput = 0;  // in / mm
  double outsideDiameter = 0;       // in / mm
  double insideDiameter = 0;        // in / mm
  double elasticModulus = 0;        // psi / kPa
  double totalPileLength = 0;       // ft / m
  double pileLength = 0;            // embedded length after the echo, ft / m
  double stickupLength = 0;         // ft / m
  // Degrees as read. Made radians once the input is echoed (deriveBatterRadians): every reader
  // after the echo (discretisation, capacity methods and tables, load settlement) takes radians.
  double batterAngle = 0;
  double zeroFrictionLength = 0;         // ft / m
  double taperAngle = 0;                 // degrees
  double enhancedEndLength = 0;          // ft / m
  double enhancedEndInsideDiameter = 0;  // in / mm
  std::int32_t sectionOption = 0;
  double crossSectionAreaInput = 0;  // in2 / m2
  double crossSectionArea = 0;       // in2 / m2
  std::int32_t sectionCount = 0;
  Table1<double, kMaxSectionRows> sectionDistance;  // ft / m
  Table1<double, kMaxSectionRows> sectionArea;      // in2 / m2
};

struct TzModifierTable {
  std::int32_t rowCount = 0;
  Table1<double, kMaxModifierRows> depth;
  Table1<double, kMaxModifierRows> loadMultiplier;
  Table1<double, kMaxModifierRows> movementMultiplier;
};

struct TipCurveModifiers {
  double loadMultiplier = 0;
  double movementMultiplier = 0;
};

// What a run reads, writes and hands on: one record per owner. Each procedure takes the records
// it needs, const where it only reads; only the run sequence holds the whole state.

// The run's files and channels (run sequence).
// Written by: the run sequence (opens the files, sets the pass). Read by: every stage that writes
// the console, the report or the plot file, and the tables (results).
struct RunControl {
  RunFiles files;
  OutputFile console{0, "console"};
  OutputFile report{8, ""};
  OutputFile plot{6, ""};
  std::int32_t pass = 0;  // computation pass, 1 or 2
  // Filled with the unrounded numbers of the report when a caller asks for them; not owned.
  RunResults* results = nullptr;
};

// The input as read, with the derivations made on reading and during the echo (input stage).
// Written by: the input stage (reading, derivations, the echo's unit changes, the fit of the soil
// rows); read-only from the discretisation on. Read by: every stage.
struct AnalysisInput {
  std::string title, designer, jobNumber;  // at most 72 characters each
  std::int32_t unitSystem = 0;
  std::int32_t outputInterval = 0;
  Table1<std::int32_t, kMethodCount> methodSelected;
  std::int32_t loadTransferMethod = 0;
  std::int32_t cptDataSwitch = 0;
  std::int32_t reducedResistanceSwitch = 0;
  std::int32_t loadingType = 0;
  double tensionReductionFactor = 1.0;
  std::int32_t plugCondition = 0;
  std::int32_t icpClayDrained = 0;
  std::int32_t usaceLongPile = 0;
  std::int32_t usaceCriticalDepthMethod = 0;
  double usaceCriticalDepth = 0;  // ft / m

  PileDefinition pile;

  double lengthIncrement = 0;     // ft / m
  double profileBottomDepth = 0;  // ft / m

  // Soil profile: rows 2i-1 and 2i are the top and bottom of layer i.
  std::int32_t soilLayerCount = 0;
  Table1<double, kMaxSoilRows> soilDepth;
  Table2<double, kMaxSoilRows, kSoilPropertyCount> soilProperty;
  Table1<double, kMaxSoilRows> rawProperty11;
  // The Unified CPT method's clay shaft factor Fst of each row; 0 when not given (1 is used).
  Table1<double, kMaxSoilRows> unifiedFst;
  Table1<double, kMaxSoilRows> rawProperty12;
  Table1<std::int32_t, kMaxSoilRows> frictionUnlimited;
  Table1<std::int32_t, kMaxSoilRows> bearingUnlimited;
  double waterTableDepth = kNoWaterTable;

  // CPT profile (auxiliary file).
  std::int32_t cptPointCount = 0;
  Table1<double, kMaxCptPoints> cptDepth;
  Table1<double, kMaxCptPoints> cptConeResistance;
  bool cptDepthsAscending = false;  // set by the reader: the profile look-up may bisect
  // The corrected cone resistance qt of each point, in the unit of cptConeResistance: the point's
  // qc where it has none. Given only with the in-memory input's qt column.
  Table1<double, kMaxCptPoints> cptCorrectedConeResistance;
  bool cptCorrectedGiven = false;

  // Load-settlement options.
  std::int32_t tzDepthSwitch = 0;
  std::int32_t tzDepthCount = 0;
  Table1<double, kMaxTzDepths> tzDepth;
  std::int32_t tzModifierSwitch = 0;
  TzModifierTable tzModifiers;
  std::int32_t tipMovementSwitch = 0;
  std::int32_t tipMovementCount = 0;
  Table1<double, kMaxTipMovements> tipMovement;  // in / m
  std::int32_t tipModifierSwitch = 0;
  TipCurveModifiers tipModifiers;
};

// The unit labels printed beside values (set from the unit system once the input is read).
// Written by: the run sequence (setUnitLabels). Read by: the input checks, the echo, the tables.
struct UnitLabels {
  std::string lengthLabel = "   ", diameterLabel = "   ", forceLabel = "   ", stressLabel = "   ",
              unitWeightLabel = "       ", areaLabel = "   ", modulusLabel = "   ";
};

// The segment grid: its counts (discretisation) and, rebuilt at the start of each computation
// pass, the segments and their soil values at mid-segment.
// Written by: discretisation and the step count (counts), the segment pass (segments, soil values),
// the capacity driver (lengths, Nq estimates), API (friction limits). Read by: the capacity
// methods, the driver, the tables, the plot header, the load-settlement analysis.
struct SegmentGrid {
  double verticalIncrement = 0;  // ft / m
  std::int32_t segmentCount = 0;
  std::int32_t stepCount = 0;
  std::int32_t outputRowCount = 0;
  Table1<double, kMaxSegments + 1> segmentTop;
  Table1<double, kMaxSegments> segmentBottom;
  Table1<double, kMaxSegments> segmentLength;  // written by the capacity driver
  Table2<double, kMaxSegments, kSoilPropertyCount> segmentProperty;
};

// Effective vertical stresses at both ends of every segment, (end, segment).
// Written by: the segment pass; the cohesive bottom stress floored by the clay rules (API, NGI,
// the cone methods' clay rule) and the driver's API plug friction. Read by: the methods, the
// driver.
struct SegmentStresses {
  Table2<double, 2, kMaxSegments> verticalStress;
  Table2<double, 2, kMaxSegments> limitedVerticalStress;
};

// Values the computation carries from one method, or one pass, to the next.
// Written and read by: the segment pass (friction angle, critical depths), USACE (critical depth),
// FHWA (adhesion factor), the capacity driver in tension (self weight's water table).
struct CarriedValues {
  double lastSptFrictionAngle = 0;  // carried through the run
  double carriedCriticalDepth = 0;  // running USACE critical depth, carried between passes
  // The USACE critical depth in use, ft / m: the input's usaceCriticalDepth, or with the stress
  // method (usaceCriticalDepthMethod 1) the depth found by the segment pass, found again by the
  // USACE procedure; read by the USACE end bearing.
  double usaceCriticalDepth = 0;
  double lastAdhesionFactor = 0;    // carried through the run
  double selfWeightWaterTable = 0;  // the self weight's water table (capacity driver, in tension)
};

// The capacity driver's arrays.
// Written and read by: the capacity driver (computeUnitEndBearing writes unitEndBearing). Read by:
// the run sequence (the plug lengths of the user method in compression).
struct DriverArrays {
  Table2<double, 2, kMaxSegments> unitEndBearing;
  Table2<double, 2, kMaxSegments> annulusBearing;
  Table2<double, 2, kMaxSegments> internalFriction;
  Table2<double, 2, kMaxSegments> pluggedBearing;
  Table1<double, kMaxSegments> pluggedBearingLimit;
  Table1<double, kMaxSteps> annulusBearingAtStep;
  Table1<double, kMaxSteps> plugFrictionInWindow;
  Table1<double, kMaxSteps> plugFrictionIncrement;
  Table1<double, kMaxSteps> pluggedTipResistance;
  Table1<double, kMaxSteps> unpluggedTipResistance;
  Table1<double, kMaxSteps> mobilisedPlugFriction;
  Table1<double, kMaxSteps> plugLength;
  Table1<double, kMaxSteps> tipResistance;
};

// The results of one method at every penetration step i (tip at (i - 1) x verticalIncrement),
// kept until the method runs again: its procedure writes the friction columns, the capacity
// driver the tip and the plug (the user method's procedure writes its own tip in compression).
// Written by: the method's procedure and the capacity driver (one record per method). Read by:
// the driver (plug friction), FHWA (its own plug state), the forming of the capacity rows.
struct MethodSteps {
  // At both ends of every segment, (end, segment), ksf / kPa, written by the procedure: the unit
  // side friction the steps are interpolated from, and the unit friction the driver takes for the
  // soil plug (FHWA, USACE, API and the cone methods; the driver forms the others' by the API
  // rule).
  Table2<double, 2, kMaxSegments> unitFrictionAtEnds;
  Table2<double, 2, kMaxSegments> plugFriction;
  Table1<double, kMaxSteps> unitFriction;            // unit side friction profile, ksf / kPa
  Table1<double, kMaxSteps> skinFriction;            // cumulative, LRFD-factored, kip / kN
  Table1<double, kMaxSteps> settlementSkinFriction;  // cumulative, factored only when
                                                     // reducedResistanceSwitch is 1
  Table1<double, kMaxSteps> tip;                     // before the LRFD bearing factor (self
                                                     // weight in tension), kip / kN
  Table1<double, kMaxSteps> plugLength;              // ft / m
  Table1<std::int32_t, kMaxSteps> plugState;         // PlugState: 1 plugged, 2 unplugged
};

// The steps of every method, each made (all zero) when it is first asked for: a run computes only
// the methods it selects, and clearing the steps of every method cost more than the analysis of a
// small run.
class MethodStepsByMethod {
 public:
  MethodSteps& operator()(int method) {
    if (method < 1 || method > kMethodCount) throwIndexError("method", method, kMethodCount);
    std::unique_ptr<MethodSteps>& steps = steps_[static_cast<std::size_t>(method)];
    if (!steps) steps = std::make_unique<MethodSteps>();
    return *steps;
  }

 private:
  std::array<std::unique_ptr<MethodSteps>, kMethodCount + 1> steps_;
};

// The working arrays of the methods' step stages, rewritten by every method that uses them (the
// shaft step stage; Revised Lambda's limit; the step depths), and whether the user method ran.
// Written and read by: the methods' procedures and the shaft step stage (scratch between methods);
// userMethodComputed by the run sequence.
struct StepArrays {
  Table1<double, kMaxSteps + 1> stepDepth;
  Table1<double, kMaxSteps> unitFrictionAtStep;
  Table1<double, kMaxSteps> frictionLimitAtStep;
  Table1<double, kMaxSteps> skinFrictionIncrement;
  Table1<double, kMaxSteps> factoredSkinFrictionAtStep;
  Table1<double, kMaxSteps> lambdaFrictionLimitAtStep;
  bool userMethodComputed = false;
};

// The capacity tables written so far and the rows of the method most recently reported.
// Written by: the forming of the capacity rows (rows), the table writer (count). Read by: the
// table writer.
struct CapacityTables {
  std::int32_t tablesWritten = 0;
  GrowingTable1<CapacityRow, kMaxSteps> capacityRows;  // one per penetration step
};

// What the capacity stage hands to the load-settlement analysis: the side friction profile and
// the tip resistance of the method named by loadTransferMethod (unit side friction at
// (k-1) x length increment).
// Written by: the forming of the capacity rows of the loadTransferMethod. Read by: the
// load-settlement analysis and the verification curves.
struct LoadTransferHandover {
  Table1<double, kMaxSteps> sideFrictionProfile;
  Table1<double, kMaxSteps> loadTransferTipAtStep;
  double tipCapacity = 0;
  bool loadTransferCaptured = false;
};

// The whole run state: held only by the run sequence, which hands each stage its records.
struct AnalysisState {
  RunControl run;
  AnalysisInput input;
  UnitLabels labels;
  SegmentGrid grid;
  SegmentStresses stresses;
  CarriedValues carried;
  DriverArrays driver;
  StepArrays steps;
  MethodStepsByMethod methodSteps;  // by Method
  CapacityTables tables;
  LoadTransferHandover handover;
  LoadSettlementState settlement;
};

// Puts the state into its initial state: every number 0 and every text blank, except
// waterTableDepth (99999, no water table) and tensionReductionFactor (1.0).
void resetAnalysisState(AnalysisState& s);

}  // namespace quarn
