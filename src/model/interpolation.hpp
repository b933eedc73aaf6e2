// Piecewise-linear look-up in a chart given as breakpoints: the one interpolation helper of the
// engine. Outside the breakpoints the first or last value holds (no extrapolation); a value on a
// breakpoint takes that breakpoint's value.
#pragma once

#include <cstddef>
#include <span>

namespace quarn {

inline double interpolateClamped(std::span<const double> xs, std::span<const double> ys, double x) {
  const std::size_t n = xs.size() < ys.size() ? xs.size() : ys.size();
  if (n == 0) return 0.0;
  if (!(x > xs[0])) return ys[0];
  if (x >= xs[n - 1]) return ys[n - 1];
  std::size_t i = 1;
  while (i < n - 1 && x > xs[i]) ++i;
  if (x == xs[i]) return ys[i];  // exactly on a breakpoint: its own value, to the last bit
  const double t = (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
  return ys[i - 1] + t * (ys[i] - ys[i - 1]);
}

// Whether the breakpoints never decrease (and hold no undefined value).
inline bool breakpointsAscending(std::span<const double> xs) {
  for (std::size_t i = 1; i < xs.size(); ++i) {
    if (!(xs[i] >= xs[i - 1])) return false;
  }
  return true;
}

// interpolateClamped for breakpoints that never decrease (breakpointsAscending), by bisection:
// the same breakpoint pair, and so the same value to the last bit, in far fewer steps on a
// long chart (a CPT profile of a thousand points).
inline double interpolateClampedAscending(std::span<const double> xs, std::span<const double> ys,
                                          double x) {
  const std::size_t n = xs.size() < ys.size() ? xs.size() : ys.size();
  if (n == 0) return 0.0;
  if (!(x > xs[0])) return ys[0];
  if (x >= xs[n - 1]) return ys[n - 1];
  // The first i in 1 .. n - 2 with x <= xs[i], else n - 1: x > xs[i] holds up to some i and
  // not after it.
  // Halving [first, first + count) without branches on the data (a long profile's look-ups
  // would mispredict half of them).
  std::size_t first = 1, count = n - 2;
  while (count > 0) {
    const std::size_t half = count / 2;
    const bool above = x > xs[first + half];
    first = above ? first + half + 1 : first;
    count = above ? count - half - 1 : half;
  }
  const std::size_t i = first;
  if (x == xs[i]) return ys[i];  // exactly on a breakpoint: its own value, to the last bit
  const double t = (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
  return ys[i - 1] + t * (ys[i] - ys[i - 1]);
}

// Linear interpolation between (x0, y0) and (x1, y1), extended beyond them.
inline double interpolateLine(double x0, double y0, double x1, double y1, double x) {
  return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

}  // namespace quarn
