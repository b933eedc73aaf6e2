/*
 * Turns one cone penetration test into a chart of side-by-side depth panels, and holds the stress
 * and soil classification arithmetic behind its Ic panel. A soil profile, read from an input
 * deck's rows or built from one unit weight and a water depth, is integrated into effective and
 * total vertical stress. Those stresses, with the corrected cone resistance and the sleeve
 * friction, give Ic at each depth. Values that cannot be computed travel as NaN, which breaks the
 * plotted line there.
 */
#include "tools/cpt_chart.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quarn::tools {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMetresPerFoot = 0.3048;
// One pound-force (4.4482216152605 N) per cubic foot (0.028316846592 m³), in kN/m³.
constexpr double kKnM3PerPcf = 4.4482216152605 / 0.028316846592 / 1000.0;
// The unit weight below which a run's soil row marks the water table.
constexpr double kWaterTableUnitWeightKnM3 = 12.0;
constexpr double kWaterTableUnitWeightPcf = 75.0;

// The zones of Robertson's normalised chart that Ic bounds (zones 1, 8 and 9 are told by other
// means), with the Ic at their boundaries, and the light colours of the chart's strip.
struct ZoneColour {
  int red, green, blue;
};
// In order of rising Ic, each zone starting where the one before it ends; 1e9 leaves the last one
// open upward. kZoneColours is read with the same index, so both lists must keep the same order
// and length.
const std::vector<SoilBehaviourZone> kZones{
    {7, "gravelly sand to dense sand", 0.0, 1.31},
    {6, "sands: clean sand to silty sand", 1.31, 2.05},
    {5, "sand mixtures: silty sand to sandy silt", 2.05, 2.60},
    {4, "silt mixtures: clayey silt to silty clay", 2.60, 2.95},
    {3, "clays: silty clay to clay", 2.95, 3.60},
    {2, "organic soils: peats", 3.60, 1e9},
};
const ZoneColour kZoneColours[] = {
    {246, 208, 160},  // 7
    {250, 232, 160},  // 6
    {222, 236, 178},  // 5
    {184, 222, 206},  // 4
    {180, 202, 230},  // 3
    {214, 190, 160},  // 2
};

}  // namespace

const std::vector<SoilBehaviourZone>& soilBehaviourZones() { return kZones; }

// Ic depends on the stress exponent n, which itself depends on Ic, so the two are solved by
// repeated substitution from n = 1. Where effectiveStress equals pa the power is 1 for any n, so
// the loop ends by its second round.
SoilBehaviour soilBehaviourIndex(double qt, double fs, double totalStress, double effectiveStress) {
  const SoilBehaviour none{kNaN, kNaN, kNaN, kNaN};
  const double net = qt - totalStress;
  // Negated comparisons turn away NaN as well as zero and negative values, which the logarithms
  // and the power below cannot take.
  if (!(net > 0) || !(fs > 0) || !(effectiveStress > 0)) return none;
  const double pa = kAtmosphericPressureKpa;
  const double f = fs / net * 100.0;
  double n = 1.0;
  SoilBehaviour result = none;
  for (int round = 0; round < 100; ++round) {
    const double qtn = (net / pa) * std::pow(pa / effectiveStress, n);
    const double ic =
        std::sqrt(std::pow(3.47 - std::log10(qtn), 2) + std::pow(std::log10(f) + 1.22, 2));
    // Stored before the convergence test, so the returned n is the one this ic was computed with.
    // If 100 rounds do not settle it, the last round's values stand.
    result = {ic, qtn, f, n};
    const double next = std::min(1.0, 0.381 * ic + 0.05 * effectiveStress / pa - 0.15);
    if (std::abs(next - n) < 1e-9) break;
    n = next;
  }
  return result;
}

SoilProfile uniformSoilProfile(double unitWeight, double waterDepth) {
  SoilProfile profile;
  profile.waterDepth = waterDepth;
  const double submerged = unitWeight - kWaterUnitWeightKnM3;
  // The water table depth appears twice to make the unit weight step there: with 18 kN/m³ and
  // water at 2 m, 18 holds down to 2 m and the submerged weight from there on.
  profile.depth = {0, std::max(0.0, waterDepth), std::max(0.0, waterDepth)};
  profile.effectiveUnitWeight = {unitWeight, unitWeight, submerged};
  return profile;
}

bool soilProfileOfDeck(const InputDeck& deck, SoilProfile& profile) {
  profile = SoilProfile{};
  if (deck.soilRows.empty()) return false;
  const bool english = deck.unitSystem == 1;
  const double threshold = english ? kWaterTableUnitWeightPcf : kWaterTableUnitWeightKnM3;
  for (const SoilRowInput& row : deck.soilRows) {
    const double depth = english ? row.depth * kMetresPerFoot : row.depth;
    profile.depth.push_back(depth);
    profile.effectiveUnitWeight.push_back(english ? row.effectiveUnitWeight * kKnM3PerPcf
                                                  : row.effectiveUnitWeight);
    // Compared in the deck's own units, before conversion, since 75 pcf is about 11.8 kN/m³ and
    // not 12. The shallowest such row wins, whatever the row order.
    if (row.effectiveUnitWeight < threshold && profile.waterDepth > depth) {
      profile.waterDepth = depth;
    }
  }
  return true;
}

// Integrates a unit weight that varies linearly between rows, which must be in order of depth.
// Rows of 18 at 2 m and 10 at 6 m give, at 4 m, 18 * 2 = 36 plus 0.5 * (18 + 14) * 2 = 32, so 68
// kPa.
double effectiveVerticalStress(const SoilProfile& profile, double depth) {
  const std::vector<double>& z = profile.depth;
  const std::vector<double>& g = profile.effectiveUnitWeight;
  if (z.empty() || !(depth > 0)) return 0;
  // Above the first row: its unit weight from the surface.
  double stress = g.front() * std::clamp(z.front(), 0.0, depth);
  for (std::size_t i = 0; i + 1 < z.size(); ++i) {
    const double top = std::max(z[i], 0.0), bottom = std::min(z[i + 1], depth);
    // Also skips two rows at one depth, for which at() would divide by zero.
    if (!(bottom > top)) continue;
    auto at = [&](double d) { return g[i] + (g[i + 1] - g[i]) * (d - z[i]) / (z[i + 1] - z[i]); };
    stress += 0.5 * (at(top) + at(bottom)) * (bottom - top);
  }
  if (depth > z.back()) stress += g.back() * (depth - std::max(z.back(), 0.0));
  return stress;
}

double totalVerticalStress(const SoilProfile& profile, double depth) {
  return effectiveVerticalStress(profile, depth) +
         kWaterUnitWeightKnM3 * std::max(0.0, depth - profile.waterDepth);
}

// Prefers a measured qt, then qc corrected for pore pressure, then plain qc: qc 2000, u2 300 and a
// ratio of 0.8 give 2060. A ratio outside 0 to 1, or NaN, rules out the correction.
double correctedConeResistanceAt(const CptTest& test, std::size_t i, double areaRatio) {
  if (test.hasQt && !std::isnan(test.qt[i])) return test.qt[i];
  if (test.hasU2 && !std::isnan(test.u2[i]) && areaRatio >= 0 && areaRatio <= 1) {
    return test.qc[i] + test.u2[i] * (1.0 - areaRatio);
  }
  return test.qc[i];
}

Chart buildCptChart(const CptTest& test, const std::string& source, const std::string& name,
                    const SoilProfile* profile, double areaRatio) {
  ChartSeries qc{"qc", {}, {}, 1}, fs{"fs", {}, {}, 2}, rf{"Rf", {}, {}, 3}, ic{"Ic", {}, {}, 15};
  double deepest = 0, qcMax = 0, fsMax = 0, rfMax = 0;
  for (std::size_t i = 0; i < test.depth.size(); ++i) {
    const double z = test.depth[i];
    if (std::isnan(z)) continue;
    deepest = std::max(deepest, z);
    const double q = test.qc[i], f = test.hasFs ? test.fs[i] : kNaN;
    qc.x.push_back(q / 1000.0);  // MPa
    qc.y.push_back(z);
    if (q > 0) qcMax = std::max(qcMax, q / 1000.0);
    if (!test.hasFs) continue;
    fs.x.push_back(f);
    fs.y.push_back(z);
    if (f > 0) fsMax = std::max(fsMax, f);
    // Uses the uncorrected qc, unlike Ic below: fs 50 over qc 5000 kPa is 1 %.
    const double ratio = q > 0 ? f / q * 100.0 : kNaN;
    rf.x.push_back(ratio);
    rf.y.push_back(z);
    if (ratio > 0) rfMax = std::max(rfMax, ratio);
    if (profile == nullptr) continue;
    const double qt = correctedConeResistanceAt(test, i, areaRatio);
    ic.x.push_back(soilBehaviourIndex(qt, f, totalVerticalStress(*profile, z),
                                      effectiveVerticalStress(*profile, z))
                       .ic);
    ic.y.push_back(z);
  }
  const AxisRange depthRange = roundedRange(0, deepest, true);
  auto panel = [&](const std::string& label, ChartSeries series, double high) {
    ChartPanel p;
    p.xLabel = label;
    p.yLabel = "Depth (m)";
    p.x = roundedRange(0, high, true);
    p.y = depthRange;
    p.yDownward = true;
    p.series.push_back(std::move(series));
    return p;
  };
  Chart chart;
  chart.name = name;
  chart.title = "Cone penetration test " + test.id;
  chart.subtitle = source + ": cone resistance qc, sleeve friction fs and friction ratio Rf";
  chart.legend = LegendKind::none;
  chart.panels.push_back(panel("qc (MPa)", std::move(qc), qcMax));
  if (test.hasFs) {
    chart.panels.push_back(panel("fs (kPa)", std::move(fs), fsMax));
    chart.panels.push_back(panel("Rf = fs/qc (%)", std::move(rf), rfMax));
    if (profile != nullptr) {
      chart.subtitle = source +
                       ": qc, fs, Rf and the soil behaviour type index Ic over its zones "
                       "(Robertson 2009)";
      ChartPanel strip = panel("Ic", std::move(ic), 4.0);
      // A fixed axis replaces the rounded one; drawing clips the bands to it, so zone 7 shows from
      // 1 to 1.31 and zone 2 from 3.6 to 4.
      strip.x = {1.0, 4.0, 1.0};
      for (std::size_t z = 0; z < kZones.size(); ++z) {
        strip.xBands.push_back({kZones[z].icLow, kZones[z].icHigh, kZoneColours[z].red,
                                kZoneColours[z].green, kZoneColours[z].blue,
                                std::to_string(kZones[z].zone)});
      }
      chart.panels.push_back(std::move(strip));
    }
  }
  return chart;
}

}  // namespace quarn::tools
