// A small analysis state for the load-settlement tests, filled by hand: the input fields the
// reader would fill, the counts of the discretisation and the hand-over of the capacity tables.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/analysis_state.hpp"
#include "model/codes.hpp"
#include "settlement/settlement.hpp"

namespace quarn::testing {

struct SoilRowValues {
  double depth;                 // ft / m
  double type;                  // 1 sand, 2 clay, 3 silt
  double frictionAngle;         // degrees
  double peakDisplacement = 0;  // in / m
  double residualRatio = 0;
  double tipReferenceDisplacement = 0;  // in / m
};

inline void setSoilRows(AnalysisState& s, const std::vector<SoilRowValues>& rows) {
  s.input.soilLayerCount = static_cast<int>(rows.size());
  for (int r = 1; r <= s.input.soilLayerCount; ++r) {
    const SoilRowValues& row = rows[static_cast<std::size_t>(r - 1)];
    s.input.soilDepth(r) = row.depth;
    s.input.soilProperty(r, SoilProperty::soilType) = row.type;
    s.input.soilProperty(r, SoilProperty::frictionAngle) = row.frictionAngle;
    s.input.soilProperty(r, SoilProperty::tipReferenceDisplacement) = row.tipReferenceDisplacement;
    s.input.soilProperty(r, SoilProperty::peakDisplacement) = row.peakDisplacement;
    s.input.soilProperty(r, SoilProperty::residualRatio) = row.residualRatio;
  }
}

// Penetration steps every `increment` down to `embedded` (ft / m), every step listed, and a
// uniform unit side friction (ksf / kPa) handed over at every step.
inline void setSteps(AnalysisState& s, double embedded, double increment, int steps,
                     double unitSideFriction) {
  s.input.pile.pileLength = embedded;
  s.input.pile.totalPileLength = embedded + s.input.pile.stickupLength;
  s.input.lengthIncrement = increment;
  s.grid.verticalIncrement = increment;
  s.input.outputInterval = 1;
  s.grid.stepCount = steps;
  s.grid.outputRowCount = steps;
  for (int i = 1; i <= steps; ++i) s.handover.sideFrictionProfile(i) = unitSideFriction;
}

// English state: a 12-inch closed pile of 100 in2 and E = 1.0E+06 psi, one sand layer from 0 to
// 8 ft, embedded 8 ft with steps of 4 ft (three steps), no friction handed over, report and plot
// collected in memory.
inline std::unique_ptr<AnalysisState> makeEnglishPile() {
  auto s = std::make_unique<AnalysisState>();
  s->input.unitSystem = kEnglish;
  s->input.loadTransferMethod = kApi;
  s->input.pile.pileEnd = 1;
  s->input.pile.outsideDiameter = 12.0;
  s->input.pile.outsideDiameterInput = 12.0;
  s->input.pile.elasticModulus = 1.0E6;
  s->input.pile.crossSectionArea = 100.0;
  setSoilRows(*s, {{0.0, 1, 30}, {8.0, 1, 30}});
  setSteps(*s, 8.0, 4.0, 3, 0.0);
  s->grid.segmentCount = 2;
  s->run.report.openBuffer();
  s->run.plot.openBuffer();
  return s;
}

// The load-settlement procedures on the records of a whole state, as the run sequence hands
// them over.
inline void computeLoadSettlementOf(AnalysisState& s) {
  computeLoadSettlement(s.input, s.grid, s.handover, s.settlement, s.run.report, s.run.plot,
                        s.run.results);
}

inline void runLoadSettlementAnalysisOf(AnalysisState& s) {
  runLoadSettlementAnalysis(s.input, s.grid, s.handover, s.settlement, s.run.report, s.run.plot,
                            s.run.results);
}

inline void writeVerificationCurvesOf(AnalysisState& s) {
  writeVerificationCurves(s.input, s.grid, s.handover, s.settlement, s.run.report, s.run.plot,
                          s.run.results);
}

// Lines of a text, without their line ends.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace quarn::testing
