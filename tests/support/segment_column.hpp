// The segment grid of the side-friction tests: a 1 ft (1 m) pipe pile over sand segments of equal
// length, a penetration step at the top of every segment, no friction or bearing limits and LRFD
// factors of 1. Tests then set soil types, strengths and stresses.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "model/analysis_state.hpp"
#include "support/segment_grid.hpp"

namespace quarn::test {

inline std::unique_ptr<AnalysisState> makeSegmentColumn(int segments, double length,
                                                        int unitSystem = kEnglish) {
  auto s = makeSegmentGrid(unitSystem, segments, length);
  s->grid.stepCount = segments;
  s->input.pile.pileLength = (segments - 1) * length;
  s->input.pile.outsideDiameter = unitSystem == kEnglish ? 12.0 : 1000.0;  // 1 ft or 1 m
  s->input.pile.pileType = 1;
  for (int k = 1; k <= segments; ++k) {
    s->grid.segmentProperty(k, 1) = 1;  // sand
    s->grid.segmentProperty(k, 6) = kNoLimit;
    s->grid.segmentProperty(k, 7) = kNoLimit;
  }
  return s;
}

// Sets soil property columns of segments first .. last: {column, value} pairs.
inline void setSegments(AnalysisState& s, int first, int last,
                        std::initializer_list<std::pair<int, double>> values) {
  for (int k = first; k <= last; ++k) {
    for (const auto& [column, value] : values) s.grid.segmentProperty(k, column) = value;
  }
}

// Effective vertical stress at both ends of segment k.
inline void setStress(AnalysisState& s, int k, double top, double bottom) {
  s.stresses.verticalStress(1, k) = top;
  s.stresses.verticalStress(2, k) = bottom;
}

}  // namespace quarn::test
