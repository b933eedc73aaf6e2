// Finding the segment that holds a depth, and interpolating a segment-end value there: the one
// search every capacity method uses for its penetration steps.
#pragma once

#include <array>
#include <limits>

#include "model/analysis_state.hpp"

namespace quarn {

struct SegmentAt {
  int k = 1;  // the segment that holds the depth (1 .. segmentCount)
  double fraction =
      0;  // position inside it: 0 at its top, 1 at its bottom (beyond 1 below the last)
};

// The first segment k whose accumulated length (segmentLength(1) + ... + segmentLength(k))
// reaches z within 1.0E-6; a depth within 1.0E-6 of a segment bottom belongs to the segment
// above. The search stops at the last segment: a depth below the grid uses the last segment,
// its line extended.
inline SegmentAt segmentHoldingDepth(const SegmentGrid& grid, double z) {
  SegmentAt at;
  const int n = grid.segmentCount < 1 ? 1 : grid.segmentCount;
  double sum = 0;
  int k = 1;
  for (;; ++k) {
    sum += grid.segmentLength(k);
    if (z - sum <= 1.0E-6 || k >= n) break;
  }
  at.k = k;
  const double length = grid.segmentLength(k);
  at.fraction = length > 0 ? (z - sum + length) / length : 0.0;
  return at;
}

// The same search for many depths: the accumulated lengths are summed once, from the top and in
// the same order as segmentHoldingDepth sums them, so that every look-up finds the same segment
// and the same position inside it, bit for bit. Build it after the segment lengths are set and
// use it while they stay unchanged. When the lengths do not grow steadily downward (a negative or
// undefined length) the search walks from the top like segmentHoldingDepth.
class SegmentDepths {
 public:
  explicit SegmentDepths(const SegmentGrid& grid)
      : grid_(grid), n_(grid.segmentCount < 1 ? 1 : grid.segmentCount) {
    if (n_ > kMaxSegments) return;  // beyond the table: the walk reports the bad index
    double sum = 0;
    ordered_ = true;
    for (int k = 1; k <= n_; ++k) {
      const double length = grid.segmentLength(k);
      if (!(length >= 0.0)) ordered_ = false;
      sum += length;
      bottom_[static_cast<std::size_t>(k)] = sum;
    }
  }

  // segmentHoldingDepth(s, z).
  SegmentAt holding(double z) const {
    if (!ordered_) return segmentHoldingDepth(grid_, z);
    return at(bisect(z), z);
  }

  // holding(z) for depths that mostly grow from one look-up to the next (the penetration steps
  // in order): the search goes on from the segment found last, a step or two, in place of a
  // bisection. A depth above the last one starts a bisection again.
  class Cursor {
   public:
    explicit Cursor(const SegmentDepths& depths) : depths_(depths) {}
    SegmentAt holding(double z) {
      const SegmentDepths& d = depths_;
      if (!d.ordered_) {
        last_ = z;
        const SegmentAt at = d.holding(z);
        k_ = at.k;
        return at;
      }
      return d.at(segment(z), z);
    }

    // holding(z).k alone, without the position inside the segment. Only when ordered().
    int segment(double z) {
      const SegmentDepths& d = depths_;
      if (!(z >= last_)) {
        last_ = z;
        k_ = d.bisect(z);
        return k_;
      }
      // For a deeper z the walk from the top cannot stop above the segment it stopped at for
      // the shallower one: z - bottom_[k] only grows with z.
      last_ = z;
      while (k_ < d.n_ && !(z - d.bottom_[static_cast<std::size_t>(k_)] <= 1.0E-6)) ++k_;
      return k_;
    }

   private:
    const SegmentDepths& depths_;
    int k_ = 1;
    double last_ =
        -std::numeric_limits<double>::infinity();  // the first look-up walks from the top
  };

  // Whether holding() bisects (the accumulated lengths grow steadily downward).
  bool ordered() const { return ordered_; }
  // The segment count the searches stop at (at least 1).
  int count() const { return n_; }
  // Accumulated length from the top of segment 1 to the bottom of segment k (0 for k = 0), as
  // the searches sum it. Only when ordered().
  double accumulatedLength(int k) const {
    return k <= 0 ? 0.0 : bottom_[static_cast<std::size_t>(k)];
  }

 private:
  // The first k below n whose accumulated length reaches z within 1.0E-6, else n. The
  // accumulated lengths grow with k, so z - bottom_[k] shrinks and the test, once true, stays
  // true: a bisection finds the first k that the walk from the top would stop at.
  int bisect(double z) const {
    int low = 1, high = n_;
    while (low < high) {
      const int mid = low + (high - low) / 2;
      if (z - bottom_[static_cast<std::size_t>(mid)] <= 1.0E-6) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    return low;
  }

  // Depth z inside segment k, as segmentHoldingDepth places it.
  SegmentAt at(int k, double z) const {
    SegmentAt found;
    found.k = k;
    const double sum = bottom_[static_cast<std::size_t>(k)];
    const double length = grid_.segmentLength(k);
    found.fraction = length > 0 ? (z - sum + length) / length : 0.0;
    return found;
  }

  const SegmentGrid& grid_;
  int n_;
  bool ordered_ = false;
  std::array<double, kMaxSegments + 1> bottom_{};
};

// A segment index that may lie past the grid (a penetration step index used as a segment index,
// or "the segment below" the last one): beyond segmentCount the last segment's values are used.
inline int segmentOrLast(const SegmentGrid& grid, int k) {
  const int n = grid.segmentCount < 1 ? 1 : grid.segmentCount;
  return k > n ? n : (k < 1 ? 1 : k);
}

// Value at the position of a segment-end pair (v1 at the top, v2 at the bottom).
inline double valueInSegment(double v1, double v2, const SegmentAt& at) {
  return v1 + (v2 - v1) * at.fraction;
}

}  // namespace quarn
