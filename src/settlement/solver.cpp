// The load-settlement solver: for every assumed tip movement it marches up the pile from the tip,
// segment by segment, taking the side load transfer from the t-z curves of the solver nodes and
// the elastic shortening of the pile between, and gives the load and movement at the pile top.
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <vector>

#include "model/interpolation.hpp"
#include "model/run_results.hpp"
#include "model/units.hpp"
#include "settlement/settlement.hpp"
#include "settlement/transfer_curves.hpp"
#include "textio/field_layout.hpp"
#include "textio/free_form.hpp"

namespace quarn {

namespace {

constexpr double kStickupPresent = 1.0E-6;     // a stick-up above it has nodes and segments
constexpr double kAreaGiven = 1.0E-5;          // in2 / m2: a smaller area counts as not given
constexpr double kMovementTolerance = 1.0E-4;  // in / m: a segment is settled within it
constexpr int kMaxIterationRounds = 1000;

// Assumed tip movements when the input gives none, in inches.
constexpr std::array<double, 13> kDefaultTipMovements = {
    0.0001, 0.001, 0.005, 0.01, 0.02, 0.05, 0.08, 0.1, 0.2, 0.5, 0.8, 1.0, 2.0};

// What the analysis reads and never writes: the input, the grid (its step count, listed rows and
// the tip segment's soil values) and the capacity stage's hand-over.
struct Sources {
  const AnalysisInput& in;
  const SegmentGrid& grid;
  const LoadTransferHandover& handover;
};

// Where it writes besides its own record: the report, the plot data file and, when a caller
// asked for them, the run's numbers.
struct Outputs {
  OutputFile& report;
  OutputFile& plot;
  RunResults* results;
};

struct SolverLabels {
  std::string_view length, stress, movement, force;
};

SolverLabels solverLabels(const AnalysisInput& in) {
  if (isEnglish(in)) return {"FT.", "PSI", "IN.", "KIP"};
  return {"M. ", "KPA", "M. ", "KN."};
}

// Lengths of the pile in the solver's unit (in / m) from ft / m.
double solverLength(const AnalysisInput& in, double length) {
  return isEnglish(in) ? 12.0 * length : length;
}

// A depth (in / m) in the unit of the report (ft / m).
double reportLength(const AnalysisInput& in, double length) {
  return isEnglish(in) ? length / 12.0 : length;
}

// A load (lb / kN) in the unit of the report (kip / kN).
double reportLoad(const AnalysisInput& in, double load) {
  return isEnglish(in) ? load / 1000.0 : load;
}

int soilTypeOfRow(const AnalysisInput& in, int row) {
  return static_cast<int>(in.soilProperty(row, SoilProperty::soilType));
}

// Geometry of the pile: vertical lengths in ft / m, diameters in the solver's unit (in / m).
struct PileGeometry {
  double cosBatter = 1;
  double stickup = 0;   // vertical stick-up e
  double embedded = 0;  // vertical embedded length Lv
  double outsideDiameter = 0;
  double insideDiameter = 0;
};

PileGeometry pileGeometry(const AnalysisInput& in) {
  PileGeometry g;
  g.cosBatter = std::cos(in.pile.batterAngle);
  g.stickup = in.pile.stickupLength * g.cosBatter;
  g.embedded = in.pile.pileLength * g.cosBatter;
  g.outsideDiameter = solverDiameter(in, in.pile.outsideDiameter);
  g.insideDiameter = solverDiameter(in, in.pile.insideDiameter);
  return g;
}

TzNode& newNode(LoadSettlementState& ls, double position, int soilType, double frictionAngle) {
  ++ls.nodeCount;
  TzNode& node = ls.node(ls.nodeCount);
  node = TzNode{};
  node.position = position;
  node.soilType = soilType;
  node.frictionAngle = frictionAngle;
  return node;
}

// Report node set: three nodes in the stick-up (when there is one), then top, middle and bottom
// nodes of every pair of consecutive soil rows at least 0.11 apart. Returns the number of
// stick-up nodes.
int buildReportNodes(const Sources& src, const PileGeometry& g, LoadSettlementState& ls) {
  const AnalysisInput& in = src.in;
  const bool english = isEnglish(in);
  const double e = g.stickup;
  const double ground = english ? 12.0 * e : e;  // position of the ground surface
  ls.nodeCount = 0;
  int stickupNodes = 0;
  if (in.pile.stickupLength > kStickupPresent) {
    const std::array<double, 3> positions =
        english ? std::array<double, 3>{0.0, 6.0 * e, 12.0 * e - 0.1}
                : std::array<double, 3>{0.0, e / 2.0, e - 0.1};
    for (double p : positions) newNode(ls, p, kClay, 0.0);  // clay curves without friction
    stickupNodes = 3;
  }
  for (int j = 1; j + 1 <= in.soilLayerCount; ++j) {
    const double upper = in.soilDepth(j);
    const double lower = in.soilDepth(j + 1);
    if (lower - upper < kThickLayer) continue;
    // A pair of sand rows gives sand curves; any other pair, clay curves.
    const int type =
        soilTypeOfRow(in, j) == kSand && soilTypeOfRow(in, j + 1) == kSand ? kSand : kClay;
    const double upperAngle = in.soilProperty(j, SoilProperty::frictionAngle);
    const double lowerAngle = in.soilProperty(j + 1, SoilProperty::frictionAngle);
    if (english) {
      // The middle node lies 0.3 inch below the true middle.
      newNode(ls, 12.0 * upper + 12.0 * e, type, upperAngle);
      newNode(ls, (12.0 * upper + 1.1 + 12.0 * lower - 0.5) / 2.0 + 12.0 * e, type,
              (upperAngle + lowerAngle) / 2.0);
      newNode(ls, 12.0 * lower - 0.5 + 12.0 * e, type, lowerAngle);
    } else {
      newNode(ls, upper + e, type, upperAngle);
      newNode(ls, (upper + lower) / 2.0 + e, type, (upperAngle + lowerAngle) / 2.0);
      newNode(ls, lower - 0.1 + e, type, lowerAngle);
    }
  }
  for (int n = 1; n <= ls.nodeCount; ++n) {
    TzNode& node = ls.node(n);
    node.depth = node.position - ground;
    node.tMax =
        n <= stickupNodes ? 0.0 : unitSideFrictionAt(in, src.grid, src.handover, node.depth);
    buildNodeCurve(in, g.outsideDiameter, node);
  }
  return stickupNodes;
}

void writeCurvePoints(const Outputs& out, const LoadTransferCurve& curve) {
  static const FieldLayout kPointLine = FieldLayout::parse(R"(40X, E17.4, E16.4)");
  for (int p = 1; p <= kCurvePointCount; ++p) {
    writeLine(out.report, kPointLine, {curve.load(p), curve.movement(p)});
    writeLine(out.plot, kPointLine, {curve.load(p), curve.movement(p)});
  }
}

// The t-z curves of the report nodes below the stick-up, to the report and the plot data file.
void writeTzCurveTable(const AnalysisInput& in, const LoadSettlementState& ls, int stickupNodes,
                       const Outputs& out) {
  static const FieldLayout kHead = FieldLayout::parse(
      R"(8X, "T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD ", "TRANSFER   PILE MOVEMENT")");
  static const FieldLayout kUnits =
      FieldLayout::parse(R"(11X, "NO.", 6X, "POINTS", 8X, A3, 14X, A3, 13X, A3, /)");
  static const FieldLayout kNodeLine = FieldLayout::parse(R"(8X, I5, I11, E16.4)");
  const SolverLabels labels = solverLabels(in);
  writeLine(out.report, kHead);
  writeLine(out.report, kUnits, {labels.length, labels.stress, labels.movement});
  writeFreeForm(out.plot, {static_cast<std::int32_t>(ls.nodeCount - stickupNodes)});
  for (int n = stickupNodes + 1; n <= ls.nodeCount; ++n) {
    const TzNode& node = ls.node(n);
    const std::int32_t number = n - stickupNodes;
    const double depth = reportLength(in, node.depth);
    writeLine(out.report, kNodeLine, {number, std::int32_t{kCurvePointCount}, depth});
    writeLine(out.plot, kNodeLine, {number, std::int32_t{kCurvePointCount}, depth});
    writeCurvePoints(out, node.curve);
    if (out.results) captureTzCurve(out.results->tzCurves, number, depth, node.curve);
  }
}

// Solver node set: outputRowCount nodes equally spaced over the embedded length, the first at
// the ground surface (without friction when the pile has a stick-up).
void buildSolverNodes(const Sources& src, const PileGeometry& g, LoadSettlementState& ls) {
  const AnalysisInput& in = src.in;
  const bool english = isEnglish(in);
  const bool stickup = in.pile.stickupLength > kStickupPresent;
  const int nodes = src.grid.outputRowCount;
  const int spacings = nodes - 1;
  ls.nodeCount = 0;
  for (int i = 1; i <= nodes; ++i) {
    const double x = spacings > 0 ? (i - 1) * g.embedded / spacings : 0.0;
    const double position =
        stickup ? (english ? 12.0 * (x + g.stickup) : x + g.stickup) : (english ? 12.0 * x : x);
    const double depth = english ? 12.0 * x : x;
    TzNode& node = newNode(ls, position, soilTypeAt(in, depth),
                           layerValueAt(in, SoilProperty::frictionAngle, depth));
    node.depth = depth;
    node.tMax = stickup && i == 1 ? 0.0 : unitSideFrictionAt(in, src.grid, src.handover, depth);
    buildNodeCurve(in, g.outsideDiameter, node);
  }
}

// Axial stiffness table: a single section over the whole pile, or one entry per row of the
// cross-section table.
void buildStiffnessTable(const AnalysisInput& in, const PileGeometry& g, LoadSettlementState& ls) {
  const bool english = isEnglish(in);
  const PileDefinition& p = in.pile;
  if (p.sectionOption >= 2 && p.sectionCount >= 1) {
    ls.stiffnessCount = p.sectionCount;
    for (int k = 1; k <= p.sectionCount; ++k) {
      ls.stiffnessDistance(k) = solverLength(in, p.sectionDistance(k));
      ls.axialStiffness(k) = p.elasticModulus * p.sectionArea(k);
    }
    return;
  }
  double area = 0;
  if (p.crossSectionArea > kAreaGiven) {
    area = p.crossSectionArea;
  } else if (p.tipArea > kAreaGiven) {
    area = english ? p.tipArea * 144.0 : p.tipArea;
  } else {
    area = kQuarterPiFourDecimals *
           (g.outsideDiameter * g.outsideDiameter - g.insideDiameter * g.insideDiameter);
  }
  ls.stiffnessCount = 2;
  ls.stiffnessDistance(1) = 0;
  ls.axialStiffness(1) = p.elasticModulus * area;
  ls.stiffnessDistance(2) = solverLength(in, p.stickupLength + p.pileLength);
  ls.axialStiffness(2) = p.elasticModulus * area;
}

// Soil type of the first soil row at or below the pile length (the last row when none is).
int tipSoilType(const AnalysisInput& in) {
  const int m = in.soilLayerCount;
  if (m < 1) return 0;
  for (int r = 1; r <= m; ++r) {
    if (in.soilDepth(r) >= in.pile.pileLength) return soilTypeOfRow(in, r);
  }
  return soilTypeOfRow(in, m);
}

// Tip reference displacement of the segment just below the pile tip (the segment whose number is
// the number of penetration steps, the last segment when the grid is shorter).
double tipReferenceDisplacement(const SegmentGrid& grid) {
  int k = grid.stepCount < grid.segmentCount ? grid.stepCount : grid.segmentCount;
  if (k < 1) return 0.0;
  return grid.segmentProperty(k, SoilProperty::tipReferenceDisplacement);
}

void buildAndWriteTipCurve(const Sources& src, const PileGeometry& g, LoadSettlementState& ls,
                           const Outputs& out) {
  static const FieldLayout kHead = FieldLayout::parse(
      R"(/, /, /, 8X, "TIP   LOAD", 8X, "TIP MOVEMENT", /, 12X, A3, 15X, A3, /)");
  static const FieldLayout kRow = FieldLayout::parse(R"(E18.4, E19.4)");
  const AnalysisInput& in = src.in;
  const int angleNode = ls.nodeCount - 1 >= 1 ? ls.nodeCount - 1 : 1;
  ls.tipCurve = buildTipCurve(in, src.handover.tipCapacity, g.outsideDiameter, tipSoilType(in),
                              ls.node(angleNode).frictionAngle, tipReferenceDisplacement(src.grid));
  applyTipCurveModifiers(in, ls.tipCurve);
  const SolverLabels labels = solverLabels(in);
  writeLine(out.report, kHead, {labels.force, labels.movement});
  for (int p = 1; p <= kCurvePointCount; ++p) {
    const double load = reportLoad(in, ls.tipCurve.load(p));
    writeLine(out.report, kRow, {load, ls.tipCurve.movement(p)});
    writeLine(out.plot, kRow, {load, ls.tipCurve.movement(p)});
    if (out.results) out.results->tipCurve.push_back({load, ls.tipCurve.movement(p)});
  }
}

void chooseTipMovements(const AnalysisInput& in, LoadSettlementState& ls, OutputFile& plot) {
  if (in.tipMovementSwitch == 1) {
    ls.tipMovementCount = in.tipMovementCount > 0 ? in.tipMovementCount : 0;
    for (int i = 1; i <= ls.tipMovementCount; ++i) ls.tipMovement(i) = in.tipMovement(i);
  } else {
    ls.tipMovementCount = static_cast<int>(kDefaultTipMovements.size());
    for (int i = 1; i <= ls.tipMovementCount; ++i) {
      const double inches = kDefaultTipMovements[static_cast<std::size_t>(i - 1)];
      ls.tipMovement(i) = isEnglish(in) ? inches : inches / kInchesPerMetre;
    }
  }
  writeFreeForm(plot, {static_cast<std::int32_t>(ls.tipMovementCount)});
}

void writeIterationWarning(const Outputs& out, bool english, double tipMovement, int segment) {
  static const FieldLayout kWarning = FieldLayout::parse(
      R"(1X, "WARNING: SEGMENT", I5, " NOT SETTLED AFTER 1000 ITERATIONS AT TIP MOVEMENT",)"
      R"( E12.4)");
  writeLine(out.report, kWarning, {static_cast<std::int32_t>(segment), tipMovement});
  if (out.results) {
    std::ostringstream text;
    text << "load-settlement segment " << segment << " (counted from the tip) did not settle after "
         << kMaxIterationRounds << " rounds at tip movement " << tipMovement
         << (english ? " in" : " m") << "; its loads and movements are not a solution";
    out.results->warnings.push_back(text.str());
  }
}

// Segment geometry of the march (solver units). The pile from its top to its tip is cut into as
// many segments as there are solver nodes; segment k = 0 is at the tip.
struct Segments {
  int count = 0;
  double length = 0;  // along the pile
  double verticalLength = 0;
  double pileLength = 0;  // top to tip along the pile
  double verticalPileLength = 0;
  double sideArea = 0;
  double zeroFrictionLength = 0;

  double midpointDistance(int k) const { return pileLength - length / 2.0 - k * length; }
  double midpointPosition(int k) const {
    return verticalPileLength - verticalLength / 2.0 - k * verticalLength;
  }
};

Segments segmentGeometry(const Sources& src, const PileGeometry& g) {
  const AnalysisInput& in = src.in;
  Segments seg;
  seg.count = src.grid.outputRowCount;
  seg.pileLength = solverLength(in, in.pile.stickupLength + in.pile.pileLength);
  seg.verticalPileLength = seg.pileLength * g.cosBatter;
  seg.length = seg.pileLength / seg.count;
  seg.verticalLength = seg.pileLength * g.cosBatter / seg.count;
  seg.sideArea = kPiFourDecimals * g.outsideDiameter * seg.length;  // perimeter x length
  seg.zeroFrictionLength = solverLength(in, in.pile.zeroFrictionLength);
  return seg;
}

// Settles segment k above a bottom load and movement; returns the load and movement at its top
// and the load and movement of its midpoint.
struct SettledSegment {
  double topLoad = 0, topMovement = 0, midLoad = 0, midMovement = 0;
  bool converged = true;
};

// The solver node whose curve serves a vertical position: the first node n = 1 .. NSEG whose
// position is at or below it, NSEG when none is. The nodes lie in order down the pile, so the
// search bisects; when they do not (an undefined position) it walks from the top, node by node.
class SolverNodeSearch {
 public:
  explicit SolverNodeSearch(const LoadSettlementState& ls)
      : ls_(ls), last_(ls_.nodeCount - 1 >= 1 ? ls_.nodeCount - 1 : 1) {
    for (int n = 2; n <= last_; ++n) {
      if (!(ls_.node(n).position >= ls_.node(n - 1).position)) ordered_ = false;
    }
    if (!(ls_.node(1).position == ls_.node(1).position)) ordered_ = false;
  }

  int nodeAt(double position) const {
    int low = 1, high = last_;
    if (!ordered_) {
      while (low < high && ls_.node(low).position < position) ++low;
      return low;
    }
    while (low < high) {
      const int mid = low + (high - low) / 2;
      if (ls_.node(mid).position < position) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    return low;
  }

 private:
  const LoadSettlementState& ls_;
  int last_;
  bool ordered_ = true;
};

// The t-z curves of the nodes for the march: which of them ascend is found once, so that the
// march's look-ups, two for each segment, tip movement and round, bisect those curves.
class NodeCurves {
 public:
  explicit NodeCurves(const LoadSettlementState& ls) : ls_(ls) {
    const int count = ls.nodeCount < kMaxNodes ? ls.nodeCount : kMaxNodes;
    for (int n = 1; n <= count; ++n) {
      ascending_[static_cast<std::size_t>(n)] = curveAscending(ls.node(n).curve);
    }
  }

  // unitLoadTransferAtNode(ls, n, position, movement), the same value to the last bit.
  double unitLoadTransfer(int n, double position, double movement) const {
    const TzNode& node = ls_.node(n);
    const double t = valueAt(n, movement);
    if (position < node.position && n > 1) {
      return interpolateLine(ls_.node(n - 1).position, valueAt(n - 1, movement), node.position, t,
                             position);
    }
    return t;
  }

 private:
  double valueAt(int n, double movement) const {
    const LoadTransferCurve& curve = ls_.node(n).curve;  // checks n first
    return ascending_[static_cast<std::size_t>(n)] ? curveValueAtAscending(curve, movement)
                                                   : curveValueAt(curve, movement);
  }

  const LoadSettlementState& ls_;
  std::array<bool, kMaxNodes + 1> ascending_{};
};

// What settling segment k needs that does not depend on the tip movement: its midpoint, its
// axial stiffness and the solver node serving its midpoint, found once for all movements.
struct SegmentSetup {
  double xm = 0;         // midpoint distance from the top along the pile
  double zm = 0;         // midpoint position, vertical
  double stiffness = 0;  // AE at xm
  int node = 1;
};

SegmentSetup setUpSegment(const LoadSettlementState& ls, const Segments& seg,
                          const SolverNodeSearch& nodes, int k) {
  SegmentSetup setup;
  setup.xm = seg.midpointDistance(k);
  setup.zm = seg.midpointPosition(k);
  setup.stiffness = axialStiffnessAt(ls, setup.xm);
  setup.node = nodes.nodeAt(setup.zm);
  return setup;
}

SettledSegment settleSegment(const NodeCurves& curves, const Segments& seg,
                             const SegmentSetup& setup, double bottomLoad, double bottomMovement) {
  const double xm = setup.xm;
  const double zm = setup.zm;
  const double stiffness = setup.stiffness;
  const int node = setup.node;  // the same node for every trial movement
  SettledSegment r;
  double trial = bottomMovement;
  for (int round = 1;; ++round) {
    double t = curves.unitLoadTransfer(node, zm, trial);
    if (seg.zeroFrictionLength > xm) t = 0.0;
    const double transfer = seg.sideArea * t;
    r.topLoad = bottomLoad + transfer;
    r.midLoad = bottomLoad + transfer / 2.0;
    r.topMovement = bottomMovement + r.midLoad * seg.length / stiffness;
    r.midMovement = bottomMovement +
                    (seg.length / 4.0) * (bottomLoad + (bottomLoad + r.topLoad) / 2.0) / stiffness;
    if (!(std::fabs(r.midMovement - trial) > kMovementTolerance)) return r;
    if (round >= kMaxIterationRounds) {
      r.converged = false;
      return r;
    }
    trial = r.midMovement;
  }
}

// The march for every assumed tip movement: load distributions to the plot data file and the
// load-settlement curve.
void marchUpThePile(const Sources& src, const PileGeometry& g, LoadSettlementState& ls,
                    const Outputs& out) {
  static const FieldLayout kDistribution = FieldLayout::parse(R"(3X, E10.3, 3X, E10.3, 3X, E10.3)");
  const AnalysisInput& in = src.in;
  const Segments seg = segmentGeometry(src, g);
  const SolverNodeSearch nodes(ls);
  const NodeCurves curves(ls);
  std::array<SegmentSetup, kMaxNodes + 1> setups;
  const bool setUpOnce = seg.count <= static_cast<int>(setups.size());
  if (setUpOnce) {
    for (int k = 0; k < seg.count; ++k) {
      setups[static_cast<std::size_t>(k)] = setUpSegment(ls, seg, nodes, k);
    }
  }
  LoadSettlementCurve& curve = ls.curve;
  curve.count = ls.tipMovementCount;
  for (int i = 1; i <= ls.tipMovementCount; ++i) {
    const double w0 = ls.tipMovement(i);
    const double q0 = tipLoadAt(ls.tipCurve, w0);
    curve.tipMovement(i) = w0;
    curve.tipLoad(i) = q0;
    double load = q0;
    double movement = w0;
    ls.boundaryLoad(i, 1) = load;
    ls.boundaryMovement(i, 1) = movement;
    std::vector<DistributionPoint>* distribution =
        out.results ? &distributionWithRoom(*out.results, i, seg.count) : nullptr;
    for (int k = 0; k < seg.count; ++k) {
      const SettledSegment r = settleSegment(
          curves, seg,
          setUpOnce ? setups[static_cast<std::size_t>(k)] : setUpSegment(ls, seg, nodes, k), load,
          movement);
      if (!r.converged) writeIterationWarning(out, isEnglish(in), w0, k + 1);
      if (k == seg.count - 1) {
        curve.topLoad(i) = r.topLoad;
        curve.topMovement(i) = r.topMovement;
      }
      writeLine(
          out.plot, kDistribution,
          {reportLength(in, seg.midpointDistance(k)), reportLoad(in, r.midLoad), r.midMovement});
      if (distribution) {
        distribution->push_back(
            {reportLength(in, seg.midpointDistance(k)), reportLoad(in, r.midLoad), r.midMovement});
      }
      load = r.topLoad;
      movement = r.topMovement;
      ls.boundaryLoad(i, k + 2) = load;
      ls.boundaryMovement(i, k + 2) = movement;
    }
  }
}

void writeBanner(OutputFile& report) {
  static const FieldLayout kBanner =
      FieldLayout::parse(R"(/, /, 16X, "*************************************************", /, )"
                         R"(16X, "* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *", /, )"
                         R"(16X, "* CURVES FOR AXIAL LOADING                      *", /, )"
                         R"(16X, "*************************************************", /, /)");
  writeLine(report, kBanner);
}

void writeLoadSettlementTable(const AnalysisInput& in, const LoadSettlementState& ls,
                              const Outputs& out) {
  static const FieldLayout kTitle = FieldLayout::parse(
      R"(/, /, /, 22X, "LOAD VERSUS SETTLEMENT CURVE", /, 22X, "****************************")");
  static const FieldLayout kHeads = FieldLayout::parse(
      R"(/, /, /, 8X, "TOP  LOAD     TOP MOVEMENT       TIP  LOAD ", 5X, "TIP MOVEMENT")");
  static const FieldLayout kUnits = FieldLayout::parse(R"(11X, A3, 13X, A3, 14X, A3, 12X, A3)");
  static const FieldLayout kRow = FieldLayout::parse(R"(E17.4, 3E16.4)");
  const SolverLabels labels = solverLabels(in);
  writeLine(out.report, kTitle);
  writeLine(out.report, kHeads);
  writeLine(out.report, kUnits, {labels.force, labels.movement, labels.force, labels.movement});
  const LoadSettlementCurve& c = ls.curve;
  for (int i = 1; i <= c.count; ++i) {
    const std::initializer_list<FieldValue> row = {reportLoad(in, c.topLoad(i)), c.topMovement(i),
                                                   reportLoad(in, c.tipLoad(i)), c.tipMovement(i)};
    writeLine(out.report, kRow, row);
    writeLine(out.plot, kRow, row);
    if (out.results) {
      captureLoadSettlementPoint(*out.results, i, reportLoad(in, c.topLoad(i)), c.topMovement(i),
                                 reportLoad(in, c.tipLoad(i)), c.tipMovement(i));
    }
  }
}

}  // namespace

double axialStiffnessAt(const LoadSettlementState& ls, double distance) {
  const int n = ls.stiffnessCount;
  if (n < 1) return 0.0;
  if (n == 1 || distance <= ls.stiffnessDistance(1)) return ls.axialStiffness(1);
  if (distance >= ls.stiffnessDistance(n)) return ls.axialStiffness(n);
  int c = 2;
  while (c < n && ls.stiffnessDistance(c) < distance) ++c;
  return interpolateLine(ls.stiffnessDistance(c - 1), ls.axialStiffness(c - 1),
                         ls.stiffnessDistance(c), ls.axialStiffness(c), distance);
}

double unitLoadTransferAtNode(const LoadSettlementState& ls, int n, double position,
                              double movement) {
  const TzNode& node = ls.node(n);
  const double t = curveValueAt(node.curve, movement);
  if (position < node.position && n > 1) {
    const TzNode& above = ls.node(n - 1);
    return interpolateLine(above.position, curveValueAt(above.curve, movement), node.position, t,
                           position);
  }
  return t;
}

void computeLoadSettlement(const AnalysisInput& in, const SegmentGrid& grid,
                           const LoadTransferHandover& handover, LoadSettlementState& ls,
                           OutputFile& report, OutputFile& plot, RunResults* results) {
  const Sources src{in, grid, handover};
  const Outputs out{report, plot, results};
  const PileGeometry g = pileGeometry(in);
  const int stickupNodes = buildReportNodes(src, g, ls);
  writeTzCurveTable(in, ls, stickupNodes, out);
  buildSolverNodes(src, g, ls);
  buildStiffnessTable(in, g, ls);
  buildAndWriteTipCurve(src, g, ls, out);
  chooseTipMovements(in, ls, plot);
  marchUpThePile(src, g, ls, out);
}

void runLoadSettlementAnalysis(const AnalysisInput& in, const SegmentGrid& grid,
                               const LoadTransferHandover& handover, LoadSettlementState& ls,
                               OutputFile& report, OutputFile& plot, RunResults* results) {
  writeBanner(report);
  computeLoadSettlement(in, grid, handover, ls, report, plot, results);
  writeLoadSettlementTable(in, ls, Outputs{report, plot, results});
}

}  // namespace quarn
