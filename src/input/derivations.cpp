// Values derived from the input before the computation: the working pile geometry and soil rows
// (on reading), the soil-extent checks, the values settled with the input echo, and the
// discretisation into segments and penetration steps.
#include <cmath>
#include <cstdint>
#include <string>

#include "input/input.hpp"
#include "model/codes.hpp"
#include "model/constants.hpp"
#include "model/units.hpp"
#include "textio/field_layout.hpp"

namespace quarn {

// ---- On reading ------------------------------------------------------------------------------

void deriveTipAreaAndDiameters(PileDefinition& pile, std::int32_t unitSystem) {
  pile.tipArea = pile.tipAreaInput;
  if (unitSystem == kEnglish) pile.tipArea = pile.tipAreaInput / kSquareInchesPerSquareFoot;
  // A non-circular pile is given by its perimeter; it works as a solid pile of equal perimeter.
  pile.outsideDiameter = pile.outsideDiameterInput;
  if (pile.perimeter > kNotGiven) {
    pile.outsideDiameter = pile.perimeter / kPiFourDecimals;
    pile.insideDiameter = 0.0;
  }
}

void deriveEnhancedEndDefaults(PileDefinition& pile) {
  // Without an enhanced end section the whole pile is one: its inside diameter throughout.
  if (pile.enhancedEndLength < kEnhancedEndNotGiven) {
    pile.enhancedEndInsideDiameter = pile.insideDiameter;
    pile.enhancedEndLength = pile.totalPileLength - kEnhancedEndOffset;
  }
}

namespace {

void markWaterTable(AnalysisInput& in, int row, double threshold) {
  if (in.waterTableDepth >= kNoWaterTable &&
      in.soilProperty(row, SoilProperty::unitWeight) < threshold) {
    in.waterTableDepth = in.soilDepth(row);
  }
}

}  // namespace

void deriveSoilRow(AnalysisInput& in, int row) {
  auto p = [&](int j) -> double& { return in.soilProperty(row, j); };
  in.frictionUnlimited(row) = 0;
  in.bearingUnlimited(row) = 0;

  using P = SoilProperty;
  // On a sand row the ninth value is the blow count; the tenth is not used.
  if (isSoilType(p(P::soilType), kSand)) {
    p(P::blowCount) = p(P::remoldedShearStrength);
    p(P::remoldedShearStrength) = 0.0;
  }
  in.rawProperty11(row) = p(P::plasticityIndex);
  in.rawProperty12(row) = p(P::coneResistance);

  // The water table is at the first row whose effective unit weight is buoyant.
  if (in.unitSystem == kEnglish) {
    markWaterTable(in, row, kWaterTableUnitWeightEnglish);
    for (int j :
         {P::maxUnitFriction, P::maxUnitBearing, P::shearStrength, P::remoldedShearStrength}) {
      p(j) /= kThousand;  // psf to ksf
    }
    // Until the echo, columns 11 and 12 hold the user's unit transfers in ksf.
    p(P::plasticityIndex) = p(P::userUnitFriction) / kThousand;
    p(P::coneResistance) = p(P::userUnitBearing) / kThousand;
  } else if (in.unitSystem == kSI) {
    markWaterTable(in, row, kWaterTableUnitWeightSI);
    p(P::tipReferenceDisplacement) /= kThousand;  // mm to m
    p(P::peakDisplacement) /= kThousand;
  }

  // A maximum unit friction or bearing given as zero means no limit.
  if (p(P::maxUnitFriction) < kNotGiven) {
    in.frictionUnlimited(row) = 1;
    p(P::maxUnitFriction) = kNoLimit;
  }
  if (p(P::maxUnitBearing) < kNotGiven) {
    in.bearingUnlimited(row) = 1;
    p(P::maxUnitBearing) = kNoLimit;
  }
}

// ---- Soil extent -----------------------------------------------------------------------------

double requiredSoilDepth(const AnalysisInput& in) {
  const PileDefinition& pile = in.pile;
  const double batter = pile.batterAngle * kDegreesToRadians;
  const double tipDepth = (pile.totalPileLength - pile.stickupLength) * std::cos(batter);
  if (in.unitSystem == kEnglish) return tipDepth + 2.0 * pile.outsideDiameter / kInchesPerFoot;
  if (in.unitSystem == kSI) return tipDepth + 2.0 * pile.outsideDiameter / kThousand;
  return 0.0;
}

bool checkSoilExtent(const AnalysisInput& in, const UnitLabels& labels, OutputFile& console,
                     OutputFile& report) {
  const double required = requiredSoilDepth(in);
  const std::string_view lengthLabel = labels.lengthLabel;

  // The deepest soil row should reach the tip plus two diameters: a warning only.
  if (required > in.soilDepth(in.soilLayerCount)) {
    static const FieldLayout kNoSoilWarning = FieldLayout::parse(
        R"(/, /, /, 10X, "COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL", " INFORMATION", /,)"
        R"( 10X, "WAS PROVIDED AT THE DEPTH ", F10.2, 1X, A3, /,)"
        R"( 10X, "PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE ", /,)"
        R"( 10X, " PILE LENGTH PLUS TWO PILE DIAMETERS")");
    writeLine(console, kNoSoilWarning, {required, lengthLabel});
  }

  // The computation must reach the tip plus two diameters: otherwise the run stops.
  if (required > in.profileBottomDepth) {
    static const FieldLayout kProfileTooShallow = FieldLayout::parse(
        R"(/, /, 10X, "COMPUTATION DOES NOT PROCEED BECAUSE THE ", "DEEPEST SOIL PROFILE ",)"
        R"( F7.2, 1X, A3, /, 10X, "IS LESS THAN PILE ",)"
        R"( "EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER ", F10.2, 1X, A3)");
    writeLine(report, kProfileTooShallow,
              {in.profileBottomDepth, lengthLabel, required, lengthLabel});
    return false;
  }
  return true;
}

// ---- With the echo ---------------------------------------------------------------------------

bool isNonCircular(const PileDefinition& pile) {
  return pile.pileType == kHPile || (pile.pileType == kPrecastConcretePile && pile.perimeter > 0.0);
}

bool isTubular(const PileDefinition& pile) {
  return pile.pileType == kPipePile ||
         (pile.pileType == kPrecastConcretePile && pile.perimeter == 0.0);
}

double echoedCrossSectionArea(const PileDefinition& pile, std::int32_t unitSystem) {
  if (pile.sectionOption != 0) return pile.crossSectionArea;  // as read, or a table along the pile
  const double od = pile.outsideDiameterInput;
  const double id = pile.insideDiameter;
  double area = 0.0;
  bool fromDiameters = true;
  if (isNonCircular(pile)) {
    // H-piles and non-circular precast piles carry their given tip area (in2 or m2).
    area = pile.tipAreaInput;
    fromDiameters = false;
  } else if (isTubular(pile)) {
    area = kQuarterPiFourDecimals * (od * od - id * id);  // tubular section
  } else {
    area = kQuarterPiFourDecimals * (od * od);  // solid section
  }
  // Areas from diameters in millimetres are in mm2: to m2.
  if (unitSystem != kEnglish && fromDiameters) area = area / kThousand / kThousand;
  return area;
}

void deriveCrossSectionArea(PileDefinition& pile, std::int32_t unitSystem) {
  pile.crossSectionArea = echoedCrossSectionArea(pile, unitSystem);
}

double embeddedLength(const PileDefinition& pile) {
  return pile.totalPileLength - pile.stickupLength;
}

void deriveEmbeddedLength(PileDefinition& pile) { pile.pileLength = embeddedLength(pile); }

void deriveBatterRadians(PileDefinition& pile) { pile.batterAngle *= kDegreesToRadians; }

void restoreCptProperties(AnalysisInput& in) {
  // From here on properties 11 and 12 hold the plasticity index and the cone resistance.
  for (int i = 1; i <= in.soilLayerCount; ++i) {
    in.soilProperty(i, SoilProperty::plasticityIndex) = in.rawProperty11(i);
    in.soilProperty(i, SoilProperty::coneResistance) = in.rawProperty12(i);
  }
}

void deriveEchoedValues(AnalysisInput& in) {
  deriveCrossSectionArea(in.pile, in.unitSystem);
  deriveEmbeddedLength(in.pile);
  deriveBatterRadians(in.pile);
  // Without CPT data, columns 11 and 12 keep the user's unit transfers.
  if (in.cptDataSwitch > 0) restoreCptProperties(in);
}

// ---- Discretisation --------------------------------------------------------------------------

void fitSoilRowsToIncrement(AnalysisInput& in) {
  const double h = in.lengthIncrement;
  for (int k = 2; k <= in.soilLayerCount; ++k) {
    const double above = in.soilDepth(k - 1);
    const double gap = in.soilDepth(k) - above;
    if (gap < h / 2.0) {
      in.soilDepth(k) = above;
    } else if (gap < h) {
      in.soilDepth(k) = above + h;
    }
  }
}

namespace {

// The whole number of increments in a length, with the rounding allowance; counted in double
// precision so that no input overflows an integer.
double wholeIncrements(double length, double increment) {
  return std::floor(length / increment + kRoundingAllowance);
}

void writeTooManySegments(OutputFile& console, OutputFile& report, std::int32_t count) {
  static const FieldLayout kTooManySegments = FieldLayout::parse(
      R"(/, /, 1X, "YOUR NUMBERS OF SEGMENT ", I4, " IS LARGER THAN", /,)"
      R"( 1X, "DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ", /,)"
      R"( 1X, "SEGMENT OR CONSULT MORVEL, INC. FOR CHANGING THE DEFAULT VALUE")");
  writeLine(console, kTooManySegments, {count});
  writeLine(report, kTooManySegments, {count});
}

}  // namespace

bool discretise(const AnalysisInput& in, SegmentGrid& grid, OutputFile& console,
                OutputFile& report) {
  const double segments = wholeIncrements(in.profileBottomDepth, in.lengthIncrement);
  if (segments > kSegmentLimit) {
    // Counts beyond four digits print as asterisks anyway.
    grid.segmentCount = segments < 99999.0 ? static_cast<std::int32_t>(segments) : 99999;
    writeTooManySegments(console, report, grid.segmentCount);
    return false;
  }
  grid.segmentCount = segments > 0.0 ? static_cast<std::int32_t>(segments) : 0;
  if (grid.segmentCount < 1) {
    throw RunStopped{3,
                     "input rejected: the profile bottom depth (record 9 of the input file) "
                     "is shallower than one length increment, so the soil has no segment"};
  }

  grid.verticalIncrement = in.lengthIncrement * std::cos(in.pile.batterAngle);
  return true;
}

void countSteps(const AnalysisInput& in, SegmentGrid& grid) {
  const auto increments =
      static_cast<std::int32_t>(wholeIncrements(in.pile.pileLength, in.lengthIncrement));
  grid.stepCount = increments + 1;
  // Every outputInterval-th step is listed, and the last step when it falls between. Counted in
  // 64 bits: an interval near the largest integer lists the first and the last step only.
  const std::int64_t interval = in.outputInterval;
  const std::int64_t regularRows = (increments + interval) / interval;
  const std::int64_t lastRegularStep = (regularRows - 1) * interval + 1;
  grid.outputRowCount =
      static_cast<std::int32_t>(regularRows + (lastRegularStep < grid.stepCount ? 1 : 0));
}

}  // namespace quarn
