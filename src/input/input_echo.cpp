// The input echo of the report: the project, the methods, the loading, the pile and the soil
// tables as the engine understood them, and the banner that opens the results. While the echo is
// written the pile data are settled: the cross-section area, the embedded length, the batter
// angle in radians and, with CPT data, the plasticity index and cone resistance of the rows.
#include <cstdint>
#include <string>
#include <string_view>

#include "capacity/capacity.hpp"
#include "model/units.hpp"
#include "input/input.hpp"
#include "textio/field_layout.hpp"
#include "textio/free_form.hpp"

namespace quarn {

namespace {

// A project text as a field of its full width: blank-padded, never right-aligned.
std::string paddedText(const std::string& text, std::size_t width) {
  std::string padded = text.substr(0, width);
  padded.resize(width, ' ');
  return padded;
}

void writeText(OutputFile& file, std::string_view text) {
  static const FieldLayout kIndentedText = FieldLayout::parse(R"(10X, A)");
  writeLine(file, kIndentedText, {text});
}

// The method lines, in the order of the selection flags.
constexpr std::string_view kMethodLines[] = {
    "- FHWA (Federal Highway Administration)",
    "- USACE (U.S. Army Corps of Engineers)",
    "- Revised Lambda",
    "- API RP 2A (American Petroleum Institute)",
    "- Load-transfer Units specified by User",
    "- NGI (Norwegian Geotechnical Institute)",
    "- ICP/MTD (Imperial College of London)",
    "- FUGRO (Offshore Driven Piles in Sand)",
    "- UWA (University of Western Australia)",
};

void writeMethodLine(AnalysisState& s, int method) {
  if (method >= 1 && method <= kMethodCount) writeText(s.run.report, kMethodLines[method - 1]);
}

void writeTitleBlock(AnalysisState& s) {
  static const FieldLayout kInputBanner = FieldLayout::parse(
      R"(/, /, /, "1", /, 10X, 21("*"), /, 10X, "* INPUT INFORMATION *", /, 10X, 21("*"))");
  static const FieldLayout kProject = FieldLayout::parse(
      R"(/, /, /, 10X, A70, /, /, 10X, "DESIGNER   : ", A60, /, /,)"
      R"( 10X, "JOB NUMBER : ", A60)");
  writeLine(s.run.report, kInputBanner);
  const std::string title = paddedText(s.input.title, 70);
  const std::string designer = paddedText(s.input.designer, 60);
  const std::string jobNumber = paddedText(s.input.jobNumber, 60);
  writeLine(s.run.report, kProject,
            {std::string_view(title), std::string_view(designer), std::string_view(jobNumber)});
}

void writeLoadTransferMethod(AnalysisState& s) {
  static const FieldLayout kHeading =
      FieldLayout::parse(R"(/, /, 10X, "METHOD FOR UNIT LOAD TRANSFERS : ", /)");
  static const FieldLayout kReduced = FieldLayout::parse(
      R"(10X, "  Reduced Unit Side Friction and ", "Unit Side Resistance are used.")");
  static const FieldLayout kUnfactored = FieldLayout::parse(
      R"(10X, "  Unfactored Unit Side Friction and ", "Unit Side Resistance are used.")");
  writeLine(s.run.report, kHeading);
  writeMethodLine(s, s.input.loadTransferMethod);
  writeLine(s.run.report, s.input.reducedResistanceSwitch == 1 ? kReduced : kUnfactored);
}

void writeUsaceOptions(AnalysisState& s) {
  static const FieldLayout kByDensity = FieldLayout::parse(
      R"(10X, "  # Critical Depth Method for Sand:", /,)"
      R"( 10X, "    10 to 20 Pile Diameter based on the Density")");
  static const FieldLayout kByStress = FieldLayout::parse(
      R"(10X, "  # Critical Depth Method for Sand:", /,)"
      R"x( 10X, "    At Effective Stress Reaching 3,500 psf (185 kPa)")x");
  static const FieldLayout kByUserDepth = FieldLayout::parse(
      R"(10X, "  # Critical Depth Method for Sand:", /,)"
      R"( 10X, "    At User-Specified Critical Depth =", F10.2, 1X, A3)");
  static const FieldLayout kLongPile = FieldLayout::parse(R"(10X, "  Use Long Pile Option")");
  switch (s.input.usaceCriticalDepthMethod) {
    case 0: writeLine(s.run.report, kByDensity); break;
    case 1: writeLine(s.run.report, kByStress); break;
    case 2:
      writeLine(s.run.report, kByUserDepth,
                {s.input.usaceCriticalDepth, std::string_view(s.labels.lengthLabel)});
      break;
    default: break;
  }
  if (s.input.usaceLongPile == 1) writeLine(s.run.report, kLongPile);
}

void writeIcpOptions(AnalysisState& s) {
  static const FieldLayout kDrained =
      FieldLayout::parse(R"(10X, "  # Use Drained Condition for Clay")");
  static const FieldLayout kUndrained =
      FieldLayout::parse(R"(10X, "  # Use Undrained Condition for Clay")");
  writeLine(s.run.report, s.input.icpClayDrained == 1 ? kDrained : kUndrained);
}

void writeCapacityMethods(AnalysisState& s) {
  static const FieldLayout kHeading =
      FieldLayout::parse(R"(/, /, /, 10X, "COMPUTATION METHOD(S) FOR PILE CAPACITY : ", /)");
  writeLine(s.run.report, kHeading);
  for (int p = 1; p <= kMethodCount; ++p) {
    if (s.input.methodSelected(p) != 1) continue;
    writeMethodLine(s, p);
    if (p == kUsace) writeUsaceOptions(s);
    if (p == kIcp05) writeIcpOptions(s);
  }
}

void writeLoading(AnalysisState& s) {
  static const FieldLayout kTension =
      FieldLayout::parse(R"(/, /, 10X, "TYPE OF LOADING : ", /, 10X, "- TENSION  ")");
  static const FieldLayout kReductionFactor =
      FieldLayout::parse(R"(10X, "  REDUCTION FACTOR FOR TENSION LOADING =", F10.2)");
  static const FieldLayout kCompression =
      FieldLayout::parse(R"(/, /, 10X, "TYPE OF LOADING : ", /, 10X, "- COMPRESSION  ")");
  if (s.input.loadingType == 1) {
    writeLine(s.run.report, kTension);
    if (s.input.methodSelected(kApi) == 1) {
      writeLine(s.run.report, kReductionFactor, {s.input.tensionReductionFactor});
    }
  } else {
    writeLine(s.run.report, kCompression);
  }
}

// H-piles and precast piles given by their perimeter are non-circular.
bool isNonCircular(const PileDefinition& pile) {
  return pile.pileType == 6 || (pile.pileType == 3 && pile.perimeter > 0.0);
}

// Pipe piles and circular precast piles are described with their inside diameter.
bool isTubular(const PileDefinition& pile) {
  return pile.pileType == 1 || (pile.pileType == 3 && pile.perimeter == 0.0);
}

void writePileEnd(AnalysisState& s) {
  if (s.input.pile.pileEnd == 0) writeText(s.run.report, "- Open-Ended Pile");
  if (s.input.pile.pileEnd == 1) writeText(s.run.report, "- Close-Ended Pile");
}

void writePileType(AnalysisState& s) {
  static const FieldLayout kHeading = FieldLayout::parse(R"(/, /, 10X, "PILE TYPE : ", /)");
  static const FieldLayout kTaper = FieldLayout::parse(
      R"(10X, "Angle of taper for a tapered pile  (degrees) =", F10.2)");
  const PileDefinition& pile = s.input.pile;
  writeLine(s.run.report, kHeading);
  switch (pile.pileType) {
    case 1:
      writeText(s.run.report, "Steel pipe pile or non-tapered portion of monotube pile");
      writePileEnd(s);
      break;
    case 2: writeText(s.run.report, "Timber pile"); break;
    case 3:
      if (pile.perimeter != 0.0) {
        writeText(s.run.report, "Precast concrete pile (Square/Rectangular/Orthogonal)");
      } else {
        writeText(s.run.report, "Precast concrete pile (Circular/Tubular)");
        writePileEnd(s);
      }
      break;
    case 4: writeText(s.run.report, "Raymond step-taper pile"); break;
    case 5: writeText(s.run.report, "Raymond Uniform taper pile"); break;
    case 6: writeText(s.run.report, "H-Pile/Steel Pile"); break;
    case 7: writeText(s.run.report, "Tapered portion of Monotube pile"); break;
    default: break;
  }
  const bool tapered =
      pile.pileType == 2 || pile.pileType == 4 || pile.pileType == 5 || pile.pileType == 7;
  if (s.input.methodSelected(kApi) == 1 && tapered && pile.taperAngle > 0.0) {
    writeLine(s.run.report, kTaper, {pile.taperAngle});
  }
}

void writeAxialStiffness(AnalysisState& s) {
  static const FieldLayout kHeading =
      FieldLayout::parse(R"(/, /, 10X, "DATA FOR AXIAL STIFFNESS : ", /)");
  static const FieldLayout kModulus =
      FieldLayout::parse(R"(10X, "- MODULUS OF ELASTICITY     =", E10.3, 1X, A3)");
  static const FieldLayout kArea =
      FieldLayout::parse(R"(10X, "- CROSS SECTION AREA        =", F10.2, 1X, A3)");
  static const FieldLayout kAreaTableHeading = FieldLayout::parse(
      R"(10X, "- CROSS SECTION AREA ALONG PILE LENGTH", /,)"
      R"( 10X, " DIST.,", A3, 10X, " AREA,", A3)");
  static const FieldLayout kAreaRow = FieldLayout::parse(R"(10X, F10.2, 10X, F10.2)");
  PileDefinition& pile = s.input.pile;
  const std::string_view areaLabel = s.labels.areaLabel;
  writeLine(s.run.report, kHeading);
  writeLine(s.run.report, kModulus, {pile.elasticModulus, std::string_view(s.labels.modulusLabel)});
  if (pile.sectionOption <= 1) {
    deriveCrossSectionArea(s);
    writeLine(s.run.report, kArea, {pile.crossSectionArea, areaLabel});
  } else {
    writeLine(s.run.report, kAreaTableHeading, {std::string_view(s.labels.lengthLabel), areaLabel});
    for (int k = 1; k <= pile.sectionCount; ++k) {
      writeLine(s.run.report, kAreaRow, {pile.sectionDistance(k), pile.sectionArea(k)});
    }
  }
}

void writeNonCircularProperties(AnalysisState& s) {
  static const FieldLayout kHeading =
      FieldLayout::parse(R"(/, /, 10X, "NONCIRCULAR PILE PROPERTIES : ", /)");
  static const FieldLayout kProperties = FieldLayout::parse(
      R"(10X, "- TOTAL PILE LENGTH, TL     =", F10.2, 1X, A3, /,)"
      R"( 10X, "- BATTER ANGLE              =", F10.2, 1X, "DEG", /,)"
      R"( 10X, "- PILE STICKUP LENGTH, PSL  =", F10.2, 1X, A3, /,)"
      R"( 10X, "- ZERO FRICTION LENGTH, ZFL =", F10.2, 1X, A3, /,)"
      R"( 10X, "- PERIMETER OF PILE         =", F10.2, 1X, A3, /,)"
      R"( 10X, "- TIP AREA OF PILE          =", F10.2, 1X, A3, /,)"
      R"( 10X, "- INCREMENT OF PILE LENGTH", /,)"
      R"( 10X, "  USED IN COMPUTATION       =", F10.2, 1X, A3)");
  const PileDefinition& pile = s.input.pile;
  const std::string_view length = s.labels.lengthLabel;
  writeLine(s.run.report, kHeading);
  writeLine(s.run.report, kProperties,
            {pile.totalPileLength, length, pile.batterAngle, pile.stickupLength, length,
             pile.zeroFrictionLength, length, pile.perimeter, std::string_view(s.labels.diameterLabel),
             pile.tipAreaInput, std::string_view(s.labels.areaLabel), s.input.lengthIncrement, length});
}

void writeEnhancedEndAndPlug(AnalysisState& s) {
  static const FieldLayout kEnhancedEnd = FieldLayout::parse(
      R"(10X, "- LENGTH OF ENHANCED ", /,)"
      R"( 10X, "  END SECTION               =", F10.2, 1X, A3, /,)"
      R"( 10X, "- INTERNAL DIAMETER OF ", /,)"
      R"( 10X, "  ENHANCED END SECTION      =", F10.2, 1X, A3)");
  static const FieldLayout kPlugHeading =
      FieldLayout::parse(R"(/, /, 10X, "PLUGGED/UNPLUGGED CONDITIONS : ")");
  const PileDefinition& pile = s.input.pile;
  if (pile.enhancedEndLength != pile.pileLength) {
    writeLine(s.run.report, kEnhancedEnd,
              {pile.enhancedEndLength, std::string_view(s.labels.lengthLabel),
               pile.enhancedEndInsideDiameter, std::string_view(s.labels.diameterLabel)});
  }
  static constexpr std::string_view kPlugLines[] = {
      "Internal Pile Plug Calculated by Program",
      "Plugged for open-ended pile",
      "Unplugged for open-ended pile",
  };
  if (s.input.plugCondition >= 0 && s.input.plugCondition <= 2) {
    writeLine(s.run.report, kPlugHeading);
    writeText(s.run.report, kPlugLines[s.input.plugCondition]);
  }
}

void writeCircularProperties(AnalysisState& s) {
  static const FieldLayout kHeading =
      FieldLayout::parse(R"(/, /, 10X, "CIRCULAR PILE PROPERTIES : ", /)");
  static const FieldLayout kOutsideDiameter =
      FieldLayout::parse(R"(10X, "- OUTSIDE DIAMETER, OD      =", F10.2, 1X, A3)");
  static const FieldLayout kInsideDiameter =
      FieldLayout::parse(R"(10X, "- INTERNAL DIAMETER, ID     =", F10.2, 1X, A3)");
  static const FieldLayout kLengths = FieldLayout::parse(
      R"(10X, "- TOTAL PILE LENGTH, TL     =", F10.2, 1X, A3, /,)"
      R"( 10X, "- BATTER ANGLE              =", F10.2, 1X, "DEG", /,)"
      R"( 10X, "- PILE STICKUP LENGTH, PSL  =", F10.2, 1X, A3, /,)"
      R"( 10X, "- ZERO FRICTION LENGTH, ZFL =", F10.2, 1X, A3, /,)"
      R"( 10X, "- INCREMENT OF PILE LENGTH", /,)"
      R"( 10X, "  USED IN COMPUTATION       =", F10.2, 1X, A3)");
  const PileDefinition& pile = s.input.pile;
  const std::string_view length = s.labels.lengthLabel;
  const std::string_view diameter = s.labels.diameterLabel;
  writeLine(s.run.report, kHeading);
  // Tubular sections show the inside diameter between the outside diameter and the lengths.
  writeLine(s.run.report, kOutsideDiameter, {pile.outsideDiameterInput, diameter});
  if (isTubular(pile)) writeLine(s.run.report, kInsideDiameter, {pile.insideDiameter, diameter});
  writeLine(s.run.report, kLengths,
            {pile.totalPileLength, length, pile.batterAngle, pile.stickupLength, length,
             pile.zeroFrictionLength, length, s.input.lengthIncrement, length});
  if (!isTubular(pile)) return;
  // A closed-ended precast pile has neither an enhanced end nor a plug.
  if (pile.pileType == 1 || pile.pileEnd == 0) writeEnhancedEndAndPlug(s);
}

void writePileProperties(AnalysisState& s) {
  if (isNonCircular(s.input.pile)) {
    writeNonCircularProperties(s);
  } else {
    writeCircularProperties(s);
  }
}

// The first soil table: type, earth pressure, unit weight, friction angle, bearing factor.
void writeSoilStrengthTable(AnalysisState& s) {
  static const FieldLayout kHeading = FieldLayout::parse(
      R"(/, /, /, 10X, "SOIL INFORMATIONS :", /, /,)"
      R"( 10X, "                                                     ", /, /,)"
      R"( 10X, "                  LATERAL    EFFECTIVE    FRICTION   BEARING", /,)"
      R"( 10X, "          SOIL    EARTH      UNIT         ANGLE      CAPACITY", /,)"
      R"( 10X, " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR", /,)"
      R"( 10X, 2X, A3, 24X, A7)");
  static const FieldLayout kRow =
      FieldLayout::parse(R"(10X, F7.2, 3X, A4, F10.2, F13.2, F13.2, F10.2)");
  static const FieldLayout kRowWithDefaults =
      FieldLayout::parse(R"(10X, F7.2, 3X, A4, F10.2, A2, F11.2, F13.2, F10.2, A2)");
  static const FieldLayout kAssumedNote =
      FieldLayout::parse(R"(10X, "*  VALUE ASSUMED BY THE PROGRAM ")");
  static const FieldLayout kEstimatedNote = FieldLayout::parse(
      R"(10X, "** VALUE ESTIMATED BY THE PROGRAM ", "BASED ON FRICTION ANGLE")");

  writeLine(s.run.report, kHeading,
            {std::string_view(s.labels.lengthLabel), std::string_view(s.labels.unitWeightLabel)});
  deriveBatterRadians(s);

  bool anyAssumedK = false;
  bool anyEstimatedNq = false;
  // A row with an unknown soil type repeats the text of the row above it.
  std::string_view typeText = "    ";
  for (int i = 1; i <= s.input.soilLayerCount; ++i) {
    auto p = [&](int j) { return s.input.soilProperty(i, j); };
    if (p(1) == 1.0 || p(1) == 2.0 || p(1) == 3.0) typeText = soilTypeText(static_cast<int>(p(1)));
    if (p(2) != 0.0 && p(5) != 0.0) {
      writeLine(s.run.report, kRow, {s.input.soilDepth(i), typeText, p(2), p(3), p(4), p(5)});
      continue;
    }
    // Not given: K is taken as 0.8 and Nq is estimated from the friction angle.
    const bool assumedK = p(2) == 0.0;
    const bool estimatedNq = p(5) == 0.0;
    anyAssumedK = anyAssumedK || assumedK;
    anyEstimatedNq = anyEstimatedNq || estimatedNq;
    const double k = assumedK ? kAssumedEarthPressure : p(2);
    const double nq = estimatedNq ? apiNqFromDelta(p(4) - 5.0) : p(5);
    writeLine(s.run.report, kRowWithDefaults,
              {s.input.soilDepth(i), typeText, k, std::string_view(assumedK ? "* " : "  "), p(3),
               p(4), nq, std::string_view(estimatedNq ? "**" : "  ")});
  }

  if (anyAssumedK || anyEstimatedNq) writeFreeForm(s.run.report, {});
  if (anyAssumedK) writeLine(s.run.report, kAssumedNote);
  if (anyEstimatedNq) writeLine(s.run.report, kEstimatedNote);
}

// The second soil table: limits, shear strengths, blow count and the user's unit values.
void writeSoilResistanceTable(AnalysisState& s) {
  static const FieldLayout kHeading = FieldLayout::parse(
      R"(/, /, /, 10X, "MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ", /,)"
      R"( 10X, "UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  ", "UNIT END", /,)"
      R"( 10X, "FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   B", "EARING", /,)"
      R"( 10X, 2X, A3, 7X, A3, 8X, A3, 7X, A3, 15X, A3, 7X, A3)");
  static const FieldLayout kRow = FieldLayout::parse(
      R"(9X, E9.2, A1, E9.2, A1, F11.2, F10.2, F7.2, F11.2, F10.2)");
  static const FieldLayout kNoLimitNote = FieldLayout::parse(
      R"(/, 10X, "* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING ", /,)"
      R"( 10X, "  WERE SET TO BE 0.10E+08 BECAUSE THE USER DOES NOT ", /,)"
      R"( 10X, "  PLAN TO LIMIT THE COMPUTED DATA.")");
  const std::string_view stress = s.labels.stressLabel;
  writeLine(s.run.report, kHeading, {stress, stress, stress, stress, stress, stress});
  bool anyUnlimited = false;
  for (int i = 1; i <= s.input.soilLayerCount; ++i) {
    auto p = [&](int j) { return s.input.soilProperty(i, j); };
    const bool frictionUnlimited = s.input.frictionUnlimited(i) != 0;
    const bool bearingUnlimited = s.input.bearingUnlimited(i) != 0;
    anyUnlimited = anyUnlimited || frictionUnlimited || bearingUnlimited;
    writeLine(s.run.report, kRow,
              {p(6), std::string_view(frictionUnlimited ? "*" : " "), p(7),
               std::string_view(bearingUnlimited ? "*" : " "), p(8), p(9), p(10), p(11),
               p(12)});
  }
  if (anyUnlimited) writeLine(s.run.report, kNoLimitNote);
}

void writeLrfdTable(AnalysisState& s) {
  static const FieldLayout kHeading = FieldLayout::parse(
      R"(/, /, /, 10X, "         LRFD FACTOR  LRFD FACTOR    ", /,)"
      R"( 10X, "          ON UNIT      ON UNIT       ", /,)"
      R"( 10X, " DEPTH    FRICTION     BEARING   ", /,)"
      R"( 10X, 2X, A3)");
  static const FieldLayout kRow = FieldLayout::parse(R"(10X, F7.2, 1X, F8.3, 4X, F8.3)");
  writeLine(s.run.report, kHeading, {std::string_view(s.labels.lengthLabel)});
  for (int i = 1; i <= s.input.soilLayerCount; ++i) {
    writeLine(s.run.report, kRow, {s.input.soilDepth(i), s.input.soilProperty(i, 15), s.input.soilProperty(i, 16)});
  }
}

void writeCptTable(AnalysisState& s) {
  static const FieldLayout kHeading = FieldLayout::parse(
      R"(/, /, 10X, "                                                     ", /, /,)"
      R"( 10X, "        PLASTIC    YIELD      Qc                             ", /,)"
      R"( 10X, "         INDEX    STRESS     FROM                            ", /,)"
      R"( 10X, " DEPTH     PI      RATIO     CPT                             ", /,)"
      R"( 10X, 2X, A3, 6X, "%", 17X, A3)");
  static const FieldLayout kRow =
      FieldLayout::parse(R"(10X, F7.2, 1X, F6.2, 3X, F6.2, 3X, E10.3)");
  if (s.input.cptDataSwitch <= 0) return;
  writeLine(s.run.report, kHeading,
            {std::string_view(s.labels.lengthLabel), std::string_view(s.labels.stressLabel)});
  restoreCptProperties(s);
  // The cone resistance is given in psf in the English system and shown in ksf.
  const double toShown = s.input.unitSystem == kEnglish ? kThousand : 1.0;
  for (int i = 1; i <= s.input.soilLayerCount; ++i) {
    writeLine(s.run.report, kRow,
              {s.input.soilDepth(i), s.input.soilProperty(i, 11), s.input.soilProperty(i, 10),
               s.input.soilProperty(i, 12) / toShown});
  }
}

}  // namespace

void writeInputEcho(AnalysisState& s) {
  writeTitleBlock(s);
  setModulusLabel(s, s.input.unitSystem);
  writeLoadTransferMethod(s);
  writeCapacityMethods(s);
  writeLoading(s);
  writePileType(s);
  writeAxialStiffness(s);
  deriveEmbeddedLength(s);
  writePileProperties(s);
  writeSoilStrengthTable(s);
  writeSoilResistanceTable(s);
  writeLrfdTable(s);
  writeCptTable(s);
}

void writeResultBanner(AnalysisState& s) {
  static const FieldLayout kResultBanner = FieldLayout::parse(
      R"(/, /, /, "1", /, 10X, 22("*"), /, 10X, "* COMPUTATION RESULT *", /, 10X, 22("*"))");
  writeLine(s.run.report, kResultBanner);
}

}  // namespace quarn
