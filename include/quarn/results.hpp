// The numbers of a run before they are rounded into the report and the plot data file, for tools
// that export them. A caller that wants them passes a RunResults to runAnalysisFiles; the engine
// fills it while it writes the report: every value is the one handed to the report (or plot file)
// field that shows it, in the units the report prints.
//
// Units by unit system (English / SI): lengths and depths ft / m; forces kip / kN; unit side
// friction of the capacity tables ksf / kPa; unit load transfer t of the t-z curves psi / kPa;
// movements in / m.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quarn {

// The input as the engine holds it once the input and CPT files are read: the values of the
// records with the derivations made while reading (the tip area in ft2 in English units; a
// non-circular pile's diameter from its perimeter; the enhanced end defaults; on the soil rows:
// English stresses in ksf, SI displacements in m, a sand row's blow count moved to property 10,
// 9999999 for a maximum unit friction or bearing given as 0, properties 11 and 12 replaced by 13
// and 14 in English units).
struct RunInput {
  std::string title, designer, jobNumber;
  std::int32_t unitSystem = 0;
  std::int32_t outputInterval = 0;
  std::int32_t pileEnd = 0;
  double perimeter = 0;
  double tipArea = 0;
  double outsideDiameter = 0;
  double insideDiameter = 0;
  double elasticModulus = 0;
  double totalPileLength = 0;
  double stickupLength = 0;
  double enhancedEndLength = 0;
  double enhancedEndInsideDiameter = 0;
  double batterAngle = 0;  // degrees
  double zeroFrictionLength = 0;
  double lengthIncrement = 0;
  std::int32_t pileType = 0;
  double taperAngle = 0;
  std::int32_t loadTransferMethod = 0;
  std::int32_t cptDataSwitch = 0;
  std::int32_t reducedResistanceSwitch = 0;
  std::array<std::int32_t, 9> methodSelected{};  // flag order: FHWA ... UWA
  bool unifiedMethod = false;                    // the Unified CPT method (not a flag)
  double profileBottomDepth = 0;
  double crossSectionArea = 0;

  struct SoilRow {
    double depth = 0;
    std::array<double, 19> property{};  // properties 1 to 19 at [0] to [18]
    bool operator==(const SoilRow&) const = default;
  };
  std::vector<SoilRow> soilRows;

  std::vector<double> tzDepths;
  std::int32_t loadingType = 0;
  double tensionReductionFactor = 0;
  std::int32_t icpClayDrained = 0;
  std::int32_t plugCondition = 0;
  std::int32_t usaceLongPile = 0;
  std::int32_t sectionOption = 0;
  struct SectionRow {
    double distance = 0;
    double area = 0;
    bool operator==(const SectionRow&) const = default;
  };
  std::vector<SectionRow> sections;
  std::int32_t usaceCriticalDepthMethod = 0;
  double usaceCriticalDepth = 0;
  struct TzModifierRow {
    double depth = 0;
    double loadMultiplier = 0;
    double movementMultiplier = 0;
    bool operator==(const TzModifierRow&) const = default;
  };
  bool tzModifiersGiven = false;
  std::vector<TzModifierRow> tzModifiers;
  bool tipMovementsGiven = false;
  std::vector<double> tipMovements;
  bool tipCurveModifiersGiven = false;
  double tipLoadMultiplier = 0;
  double tipMovementMultiplier = 0;

  struct CptPoint {
    double depth = 0;
    double coneResistance = 0;
    bool operator==(const CptPoint&) const = default;
  };
  std::vector<CptPoint> cptPoints;
  bool operator==(const RunInput&) const = default;
};

// One row of a capacity table: a penetration step.
struct CapacityTableRow {
  std::int32_t step = 0;  // penetration step, 1 at the ground surface
  double pileLength = 0;  // below ground
  double depth = 0;       // of the tip below ground
  double skinFriction = 0;
  double endBearing = 0;  // the self weight in tension
  double ultimateCapacity = 0;
  std::int32_t plugState = 0;  // 1 plugged, 2 unplugged (the report's "*")
  double plugLength = 0;
  double unitSideFriction = 0;
  bool operator==(const CapacityTableRow&) const = default;
};

struct CapacityTable {
  // Selection number: 1 FHWA ... 5 user-specified ... 9 UWA-05, 10 Unified CPT.
  std::int32_t method = 0;
  bool tension = false;                   // the end bearing column holds the self weight
  bool plugColumn = false;                // the report shows the plug length and marker
  bool depthColumn = false;               // the report shows the depth beside the pile length
  std::vector<CapacityTableRow> rows;     // the steps the report shows (the output interval)
  std::vector<CapacityTableRow> allRows;  // every penetration step, the shown ones included
  bool operator==(const CapacityTable&) const = default;
};

// A point of a load-transfer curve: t and z of a t-z curve, tip load and movement of the tip
// curve.
struct CurvePoint {
  double load = 0;
  double movement = 0;
  bool operator==(const CurvePoint&) const = default;
};

struct TzCurve {
  std::int32_t number = 0;  // verification curves: the depth's place in the input's list
  double depth = 0;         // below ground
  std::vector<CurvePoint> points;
  bool operator==(const TzCurve&) const = default;
};

// One pile segment's midpoint in a load distribution.
struct DistributionPoint {
  double distanceFromTop = 0;  // along the pile
  double load = 0;
  double movement = 0;
  bool operator==(const DistributionPoint&) const = default;
};

// The result of one assumed tip movement.
struct LoadSettlementPoint {
  double topLoad = 0;
  double topMovement = 0;
  double tipLoad = 0;
  double tipMovement = 0;
  std::vector<DistributionPoint> distribution;  // segments from the tip up
  bool operator==(const LoadSettlementPoint&) const = default;
};

struct RunResults {
  // The run's status (0 completed, 1 stopped at an input check, 3 a file or the input rejected)
  // and, when it did not complete, the diagnostic that says why and where.
  std::int32_t status = 0;
  std::string message;
  bool inputRead = false;
  RunInput input;
  std::vector<CapacityTable> tables;  // in the order of the report
  std::vector<TzCurve> tzCurves;
  std::vector<CurvePoint> tipCurve;
  std::vector<LoadSettlementPoint> loadSettlement;
  std::vector<TzCurve> verificationCurves;
  // Likely mistakes in the input and values no sound run produces, one sentence each naming the
  // row, segment or value; never written to the report or the plot data file. The engine adds
  // what only it sees (sand segments left without a friction angle, segments of the
  // load-settlement march that did not settle); tools add the checks over the rest.
  std::vector<std::string> warnings;
  bool operator==(const RunResults&) const = default;
};

}  // namespace quarn
