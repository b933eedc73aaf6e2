// Values derived from the input before the computation: the working pile geometry and soil rows
// (on reading), the soil-extent checks, the values settled while the input is echoed, and the
// discretisation into segments and penetration steps.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/units.hpp"
#include "input/input.hpp"
#include "textio/field_layout.hpp"

namespace quarn {

// ---- On reading ------------------------------------------------------------------------------

void deriveTipAreaAndDiameters(AnalysisState& s) {
  PileDefinition& pile = s.pile;
  pile.tipArea = pile.tipAreaInput;
  if (s.unitSystem == kEnglish) pile.tipArea = pile.tipAreaInput / kSquareInchesPerSquareFoot;
  // A non-circular pile is given by its perimeter; it works as a solid pile of equal perimeter.
  pile.outsideDiameter = pile.outsideDiameterInput;
  if (pile.perimeter > kNotGiven) {
    pile.outsideDiameter = pile.perimeter / kPerimeterToDiameter;
    pile.insideDiameter = 0.0;
  }
}

void deriveEnhancedEndDefaults(AnalysisState& s) {
  PileDefinition& pile = s.pile;
  // Without an enhanced end section the whole pile is one: its inside diameter throughout.
  if (pile.enhancedEndLength < kEnhancedEndNotGiven) {
    pile.enhancedEndInsideDiameter = pile.insideDiameter;
    pile.enhancedEndLength = pile.totalPileLength - kEnhancedEndOffset;
  }
}

namespace {

void markWaterTable(AnalysisState& s, int row, double threshold) {
  if (s.waterTableDepth >= kNoWaterTable && s.soilProperty(row, 3) < threshold) {
    s.waterTableDepth = s.soilDepth(row);
  }
}

}  // namespace

void deriveSoilRow(AnalysisState& s, int row) {
  auto p = [&](int j) -> double& { return s.soilProperty(row, j); };
  s.frictionUnlimited(row) = 0;
  s.bearingUnlimited(row) = 0;

  // On a sand row the ninth value is the blow count; the tenth is not used.
  if (p(1) == 1.0) {
    p(10) = p(9);
    p(9) = 0.0;
  }
  s.rawProperty11(row) = p(11);
  s.rawProperty12(row) = p(12);

  // The water table is at the first row whose effective unit weight is buoyant.
  if (s.unitSystem == kEnglish) {
    markWaterTable(s, row, kWaterTableUnitWeightEnglish);
    for (int j : {6, 7, 8, 9}) p(j) /= kThousand;  // psf to ksf
    p(11) = p(13) / kThousand;
    p(12) = p(14) / kThousand;
  } else if (s.unitSystem == kSI) {
    markWaterTable(s, row, kWaterTableUnitWeightSI);
    p(17) /= kThousand;  // mm to m
    p(18) /= kThousand;
  }

  // A maximum unit friction or bearing given as zero means no limit.
  if (p(6) < kNotGiven) {
    s.frictionUnlimited(row) = 1;
    p(6) = kNoLimit;
  }
  if (p(7) < kNotGiven) {
    s.bearingUnlimited(row) = 1;
    p(7) = kNoLimit;
  }
}

// ---- Soil extent -----------------------------------------------------------------------------

double requiredSoilDepth(const AnalysisState& s) {
  const PileDefinition& pile = s.pile;
  const double batter = pile.batterAngle * kDegreesToRadians;
  const double tipDepth = (pile.totalPileLength - pile.stickupLength) * std::cos(batter);
  if (s.unitSystem == kEnglish) return tipDepth + 2.0 * pile.outsideDiameter / kInchesPerFoot;
  if (s.unitSystem == kSI) return tipDepth + 2.0 * pile.outsideDiameter / kThousand;
  return 0.0;
}

bool checkSoilExtent(AnalysisState& s) {
  const double required = requiredSoilDepth(s);
  const std::string_view lengthLabel = s.lengthLabel;

  // The deepest soil row should reach the tip plus two diameters: a warning only.
  if (required > s.soilDepth(s.soilLayerCount)) {
    static const FieldLayout kNoSoilWarning = FieldLayout::parse(
        R"(/, /, /, 10X, "COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL", " INFORMATION", /,)"
        R"( 10X, "WAS PROVIDED AT THE DEPTH ", F10.2, 1X, A3, /,)"
        R"( 10X, "PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE ", /,)"
        R"( 10X, " PILE LENGTH PLUS TWO PILE DIAMETERS")");
    writeLine(s.console, kNoSoilWarning, {required, lengthLabel});
  }

  // The computation must reach the tip plus two diameters: otherwise the run stops.
  if (required > s.profileBottomDepth) {
    static const FieldLayout kProfileTooShallow = FieldLayout::parse(
        R"(/, /, 10X, "COMPUTATION DOES NOT PROCEED BECAUSE THE ", "DEEPEST SOIL PROFILE ",)"
        R"( F7.2, 1X, A3, /, 10X, "IS LESS THAN PILE ",)"
        R"( "EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER ", F10.2, 1X, A3)");
    writeLine(s.report, kProfileTooShallow,
              {s.profileBottomDepth, lengthLabel, required, lengthLabel});
    return false;
  }
  return true;
}

// ---- During the echo -------------------------------------------------------------------------

void deriveCrossSectionArea(AnalysisState& s) {
  PileDefinition& pile = s.pile;
  if (pile.sectionOption != 0) return;  // the area read, or the table along the pile
  const double od = pile.outsideDiameterInput;
  const double id = pile.insideDiameter;
  double area = 0.0;
  bool fromDiameters = true;
  if (pile.pileType == 6 || (pile.pileType == 3 && pile.perimeter > 0.0)) {
    // H-piles and non-circular precast piles carry their given tip area (in2 or m2).
    area = pile.tipAreaInput;
    fromDiameters = false;
  } else if (pile.pileType == 1 || (pile.pileType == 3 && pile.perimeter == 0.0)) {
    area = kQuarterPi * (od * od - id * id);  // tubular section
  } else {
    area = kQuarterPi * (od * od);  // solid section
  }
  // Areas from diameters in millimetres are in mm2: to m2.
  if (s.unitSystem != kEnglish && fromDiameters) area = area / kThousand / kThousand;
  pile.crossSectionArea = area;
}

void deriveEmbeddedLength(AnalysisState& s) {
  s.pile.pileLength = s.pile.totalPileLength - s.pile.stickupLength;
}

void deriveBatterRadians(AnalysisState& s) { s.pile.batterAngle *= kDegreesToRadians; }

void restoreCptProperties(AnalysisState& s) {
  // From here on properties 11 and 12 hold the plasticity index and the cone resistance.
  for (int i = 1; i <= s.soilLayerCount; ++i) {
    s.soilProperty(i, 11) = s.rawProperty11(i);
    s.soilProperty(i, 12) = s.rawProperty12(i);
  }
}

// ---- Discretisation --------------------------------------------------------------------------

namespace {

// A layer boundary closer than half an increment to the row above merges with it; one closer
// than a whole increment is pushed down to one increment.
void fitSoilRowsToIncrement(AnalysisState& s) {
  const double h = s.lengthIncrement;
  for (int k = 2; k <= s.soilLayerCount; ++k) {
    const double above = s.soilDepth(k - 1);
    const double gap = s.soilDepth(k) - above;
    if (gap < h / 2.0) {
      s.soilDepth(k) = above;
    } else if (gap < h) {
      s.soilDepth(k) = above + h;
    }
  }
}

// The whole number of increments in a length, with the rounding allowance; counted in double
// precision so that no input overflows an integer.
double wholeIncrements(double length, double increment) {
  return std::floor(length / increment + kRoundingAllowance);
}

void writeTooManySegments(AnalysisState& s, std::int32_t count) {
  static const FieldLayout kTooManySegments = FieldLayout::parse(
      R"(/, /, 1X, "YOUR NUMBERS OF SEGMENT ", I4, " IS LARGER THAN", /,)"
      R"( 1X, "DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ", /,)"
      R"( 1X, "SEGMENT OR CONSULT MORVEL, INC. FOR CHANGING THE DEFAULT VALUE")");
  writeLine(s.console, kTooManySegments, {count});
  writeLine(s.report, kTooManySegments, {count});
}

}  // namespace

bool discretise(AnalysisState& s) {
  fitSoilRowsToIncrement(s);

  const double segments = wholeIncrements(s.profileBottomDepth, s.lengthIncrement);
  if (segments > kSegmentLimit) {
    // Counts beyond four digits print as asterisks anyway.
    s.segmentCount = segments < 99999.0 ? static_cast<std::int32_t>(segments) : 99999;
    writeTooManySegments(s, s.segmentCount);
    return false;
  }
  s.segmentCount = segments > 0.0 ? static_cast<std::int32_t>(segments) : 0;
  if (s.segmentCount < 1) {
    throw RunStopped{3, "input rejected: the profile bottom depth (record 9 of the input file) "
                        "is shallower than one length increment, so the soil has no segment"};
  }

  s.verticalIncrement = s.lengthIncrement * std::cos(s.pile.batterAngle);
  return true;
}

void countSteps(AnalysisState& s) {
  const auto increments =
      static_cast<std::int32_t>(wholeIncrements(s.pile.pileLength, s.lengthIncrement));
  s.stepCount = increments + 1;
  // Every outputInterval-th step is listed, and the last step when it falls between.
  const std::int32_t interval = s.outputInterval;
  const std::int32_t regularRows = (increments + interval) / interval;
  const std::int32_t lastRegularStep = (regularRows - 1) * interval + 1;
  s.outputRowCount = regularRows + (lastRegularStep < s.stepCount ? 1 : 0);
}

}  // namespace quarn
