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

constexpr double kThickLayer = 0.11;  // ft / m

bool depthWithinProfile(const AnalysisState& s, double depth) {
  return s.input.soilLayerCount >= 1 && depth >= 0 && depth <= s.input.soilDepth(s.input.soilLayerCount);
}

// Friction angle of a listed depth (ft / m): that of the upper row of the first pair of
// consecutive soil rows at least 0.11 apart whose lower row reaches the depth; where no such pair
// encloses it, the profile's friction angle at the depth (solverDepth in in / m).
double verificationFrictionAngle(const AnalysisState& s, double depth, double solverDepth) {
  for (int j = 1; j + 1 <= s.input.soilLayerCount; ++j) {
    if (s.input.soilDepth(j + 1) - s.input.soilDepth(j) >= kThickLayer && s.input.soilDepth(j + 1) >= depth) {
      return s.input.soilProperty(j, kFrictionAngleColumn);
    }
  }
  return layerValueAt(s, kFrictionAngleColumn, solverDepth);
}

void buildVerificationNode(AnalysisState& s, int i) {
  const bool english = solverIsEnglish(s);
  const double listed = s.input.tzDepth(i);
  TzNode& node = s.settlement.node(i);
  node = TzNode{};
  if (!depthWithinProfile(s, listed)) {
    node.depth = listed;
    return;
  }
  node.depth = english ? 12.0 * listed : listed;
  node.position = node.depth;
  node.frictionAngle = verificationFrictionAngle(s, listed, node.depth);
  node.tMax = unitSideFrictionAt(s, node.depth);
  node.soilType = soilTypeAt(s, node.depth);
  buildNodeCurve(s, node);
}

}  // namespace

void writeVerificationCurves(AnalysisState& s) {
  static const FieldLayout kBanner = FieldLayout::parse(
      R"(/, /, 16X, "*************************************************", /, )"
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

  writeLine(s.run.report, kBanner);
  setUnitLabels(s, s.input.unitSystem);
  const bool english = solverIsEnglish(s);
  const int count = s.input.tzDepthCount;
  std::int32_t valid = 0;
  for (int i = 1; i <= count; ++i) {
    if (depthWithinProfile(s, s.input.tzDepth(i))) ++valid;
  }
  for (int i = 1; i <= count; ++i) buildVerificationNode(s, i);
  s.settlement.nodeCount = count;

  const std::string_view length = english ? "FT." : "M. ";
  const std::string_view stress = english ? "PSI" : "KPA";
  const std::string_view movement = english ? "IN." : "M. ";
  writeLine(s.run.report, kHead);
  writeLine(s.run.report, kUnits, {length, stress, movement});
  writeFreeForm(s.run.plot, {valid});

  for (int i = 1; i <= count; ++i) {
    const TzNode& node = s.settlement.node(i);
    const bool inside = depthWithinProfile(s, s.input.tzDepth(i));
    const double depth = s.input.tzDepth(i);
    const std::int32_t number = i;
    writeLine(s.run.report, kNodeLine, {number, std::int32_t{kCurvePointCount}, depth});
    if (!inside) {
      writeLine(s.run.report, kOutside);
      continue;
    }
    writeLine(s.run.plot, kNodeLine, {number, std::int32_t{kCurvePointCount}, depth});
    for (int p = 1; p <= kCurvePointCount; ++p) {
      writeLine(s.run.report, kPointLine, {node.curve.load(p), node.curve.movement(p)});
      writeLine(s.run.plot, kPointLine, {node.curve.load(p), node.curve.movement(p)});
    }
    if (s.run.results) captureTzCurve(s.run.results->verificationCurves, number, depth, node.curve);
  }
}

}  // namespace quarn
