// The charts of the FHWA side friction: the Nordlund ratio delta/phi, the four K-delta charts
// and their correction for delta other than phi, and the Tomlinson adhesion curves. Every chart
// is read piecewise-linearly between its breakpoints and never extrapolated.
#pragma once

namespace quarn {

// Ratio delta/phi from the displaced volume v (ft3/ft) and the pile type (1 .. 7).
double nordlundDeltaRatio(double v, int pileType);

// Coefficient of lateral earth pressure K-delta for phi = 25, 30, 35 and 40 degrees, from the
// taper angle omega (degrees) and the displaced volume v (ft3/ft).
double kDeltaChart25(double omega, double v);
double kDeltaChart30(double omega, double v);
double kDeltaChart35(double omega, double v);
double kDeltaChart40(double omega, double v);

// Correction factor of K-delta for delta other than phi, from the ratio delta/phi and phi
// (degrees).
double kDeltaCorrection(double ratio, double phi);

// Adhesion factor alpha of clay below sand, below soft clay and below stiff clay, from the
// undrained shear strength su (kip/ft2) and the penetration ratio r.
double adhesionBelowSand(double su, double r);
double adhesionBelowSoftClay(double su, double r);
double adhesionBelowStiffClay(double su, double r);

// Displaced volume per unit length of segment k in ft3/ft, the argument of the Nordlund charts.
double fhwaDisplacedVolume(const AnalysisInput& input, const SegmentGrid& grid,
                           const MethodSteps& fhwa, int k);

}  // namespace quarn
