// Finding the segment that holds a depth, and interpolating a segment-end value there: the one
// search every capacity method uses for its penetration steps.
#pragma once

#include "engine/analysis_state.hpp"

namespace quarn {

struct SegmentAt {
  int k = 1;             // the segment that holds the depth (1 .. segmentCount)
  double fraction = 0;   // position inside it: 0 at its top, 1 at its bottom (beyond 1 below the last)
};

// The first segment k whose accumulated length (segmentLength(1) + ... + segmentLength(k))
// reaches z within 1.0E-6; a depth within 1.0E-6 of a segment bottom belongs to the segment
// above. The search stops at the last segment: a depth below the grid uses the last segment,
// its line extended.
inline SegmentAt segmentHoldingDepth(const AnalysisState& s, double z) {
  SegmentAt at;
  const int n = s.segmentCount < 1 ? 1 : s.segmentCount;
  double sum = 0;
  int k = 1;
  for (;; ++k) {
    sum += s.segmentLength(k);
    if (z - sum <= 1.0E-6 || k >= n) break;
  }
  at.k = k;
  const double length = s.segmentLength(k);
  at.fraction = length > 0 ? (z - sum + length) / length : 0.0;
  return at;
}

// A segment index that may lie past the grid (a penetration step index used as a segment index,
// or "the segment below" the last one): beyond segmentCount the last segment's values are used.
inline int segmentOrLast(const AnalysisState& s, int k) {
  const int n = s.segmentCount < 1 ? 1 : s.segmentCount;
  return k > n ? n : (k < 1 ? 1 : k);
}

// Value at the position of a segment-end pair (v1 at the top, v2 at the bottom).
inline double valueInSegment(double v1, double v2, const SegmentAt& at) {
  return v1 + (v2 - v1) * at.fraction;
}

}  // namespace quarn
