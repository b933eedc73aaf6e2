// The chart of a cone penetration test, at the file's own resolution: cone resistance qc, sleeve
// friction fs and friction ratio Rf = fs / qc against depth; with a soil profile, beside them a
// strip of the soil behaviour type index Ic over the zones of the normalised chart, after
// P.K. Robertson (2009), "Interpretation of cone penetration tests - a unified approach",
// Canadian Geotechnical Journal 46: 1337-1355:
//   qt  = qc + u2 (1 - a)                         (a the cone's net area ratio)
//   Qtn = ((qt - σv0) / pa) (pa / σ'v0)^n
//   F   = fs / (qt - σv0) · 100 %
//   Ic  = ((3.47 - log Qtn)² + (log F + 1.22)²)^0.5
//   n   = 0.381 Ic + 0.05 σ'v0 / pa - 0.15, at most 1, found by iteration from n = 1,
// with pa = 100 kPa, σv0 and σ'v0 the total and effective vertical stresses.
#pragma once

#include <string>
#include <vector>

#include "quarn/input.hpp"
#include "tools/charts.hpp"
#include "tools/cpt_import.hpp"

namespace quarn::tools {

inline constexpr double kAtmosphericPressureKpa = 100.0;  // pa
inline constexpr double kWaterUnitWeightKnM3 = 9.81;

// Ic and the values it comes from; all NaN where they are not defined (qt not above σv0, no fs,
// fs not above 0, σ'v0 not above 0).
struct SoilBehaviour {
  double ic, normalisedConeResistance, normalisedFrictionRatio, stressExponent;
};

// Ic from qt, fs, σv0 and σ'v0 (kPa). The iteration on n stops when n changes by less than 1e-9
// (at most 100 rounds).
SoilBehaviour soilBehaviourIndex(double qt, double fs, double totalStress, double effectiveStress);

// The zones of the normalised soil behaviour type chart that Ic tells apart, from the coarsest.
struct SoilBehaviourZone {
  int zone;
  const char* name;
  double icLow, icHigh;  // the zone's Ic range
};
const std::vector<SoilBehaviourZone>& soilBehaviourZones();

// The vertical stresses against depth (m, kPa): rows of the effective unit weight (kN/m³: total
// above the water table, submerged below it), linear between rows at increasing depths (a
// repeated depth is a step), the first row's value above it and the last row's below; the pore
// pressure is hydrostatic below the water table.
struct SoilProfile {
  std::vector<double> depth, effectiveUnitWeight;
  double waterDepth = 1e300;  // none
};

// A uniform total unit weight (kN/m³) with the water table at `waterDepth` (m).
SoilProfile uniformSoilProfile(double unitWeight, double waterDepth);

// The soil rows of a run's input, in m and kN/m³; the water table at the first row whose
// effective unit weight is below 12 kN/m³ (75 pcf), as a run finds it. False when the input has no
// soil rows.
bool soilProfileOfDeck(const InputDeck& deck, SoilProfile& profile);

double effectiveVerticalStress(const SoilProfile& profile, double depth);
double totalVerticalStress(const SoilProfile& profile, double depth);

// qt at reading `i`: the file's qt; else qc + u2 (1 - a) where the file gives u2 and `areaRatio`
// is known (0 to 1; NaN: not known); else qc.
double correctedConeResistanceAt(const CptTest& test, std::size_t i, double areaRatio);

// The chart of `test` (named `name`, titled with `source`, the file's name): qc, fs and Rf
// panels (fs and Rf where the test has fs), and the Ic strip when `profile` is given.
Chart buildCptChart(const CptTest& test, const std::string& source, const std::string& name,
                    const SoilProfile* profile, double areaRatio);

}  // namespace quarn::tools
