// NGI-05 shaft friction of a driven pile.
//
// Sand: f = pa (z/L) F_sig F_Dr F_tip F_load F_mat, with the relative density from the cone
// resistance, Dr = 0.4 ln(qc / (22 sqrt(pa sigma'v))) (with a floor), F_Dr = 2.1 (Dr - 0.1)^1.7,
// F_sig = (sigma'v / pa)^0.25, 1.6 for a closed end, 1.3 in compression and 1.2 for timber and
// precast concrete. Clay: alpha from su / sigma'v and the plasticity index, with a floor from the
// normally consolidated strength ratio.
//
// Sources: Clausen, Aas and Karlsrud (2005), "Bearing capacity of driven piles in sand, the NGI
// approach"; Karlsrud, Clausen and Aas (2005), "Bearing capacity of driven piles in clay, the NGI
// approach"; both in Proc. Int. Symp. on Frontiers in Offshore Geotechnics (ISFOG), Perth.
// Units: English ft, in, kip/ft2 (ksf), kip; SI m, mm, kPa, kN.
//
// Fills the method's MethodSteps: the unit friction at the segment ends and of the soil plug,
// then through the shaft step stage the unit and skin friction per step; the capacity driver
// then adds the tip.
#include <algorithm>
#include <cmath>

#include "capacity/capacity.hpp"
#include "capacity/cone_common.hpp"

namespace quarn {

namespace {

constexpr Method kThisMethod = kNgi05;

// Relative density at a segment end, never below its floor.
double relativeDensity(double qc, double pa, double sigma, double floor) {
  const double threshold = 22 * std::sqrt(pa * sigma);
  if (!(qc > threshold)) return floor;
  return std::max(floor, 0.4 * std::log(qc / threshold));
}

void sandFriction(const AnalysisInput& input, const SegmentGrid& grid, SegmentStresses& stresses,
                  MethodSteps& out, int k) {
  const bool english = input.unitSystem == kEnglish;
  const double pa = coneAtmosphericPressure(input);
  const double densityFloor = english ? 0.200001 : 0.20001;
  const double qc = coneResistanceForShaft(input, grid, k);
  const double sigma[] = {stresses.verticalStress(1, k), stresses.verticalStress(2, k)};

  // The bottom end first: the top of the first segment lies at the ground surface, where the
  // stress is 0, and takes the bottom's density.
  double density[2];
  density[1] = relativeDensity(qc, pa, sigma[1], densityFloor);
  density[0] = k == 1 ? density[1] : relativeDensity(qc, pa, sigma[0], densityFloor);

  const double depthRatio = grid.segmentTop(k) / input.pile.pileLength;
  const double tipFactor = input.pile.enhancedEndInsideDiameter > 1.0E-5 ? 1.0 : 1.6;
  const double loadFactor = input.loadingType == kLoadTension ? 1.0 : 1.3;
  const double materialFactor =
      input.pile.pileType == kTimberPile || input.pile.pileType == kPrecastConcretePile ? 1.2 : 1.0;

  for (int e = 1; e <= 2; ++e) {
    const double densityFactor = 2.1 * std::pow(density[e - 1] - 0.1, 1.7);
    const double stressFactor = std::pow(sigma[e - 1] / pa, 0.25);
    const double f =
        pa * depthRatio * stressFactor * densityFactor * tipFactor * loadFactor * materialFactor;
    out.unitFrictionAtEnds(e, k) = f;
    out.plugFriction(e, k) = f;
  }
  // The hand-over of the English sand rule: the top stress floored at 1.0E-8 and stored back.
  if (english) stresses.verticalStress(1, k) = std::max(stresses.verticalStress(1, k), 1.0E-8);
}

void clayFriction(const AnalysisInput& input, const SegmentGrid& grid, SegmentStresses& stresses,
                  MethodSteps& out, int k) {
  const double sigma = floorBottomStress(stresses, k);
  const double su = grid.segmentProperty(k, SoilProperty::shearStrength);
  const double remolded = grid.segmentProperty(k, SoilProperty::remoldedShearStrength);
  const double psi = std::max(1.0E-10, su / sigma);
  const double plasticityIndex = grid.segmentProperty(k, SoilProperty::plasticityIndex);

  // Open-ended factor (English only).
  const double openEndFactor =
      input.unitSystem == kEnglish && input.pile.enhancedEndInsideDiameter >= 1.0E-5
          ? 0.8 + 0.2 * std::sqrt(psi)
          : 1.0;
  const double indexAbove10 = plasticityIndex <= 10 ? 10.000001 : plasticityIndex;

  double outside = 0;  // unit friction on the outside of the pile
  double plug = 0;     // the same rule on the remolded strength: friction of the soil plug
  if (psi < 0.25) {
    outside = 0.08 * sigma * std::pow(indexAbove10 - 10, 0.3);
    plug = outside;
  } else if (psi > 1) {
    const double alpha = 0.5 / std::pow(psi, 0.3);
    outside = openEndFactor * su * alpha;
    plug = openEndFactor * remolded * alpha;
  } else {
    const double indexAbove12 = plasticityIndex <= 12 ? 12.000001 : plasticityIndex;
    const double floor = 0.06 * sigma * std::pow(indexAbove12 - 12, 0.33);
    const double alphaNc = 0.32 * std::pow(indexAbove12 - 10, 0.3);
    const double alpha = alphaNc + (psi - 0.25) * (0.5 / std::pow(psi, 0.3) - alphaNc) / 0.75;
    outside = std::max(floor, openEndFactor * su * alpha);
    plug = std::max(floor, openEndFactor * remolded * alpha);
  }
  for (int e = 1; e <= 2; ++e) {
    out.unitFrictionAtEnds(e, k) = outside;
    out.plugFriction(e, k) = plug;
  }
}

}  // namespace

void computeNgi05(const AnalysisInput& input, const SegmentGrid& grid, SegmentStresses& stresses,
                  StepArrays& scratch, MethodSteps& out) {
  for (int k = 1; k <= grid.segmentCount; ++k) {
    if (isSandSegment(grid, k)) {
      sandFriction(input, grid, stresses, out, k);
    } else {
      clayFriction(input, grid, stresses, out, k);
    }
  }
  computeConeStepValues(input, grid, scratch, out);
}

}  // namespace quarn
