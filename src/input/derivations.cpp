// Values derived from the input before the computation: the working pile geometry and soil rows
// (on reading), the soil-extent checks, the values settled while the input is echoed, and the
// discretisation into segments and penetration steps.
#include <cmath>
#include <cstdint>
#include <string>

#include "model/units.hpp"
#include "input/input.hpp"
#include "textio/field_layout.hpp"

namespace quarn {

// ---- On reading ------------------------------------------------------------------------------

void deriveTipAreaAndDiameters(AnalysisState& s) {
  PileDefinition& pile = s.input.pile;
  pile.tipArea = pile.tipAreaInput;
  if (s.input.unitSystem == kEnglish) pile.tipArea = pile.tipAreaInput / kSquareInchesPerSquareFoot;
  // A non-circular pile is given by its perimeter; it works as a solid pile of equal perimeter.
  pile.outsideDiameter = pile.outsideDiameterInput;
  if (pile.perimeter > kNotGiven) {
    pile.outsideDiameter = pile.perimeter / kPerimeterToDiameter;
    pile.insideDiameter = 0.0;
  }
}

void deriveEnhancedEndDefaults(AnalysisState& s) {
  PileDefinition& pile = s.input.pile;
  // Without an enhanced end section the whole pile is one: its inside diameter throughout.
  if (pile.enhancedEndLength < kEnhancedEndNotGiven) {
    pile.enhancedEndInsideDiameter = pile.insideDiameter;
    pile.enhancedEndLength = pile.totalPileLength - kEnhancedEndOffset;
  }
}

namespace {

void markWaterTable(AnalysisState& s, int row, double threshold) {
  if (s.input.waterTableDepth >= kNoWaterTable && s.input.soilProperty(row, 3) < threshold) {
    s.input.waterTableDepth = s.input.soilDepth(row);
  }
}

}  // namespace

void deriveSoilRow(AnalysisState& s, int row) {
  auto p = [&](int j) -> double& { return s.input.soilProperty(row, j); };
  s.input.frictionUnlimited(row) = 0;
  s.input.bearingUnlimited(row) = 0;

  // On a sand row the ninth value is the blow count; the tenth is not used.
  if (p(1) == 1.0) {
    p(10) = p(9);
    p(9) = 0.0;
  }
  s.input.rawProperty11(row) = p(11);
  s.input.rawProperty12(row) = p(12);

  // The water table is at the first row whose effective unit weight is buoyant.
  if (s.input.unitSystem == kEnglish) {
    markWaterTable(s, row, kWaterTableUnitWeightEnglish);
    for (int j : {6, 7, 8, 9}) p(j) /= kThousand;  // psf to ksf
    p(11) = p(13) / kThousand;
    p(12) = p(14) / kThousand;
  } else if (s.input.unitSystem == kSI) {
    markWaterTable(s, row, kWaterTableUnitWeightSI);
    p(17) /= kThousand;  // mm to m
    p(18) /= kThousand;
  }

  // A maximum unit friction or bearing given as zero means no limit.
  if (p(6) < kNotGiven) {
    s.input.frictionUnlimited(row) = 1;
    p(6) = kNoLimit;
  }
  if (p(7) < kNotGiven) {
    s.input.bearingUnlimited(row) = 1;
    p(7) = kNoLimit;
  }
}

// ---- Soil extent -----------------------------------------------------------------------------

double requiredSoilDepth(const AnalysisState& s) {
  const PileDefinition& pile = s.input.pile;
  const double batter = pile.batterAngle * kDegreesToRadians;
  const double tipDepth = (pile.totalPileLength - pile.stickupLength) * std::cos(batter);
  if (s.input.unitSystem == kEnglish) return tipDepth + 2.0 * pile.outsideDiameter / kInchesPerFoot;
  if (s.input.unitSystem == kSI) return tipDepth + 2.0 * pile.outsideDiameter / kThousand;
  return 0.0;
}

bool checkSoilExtent(AnalysisState& s) {
  const double required = requiredSoilDepth(s);
  const std::string_view lengthLabel = s.labels.lengthLabel;

  // The deepest soil row should reach the tip plus two diameters: a warning only.
  if (required > s.input.soilDepth(s.input.soilLayerCount)) {
    static const FieldLayout kNoSoilWarning = FieldLayout::parse(
        R"(/, /, /, 10X, "COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL", " INFORMATION", /,)"
        R"( 10X, "WAS PROVIDED AT THE DEPTH ", F10.2, 1X, A3, /,)"
        R"( 10X, "PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE ", /,)"
        R"( 10X, " PILE LENGTH PLUS TWO PILE DIAMETERS")");
    writeLine(s.run.console, kNoSoilWarning, {required, lengthLabel});
  }

  // The computation must reach the tip plus two diameters: otherwise the run stops.
  if (required > s.input.profileBottomDepth) {
    static const FieldLayout kProfileTooShallow = FieldLayout::parse(
        R"(/, /, 10X, "COMPUTATION DOES NOT PROCEED BECAUSE THE ", "DEEPEST SOIL PROFILE ",)"
        R"( F7.2, 1X, A3, /, 10X, "IS LESS THAN PILE ",)"
        R"( "EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER ", F10.2, 1X, A3)");
    writeLine(s.run.report, kProfileTooShallow,
              {s.input.profileBottomDepth, lengthLabel, required, lengthLabel});
    return false;
  }
  return true;
}

// ---- During the echo -------------------------------------------------------------------------

void deriveCrossSectionArea(AnalysisState& s) {
  PileDefinition& pile = s.input.pile;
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
  if (s.input.unitSystem != kEnglish && fromDiameters) area = area / kThousand / kThousand;
  pile.crossSectionArea = area;
}

void deriveEmbeddedLength(AnalysisState& s) {
  s.input.pile.pileLength = s.input.pile.totalPileLength - s.input.pile.stickupLength;
}

void deriveBatterRadians(AnalysisState& s) { s.input.pile.batterAngle *= kDegreesToRadians; }

void restoreCptProperties(AnalysisState& s) {
  // From here on properties 11 and 12 hold the plasticity index and the cone resistance.
  for (int i = 1; i <= s.input.soilLayerCount; ++i) {
    s.input.soilProperty(i, 11) = s.input.rawProperty11(i);
    s.input.soilProperty(i, 12) = s.input.rawProperty12(i);
  }
}

// ---- Discretisation --------------------------------------------------------------------------

namespace {

// A layer boundary closer than half an increment to the row above merges with it; one closer
// than a whole increment is pushed down to one increment.
void fitSoilRowsToIncrement(AnalysisState& s) {
  const double h = s.input.lengthIncrement;
  for (int k = 2; k <= s.input.soilLayerCount; ++k) {
    const double above = s.input.soilDepth(k - 1);
    const double gap = s.input.soilDepth(k) - above;
    if (gap < h / 2.0) {
      s.input.soilDepth(k) = above;
    } else if (gap < h) {
      s.input.soilDepth(k) = above + h;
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
  writeLine(s.run.console, kTooManySegments, {count});
  writeLine(s.run.report, kTooManySegments, {count});
}

}  // namespace

bool discretise(AnalysisState& s) {
  fitSoilRowsToIncrement(s);

  const double segments = wholeIncrements(s.input.profileBottomDepth, s.input.lengthIncrement);
  if (segments > kSegmentLimit) {
    // Counts beyond four digits print as asterisks anyway.
    s.grid.segmentCount = segments < 99999.0 ? static_cast<std::int32_t>(segments) : 99999;
    writeTooManySegments(s, s.grid.segmentCount);
    return false;
  }
  s.grid.segmentCount = segments > 0.0 ? static_cast<std::int32_t>(segments) : 0;
  if (s.grid.segmentCount < 1) {
    throw RunStopped{3, "input rejected: the profile bottom depth (record 9 of the input file) "
                        "is shallower than one length increment, so the soil has no segment"};
  }

  s.grid.verticalIncrement = s.input.lengthIncrement * std::cos(s.input.pile.batterAngle);
  return true;
}

void countSteps(AnalysisState& s) {
  const auto increments =
      static_cast<std::int32_t>(wholeIncrements(s.input.pile.pileLength, s.input.lengthIncrement));
  s.grid.stepCount = increments + 1;
  // Every outputInterval-th step is listed, and the last step when it falls between. Counted in
  // 64 bits: an interval near the largest integer lists the first and the last step only.
  const std::int64_t interval = s.input.outputInterval;
  const std::int64_t regularRows = (increments + interval) / interval;
  const std::int64_t lastRegularStep = (regularRows - 1) * interval + 1;
  s.grid.outputRowCount =
      static_cast<std::int32_t>(regularRows + (lastRegularStep < s.grid.stepCount ? 1 : 0));
}

}  // namespace quarn
