// The t-z curves generated at the depths the input lists, for comparison with curves from other
// sources.
#include <cstdint>
#include <string_view>

#include "model/run_results.hpp"
#include "model/units.hpp"
#include "settlement/settlement.hpp"
#include "settlement/transfer_curves.hpp"
#include "textio/field_layout.hpp"
#include "textio/free_form.hpp"

namespace quarn {

namespace {

// Takes the depth in the units of the soil table (ft / m) and accepts both ends of the profile.
// The layer count is tested first, so an empty profile returns false before its last row is looked
// up, and a NaN depth fails the comparisons and counts as outside.
bool depthWithinProfile(const AnalysisInput& in, double depth) {
  return in.soilLayerCount >= 1 && depth >= 0 && depth <= in.soilDepth(in.soilLayerCount);
}

// Friction angle of a listed depth (ft / m): that of the upper row of the first pair of
// consecutive soil rows at least 0.11 apart whose lower row reaches the depth; where no such pair
// encloses it, the profile's friction angle at the depth (solverDepth in in / m).
double verificationFrictionAngle(const AnalysisInput& in, double depth, double solverDepth) {
  // Only the lower row is compared with the depth, so a depth inside a thin layer takes the angle
  // of the next thick layer below. With rows at 0, 10, 10.05 and 30, a depth of 10.02 skips the
  // first pair (too shallow) and the second (0.05 thick) and gets the angle of row 3.
  for (int j = 1; j + 1 <= in.soilLayerCount; ++j) {
    if (in.soilDepth(j + 1) - in.soilDepth(j) >= kThickLayer && in.soilDepth(j + 1) >= depth) {
      return in.soilProperty(j, SoilProperty::frictionAngle);
    }
  }
  return layerValueAt(in, SoilProperty::frictionAngle, solverDepth);
}

void buildVerificationNode(const AnalysisInput& in, const SegmentGrid& grid,
                           const LoadTransferHandover& handover, TzNode& node, int i) {
  const double listed = in.tzDepth(i);
  // Clears whatever an earlier stage left in this node, so a depth outside the profile keeps a
  // default curve.
  node = TzNode{};
  if (!depthWithinProfile(in, listed)) {
    node.depth = listed;
    return;
  }
  // A listed 10 ft becomes 120 in here, whereas the early return above leaves the depth in the
  // listed unit.
  node.depth = isEnglish(in) ? 12.0 * listed : listed;
  node.position = node.depth;
  node.frictionAngle = verificationFrictionAngle(in, listed, node.depth);
  node.tMax = unitSideFrictionAt(in, grid, handover, node.depth);
  node.soilType = soilTypeAt(in, node.depth);
  // Comes last because the curve is built from the depth, friction angle, tMax and soil type set
  // above.
  buildNodeCurve(in, solverDiameter(in, in.pile.outsideDiameter), node);
}

}  // namespace

void writeVerificationCurves(const AnalysisInput& in, const SegmentGrid& grid,
                             const LoadTransferHandover& handover, LoadSettlementState& ls,
                             OutputFile& report, OutputFile& plot, RunResults* results) {
  static const FieldLayout kBanner =
      FieldLayout::parse(R"(/, /, 16X, "*************************************************", /, )"
                         R"(16X, "* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *", /, )"
                         R"(16X, "* (t-z) CURVES FOR VERIFICATION                 *", /, )"
                         R"(16X, "*************************************************", /, /)");
  static const FieldLayout kHead = FieldLayout::parse(
      R"(8X, "T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD ", "TRANSFER   PILE MOVEMENT")");
  static const FieldLayout kUnits =
      FieldLayout::parse(R"(11X, "NO.", 6X, "POINTS", 8X, A3, 14X, A3, 13X, A3, /)");
  static const FieldLayout kNodeLine = FieldLayout::parse(R"(8X, I5, I11, E16.4)");
  static const FieldLayout kOutside =
      FieldLayout::parse(R"(15X, "CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE")");
  static const FieldLayout kPointLine = FieldLayout::parse(R"(40X, E17.4, E16.4)");

  writeLine(report, kBanner);
  const bool english = isEnglish(in);
  const int count = in.tzDepthCount;
  std::int32_t valid = 0;
  // Counted ahead of the output because the plot file states its number of curves before the first
  // one.
  for (int i = 1; i <= count; ++i) {
    if (depthWithinProfile(in, in.tzDepth(i))) ++valid;
  }
  for (int i = 1; i <= count; ++i) buildVerificationNode(in, grid, handover, ls.node(i), i);
  // Nodes 1 to count of the shared state now hold verification curves, replacing any earlier
  // contents.
  ls.nodeCount = count;

  const std::string_view length = english ? "FT." : "M. ";
  const std::string_view stress = english ? "PSI" : "KPA";
  const std::string_view movement = english ? "IN." : "M. ";
  writeLine(report, kHead);
  writeLine(report, kUnits, {length, stress, movement});
  writeFreeForm(plot, {valid});

  for (int i = 1; i <= count; ++i) {
    const TzNode& node = ls.node(i);
    const bool inside = depthWithinProfile(in, in.tzDepth(i));
    const double depth = in.tzDepth(i);
    const std::int32_t number = i;
    // The report lists every depth, but the plot and the captured results skip those outside. Of
    // three depths with the second outside, the plot announces 2 curves, numbered 1 and 3.
    writeLine(report, kNodeLine, {number, std::int32_t{kCurvePointCount}, depth});
    if (!inside) {
      writeLine(report, kOutside);
      continue;
    }
    writeLine(plot, kNodeLine, {number, std::int32_t{kCurvePointCount}, depth});
    for (int p = 1; p <= kCurvePointCount; ++p) {
      writeLine(report, kPointLine, {node.curve.load(p), node.curve.movement(p)});
      writeLine(plot, kPointLine, {node.curve.load(p), node.curve.movement(p)});
    }
    if (results) captureTzCurve(results->verificationCurves, number, depth, node.curve);
  }
}

}  // namespace quarn
