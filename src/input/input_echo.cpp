// The input echo of the report: the project, the methods, the loading, the pile and the soil
// tables as the engine understood them, and the banner that opens the results. The echo shows the
// values settled with it (deriveEchoedValues): the cross-section area, the embedded length and,
// with CPT data, the plasticity index and cone resistance of the rows; the batter in degrees.
#include <cstdint>
#include <string>
#include <string_view>

#include "capacity/capacity.hpp"
#include "capacity/methods.hpp"
#include "input/input.hpp"
#include "model/codes.hpp"
#include "model/units.hpp"
#include "textio/field_layout.hpp"
#include "textio/free_form.hpp"

namespace quarn {

namespace {

// A project text as a field of its full width: blank-padded, never right-aligned.
std::string paddedText(const std::string& text, std::size_t width) {
  // A longer text is cut at the width and a shorter one filled with blanks, so the result is
  // exactly `width` characters. A 12-character title for a width of 70 gets 58 blanks after it.
  std::string padded = text.substr(0, width);
  padded.resize(width, ' ');
  return padded;
}

// Most single-line entries of the echo go through here, which keeps them all at the same
// ten-column indent. The layout is a function-local static, as everywhere in this code, so it is
// parsed on the first call and reused afterwards.
void writeText(OutputFile& file, std::string_view text) {
  static const FieldLayout kIndentedText = FieldLayout::parse(R"(10X, A)");
  writeLine(file, kIndentedText, {text});
}

void writeMethodLine(OutputFile& report, int method) {
  // The number is tested before methodInfo is asked for its text, and a number that isMethod
  // rejects writes nothing, not even an empty line.
  if (isMethod(method)) writeText(report, methodInfo(method).echoLine);
}

void writeTitleBlock(const AnalysisInput& in, OutputFile& report) {
  // The layouts are Fortran-style edit lists: "/" ends a line, 10X leaves ten blanks, quoted text
  // is copied, and A and F items take the next values from the list. The 21 stars match the 21
  // characters of the boxed title, so a change of wording needs a new repeat count.
  static const FieldLayout kInputBanner = FieldLayout::parse(
      R"(/, /, /, "1", /, 10X, 21("*"), /, 10X, "* INPUT INFORMATION *", /, 10X, 21("*"))");
  static const FieldLayout kProject =
      FieldLayout::parse(R"(/, /, /, 10X, A70, /, /, 10X, "DESIGNER   : ", A60, /, /,)"
                         R"( 10X, "JOB NUMBER : ", A60)");
  writeLine(report, kInputBanner);
  // The widths 70, 60 and 60 must agree with A70, A60 and A60 in kProject. writeLine receives only
  // views, so these strings have to stay alive until it returns.
  const std::string title = paddedText(in.title, 70);
  const std::string designer = paddedText(in.designer, 60);
  const std::string jobNumber = paddedText(in.jobNumber, 60);
  writeLine(report, kProject,
            {std::string_view(title), std::string_view(designer), std::string_view(jobNumber)});
}

void writeLoadTransferMethod(const AnalysisInput& in, OutputFile& report) {
  static const FieldLayout kHeading =
      FieldLayout::parse(R"(/, /, 10X, "METHOD FOR UNIT LOAD TRANSFERS : ", /)");
  static const FieldLayout kReduced = FieldLayout::parse(
      R"(10X, "  Reduced Unit Side Friction and ", "Unit Side Resistance are used.")");
  static const FieldLayout kUnfactored = FieldLayout::parse(
      R"(10X, "  Unfactored Unit Side Friction and ", "Unit Side Resistance are used.")");
  writeLine(report, kHeading);
  writeMethodLine(report, in.loadTransferMethod);
  // Only the value 1 selects the reduced wording; any other value, not just 0, is echoed as
  // unfactored.
  writeLine(report, in.reducedResistanceSwitch == 1 ? kReduced : kUnfactored);
}

// Writes the sub-options that belong under the USACE method line. writeCapacityMethods calls it
// right after that line, and nothing here checks again that the method is selected.
void writeUsaceOptions(const AnalysisInput& in, const UnitLabels& labels, OutputFile& report) {
  // Adjacent raw strings are joined into one layout, so the first piece has to end with the comma
  // that separates it from the next item.
  static const FieldLayout kByDensity =
      FieldLayout::parse(R"(10X, "  # Critical Depth Method for Sand:", /,)"
                         R"( 10X, "    10 to 20 Pile Diameter based on the Density")");
  // This piece uses the delimiter R"x( because its text contains a closing parenthesis followed by
  // a quote, after "185 kPa", which would end a plain R"( literal too early.
  static const FieldLayout kByStress =
      FieldLayout::parse(R"(10X, "  # Critical Depth Method for Sand:", /,)"
                         R"x( 10X, "    At Effective Stress Reaching 3,500 psf (185 kPa)")x");
  static const FieldLayout kByUserDepth =
      FieldLayout::parse(R"(10X, "  # Critical Depth Method for Sand:", /,)"
                         R"( 10X, "    At User-Specified Critical Depth =", F10.2, 1X, A3)");
  static const FieldLayout kLongPile = FieldLayout::parse(R"(10X, "  Use Long Pile Option")");
  switch (in.usaceCriticalDepthMethod) {
    case 0:
      writeLine(report, kByDensity);
      break;
    case 1:
      writeLine(report, kByStress);
      break;
    case 2:
      // The user's depth is printed for this choice only, with the length label of the unit system
      // in use.
      writeLine(report, kByUserDepth,
                {in.usaceCriticalDepth, std::string_view(labels.lengthLabel)});
      break;
    // An unknown choice prints no critical depth lines, but the long pile option below is still
    // echoed, since it does not depend on this switch.
    default:
      break;
  }
  if (in.usaceLongPile == 1) writeLine(report, kLongPile);
}

void writeIcpOptions(const AnalysisInput& in, OutputFile& report) {
  static const FieldLayout kDrained =
      FieldLayout::parse(R"(10X, "  # Use Drained Condition for Clay")");
  static const FieldLayout kUndrained =
      FieldLayout::parse(R"(10X, "  # Use Undrained Condition for Clay")");
  // One of the two conditions is always stated: 1 means drained and every other value is shown as
  // undrained.
  writeLine(report, in.icpClayDrained == 1 ? kDrained : kUndrained);
}

void writeCapacityMethods(const AnalysisInput& in, const UnitLabels& labels, OutputFile& report) {
  static const FieldLayout kHeading =
      FieldLayout::parse(R"(/, /, /, 10X, "COMPUTATION METHOD(S) FOR PILE CAPACITY : ", /)");
  writeLine(report, kHeading);
  // Method numbers start at 1 and kMethodCount is included. The methods therefore appear in number
  // order, whatever order the user chose them in.
  for (int p = 1; p <= kMethodCount; ++p) {
    // A method counts as selected only when its switch is exactly 1.
    if (in.methodSelected(p) != 1) continue;
    writeMethodLine(report, p);
    // The options must follow their own method line at once, because their text is indented as a
    // continuation and does not name the method.
    if (p == kUsace) writeUsaceOptions(in, labels, report);
    if (p == kIcp05) writeIcpOptions(in, report);
  }
}

void writeLoading(const AnalysisInput& in, OutputFile& report) {
  static const FieldLayout kTension =
      FieldLayout::parse(R"(/, /, 10X, "TYPE OF LOADING : ", /, 10X, "- TENSION  ")");
  static const FieldLayout kReductionFactor =
      FieldLayout::parse(R"(10X, "  REDUCTION FACTOR FOR TENSION LOADING =", F10.2)");
  static const FieldLayout kCompression =
      FieldLayout::parse(R"(/, /, 10X, "TYPE OF LOADING : ", /, 10X, "- COMPRESSION  ")");
  // Everything other than kLoadTension takes the compression branch, so an unexpected loading type
  // is echoed as compression.
  if (in.loadingType == kLoadTension) {
    writeLine(report, kTension);
    // The tension reduction factor is shown only when the API method is among those selected;
    // otherwise the tension heading stands alone.
    if (in.methodSelected(kApi) == 1) {
      writeLine(report, kReductionFactor, {in.tensionReductionFactor});
    }
  } else {
    writeLine(report, kCompression);
  }
}

// The two tests are independent, so a value that is neither open-ended nor closed-ended leaves no
// line in the report.
void writePileEnd(const PileDefinition& pile, OutputFile& report) {
  if (pile.pileEnd == kOpenEnded) writeText(report, "- Open-Ended Pile");
  if (pile.pileEnd == kClosedEnded) writeText(report, "- Close-Ended Pile");
}

void writePileType(const AnalysisInput& in, OutputFile& report) {
  static const FieldLayout kHeading = FieldLayout::parse(R"(/, /, 10X, "PILE TYPE : ", /)");
  static const FieldLayout kTaper =
      FieldLayout::parse(R"(10X, "Angle of taper for a tapered pile  (degrees) =", F10.2)");
  const PileDefinition& pile = in.pile;
  writeLine(report, kHeading);
  // An unknown pile type leaves only the heading. The pile end is added just for the pipe pile and
  // the circular precast pile.
  switch (pile.pileType) {
    case kPipePile:
      writeText(report, "Steel pipe pile or non-tapered portion of monotube pile");
      writePileEnd(pile, report);
      break;
    case kTimberPile:
      writeText(report, "Timber pile");
      break;
    case kPrecastConcretePile:
      // The perimeter decides the shape of a precast pile: exactly 0.0 means circular or tubular,
      // any other value means a section with flat sides. The pile end is stated only for the
      // circular kind.
      if (pile.perimeter != 0.0) {
        writeText(report, "Precast concrete pile (Square/Rectangular/Orthogonal)");
      } else {
        writeText(report, "Precast concrete pile (Circular/Tubular)");
        writePileEnd(pile, report);
      }
      break;
    case kStepTaperPile:
      writeText(report, "Raymond step-taper pile");
      break;
    case kUniformTaperPile:
      writeText(report, "Raymond Uniform taper pile");
      break;
    case kHPile:
      writeText(report, "H-Pile/Steel Pile");
      break;
    case kTaperedMonotubePile:
      writeText(report, "Tapered portion of Monotube pile");
      break;
    default:
      break;
  }
  // These four types are the only ones for which a taper angle is echoed.
  const bool tapered = pile.pileType == kTimberPile || pile.pileType == kStepTaperPile ||
                       pile.pileType == kUniformTaperPile || pile.pileType == kTaperedMonotubePile;
  // All three conditions must hold. A timber pile with an angle of 0.0, or with the API method not
  // selected, gets no taper line.
  if (in.methodSelected(kApi) == 1 && tapered && pile.taperAngle > 0.0) {
    writeLine(report, kTaper, {pile.taperAngle});
  }
}

void writeAxialStiffness(const AnalysisInput& in, const UnitLabels& labels, OutputFile& report) {
  static const FieldLayout kHeading =
      FieldLayout::parse(R"(/, /, 10X, "DATA FOR AXIAL STIFFNESS : ", /)");
  // The modulus uses the exponent form because its size differs widely between materials and
  // units; 29000 is shown as 0.290E+05.
  static const FieldLayout kModulus =
      FieldLayout::parse(R"(10X, "- MODULUS OF ELASTICITY     =", E10.3, 1X, A3)");
  static const FieldLayout kArea =
      FieldLayout::parse(R"(10X, "- CROSS SECTION AREA        =", F10.2, 1X, A3)");
  static const FieldLayout kAreaTableHeading =
      FieldLayout::parse(R"(10X, "- CROSS SECTION AREA ALONG PILE LENGTH", /,)"
                         R"( 10X, " DIST.,", A3, 10X, " AREA,", A3)");
  static const FieldLayout kAreaRow = FieldLayout::parse(R"(10X, F10.2, 10X, F10.2)");
  const PileDefinition& pile = in.pile;
  const std::string_view areaLabel = labels.areaLabel;
  writeLine(report, kHeading);
  writeLine(report, kModulus, {pile.elasticModulus, std::string_view(labels.modulusLabel)});
  // Options up to 1 describe one section for the whole pile, so a single area is printed. It comes
  // from echoedCrossSectionArea, which also needs the unit system, and not directly from an input
  // field. Higher options print the table of areas along the length.
  if (pile.sectionOption <= 1) {
    writeLine(report, kArea, {echoedCrossSectionArea(pile, in.unitSystem), areaLabel});
  } else {
    writeLine(report, kAreaTableHeading, {std::string_view(labels.lengthLabel), areaLabel});
    // Section indexes start at 1. With a count of zero the loop does not run and only the table
    // heading appears.
    for (int k = 1; k <= pile.sectionCount; ++k) {
      writeLine(report, kAreaRow, {pile.sectionDistance(k), pile.sectionArea(k)});
    }
  }
}

// Used for piles that isNonCircular accepts. Compared with the circular block it has no diameters
// and adds the perimeter and the tip area.
void writeNonCircularProperties(const AnalysisInput& in, const UnitLabels& labels,
                                OutputFile& report) {
  static const FieldLayout kHeading =
      FieldLayout::parse(R"(/, /, 10X, "NONCIRCULAR PILE PROPERTIES : ", /)");
  static const FieldLayout kProperties =
      FieldLayout::parse(R"(10X, "- TOTAL PILE LENGTH, TL     =", F10.2, 1X, A3, /,)"
                         R"( 10X, "- BATTER ANGLE              =", F10.2, 1X, "DEG", /,)"
                         R"( 10X, "- PILE STICKUP LENGTH, PSL  =", F10.2, 1X, A3, /,)"
                         R"( 10X, "- ZERO FRICTION LENGTH, ZFL =", F10.2, 1X, A3, /,)"
                         R"( 10X, "- PERIMETER OF PILE         =", F10.2, 1X, A3, /,)"
                         R"( 10X, "- TIP AREA OF PILE          =", F10.2, 1X, A3, /,)"
                         R"( 10X, "- INCREMENT OF PILE LENGTH", /,)"
                         R"( 10X, "  USED IN COMPUTATION       =", F10.2, 1X, A3)");
  const PileDefinition& pile = in.pile;
  const std::string_view length = labels.lengthLabel;
  writeLine(report, kHeading);
  // The values are matched to the layout by position, each number followed by its unit label. The
  // batter angle is the exception: "DEG" is fixed text in the layout, so an extra label after it
  // would shift all later items.
  writeLine(
      report, kProperties,
      {pile.totalPileLength, length, pile.batterAngle, pile.stickupLength, length,
       pile.zeroFrictionLength, length, pile.perimeter, std::string_view(labels.diameterLabel),
       pile.tipAreaInput, std::string_view(labels.areaLabel), in.lengthIncrement, length});
}

// Called from writeCircularProperties for tubular piles only, after the lengths. The enhanced end
// and the plug condition are decided separately, so either can appear without the other.
void writeEnhancedEndAndPlug(const AnalysisInput& in, const UnitLabels& labels,
                             OutputFile& report) {
  static const FieldLayout kEnhancedEnd =
      FieldLayout::parse(R"(10X, "- LENGTH OF ENHANCED ", /,)"
                         R"( 10X, "  END SECTION               =", F10.2, 1X, A3, /,)"
                         R"( 10X, "- INTERNAL DIAMETER OF ", /,)"
                         R"( 10X, "  ENHANCED END SECTION      =", F10.2, 1X, A3)");
  static const FieldLayout kPlugHeading =
      FieldLayout::parse(R"(/, /, 10X, "PLUGGED/UNPLUGGED CONDITIONS : ")");
  const PileDefinition& pile = in.pile;
  // An enhanced end as long as the embedded part of the pile is no separate end section, so its
  // two entries are left out. The comparison is exact: any difference, however small, prints them.
  if (pile.enhancedEndLength != embeddedLength(pile)) {
    writeLine(report, kEnhancedEnd,
              {pile.enhancedEndLength, std::string_view(labels.lengthLabel),
               pile.enhancedEndInsideDiameter, std::string_view(labels.diameterLabel)});
  }
  // The plug condition is used directly as the index, so the order of these lines must follow the
  // numbering of the plug constants from kPlugComputed to kPlugImposedUnplugged.
  static constexpr std::string_view kPlugLines[] = {
      "Internal Pile Plug Calculated by Program",
      "Plugged for open-ended pile",
      "Unplugged for open-ended pile",
  };
  // The range test keeps the index inside the table; a value outside it writes neither the heading
  // nor a line.
  if (in.plugCondition >= kPlugComputed && in.plugCondition <= kPlugImposedUnplugged) {
    writeLine(report, kPlugHeading);
    writeText(report, kPlugLines[in.plugCondition]);
  }
}

void writeCircularProperties(const AnalysisInput& in, const UnitLabels& labels,
                             OutputFile& report) {
  static const FieldLayout kHeading =
      FieldLayout::parse(R"(/, /, 10X, "CIRCULAR PILE PROPERTIES : ", /)");
  static const FieldLayout kOutsideDiameter =
      FieldLayout::parse(R"(10X, "- OUTSIDE DIAMETER, OD      =", F10.2, 1X, A3)");
  static const FieldLayout kInsideDiameter =
      FieldLayout::parse(R"(10X, "- INTERNAL DIAMETER, ID     =", F10.2, 1X, A3)");
  static const FieldLayout kLengths =
      FieldLayout::parse(R"(10X, "- TOTAL PILE LENGTH, TL     =", F10.2, 1X, A3, /,)"
                         R"( 10X, "- BATTER ANGLE              =", F10.2, 1X, "DEG", /,)"
                         R"( 10X, "- PILE STICKUP LENGTH, PSL  =", F10.2, 1X, A3, /,)"
                         R"( 10X, "- ZERO FRICTION LENGTH, ZFL =", F10.2, 1X, A3, /,)"
                         R"( 10X, "- INCREMENT OF PILE LENGTH", /,)"
                         R"( 10X, "  USED IN COMPUTATION       =", F10.2, 1X, A3)");
  const PileDefinition& pile = in.pile;
  const std::string_view length = labels.lengthLabel;
  const std::string_view diameter = labels.diameterLabel;
  writeLine(report, kHeading);
  // Tubular sections show the inside diameter between the outside diameter and the lengths.
  writeLine(report, kOutsideDiameter, {pile.outsideDiameterInput, diameter});
  // The inside diameter needs its own layout because it is optional, which is why the lengths are
  // not joined to the outside diameter in one layout.
  if (isTubular(pile)) writeLine(report, kInsideDiameter, {pile.insideDiameter, diameter});
  // Nine items in layout order; as in the noncircular block, the batter angle carries no label.
  writeLine(report, kLengths,
            {pile.totalPileLength, length, pile.batterAngle, pile.stickupLength, length,
             pile.zeroFrictionLength, length, in.lengthIncrement, length});
  // Solid sections end here, since the enhanced end and the plug concern only hollow piles.
  if (!isTubular(pile)) return;
  // A closed-ended precast pile has neither an enhanced end nor a plug.
  if (pile.pileType == kPipePile || pile.pileEnd == kOpenEnded) {
    writeEnhancedEndAndPlug(in, labels, report);
  }
}

void writePileProperties(const AnalysisInput& in, const UnitLabels& labels, OutputFile& report) {
  // The shape alone picks the block, so exactly one of the two property blocks is written.
  if (isNonCircular(in.pile)) {
    writeNonCircularProperties(in, labels, report);
  } else {
    writeCircularProperties(in, labels, report);
  }
}

// The first soil table: type, earth pressure, unit weight, friction angle, bearing factor.
void writeSoilStrengthTable(const AnalysisInput& in, const UnitLabels& labels, OutputFile& report) {
  static const FieldLayout kHeading = FieldLayout::parse(
      R"(/, /, /, 10X, "SOIL INFORMATIONS :", /, /,)"
      R"( 10X, "                                                     ", /, /,)"
      R"( 10X, "                  LATERAL    EFFECTIVE    FRICTION   BEARING", /,)"
      R"( 10X, "          SOIL    EARTH      UNIT         ANGLE      CAPACITY", /,)"
      R"( 10X, " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR", /,)"
      R"( 10X, 2X, A3, 24X, A7)");
  // Used when both K and Nq are given and no marks are needed.
  static const FieldLayout kRow =
      FieldLayout::parse(R"(10X, F7.2, 3X, A4, F10.2, F13.2, F13.2, F10.2)");
  // The two-character mark after K is taken out of the next column: A2 and F11.2 together fill the
  // 13 places of F13.2 in kRow. Rows of both kinds thus stay aligned, and the mark after Nq simply
  // extends the line.
  static const FieldLayout kRowWithDefaults =
      FieldLayout::parse(R"(10X, F7.2, 3X, A4, F10.2, A2, F11.2, F13.2, F10.2, A2)");
  static const FieldLayout kAssumedNote =
      FieldLayout::parse(R"(10X, "*  VALUE ASSUMED BY THE PROGRAM ")");
  static const FieldLayout kEstimatedNote =
      FieldLayout::parse(R"(10X, "** VALUE ESTIMATED BY THE PROGRAM ", "BASED ON FRICTION ANGLE")");

  writeLine(report, kHeading,
            {std::string_view(labels.lengthLabel), std::string_view(labels.unitWeightLabel)});

  // These flags collect over all rows, so each note is printed once under the table and only if
  // its mark occurs in it.
  bool anyAssumedK = false;
  bool anyEstimatedNq = false;
  // A row with an unknown soil type repeats the text of the row above it.
  std::string_view typeText = "    ";
  for (int i = 1; i <= in.soilLayerCount; ++i) {
    // The properties are all stored as floating-point numbers, the soil type included, so the type
    // is compared through isSoilType and converted to an integer only once it is known.
    const double type = in.soilProperty(i, SoilProperty::soilType);
    const double givenK = in.soilProperty(i, SoilProperty::earthPressureCoefficient);
    const double unitWeight = in.soilProperty(i, SoilProperty::unitWeight);
    const double frictionAngle = in.soilProperty(i, SoilProperty::frictionAngle);
    const double givenNq = in.soilProperty(i, SoilProperty::bearingFactorNq);
    // If the very first row has an unknown type, its column stays blank, because there is no
    // earlier text to repeat.
    if (isSoilType(type, kSand) || isSoilType(type, kClay) || isSoilType(type, kSilt)) {
      typeText = soilTypeText(static_cast<int>(type));
    }
    // Zero is the sign for "not given" in both columns, so an entered 0.0 cannot be told apart
    // from an omitted value.
    if (givenK != 0.0 && givenNq != 0.0) {
      writeLine(report, kRow,
                {in.soilDepth(i), typeText, givenK, unitWeight, frictionAngle, givenNq});
      continue;
    }
    // Not given: K is taken as 0.8 and Nq is estimated from the friction angle.
    const bool assumedK = givenK == 0.0;
    // K and Nq are judged separately: a row can have one value from the user and the other filled
    // in, and only the filled one is marked.
    const bool estimatedNq = givenNq == 0.0;
    anyAssumedK = anyAssumedK || assumedK;
    anyEstimatedNq = anyEstimatedNq || estimatedNq;
    const double k = assumedK ? kAssumedEarthPressure : givenK;
    // The function takes delta, which is set 5 degrees below the friction angle; a friction angle
    // of 35 is looked up as 30. The result is only printed here, and the input keeps its zero.
    const double nq = estimatedNq ? apiNqFromDelta(frictionAngle - 5.0) : givenNq;
    writeLine(report, kRowWithDefaults,
              {in.soilDepth(i), typeText, k, std::string_view(assumedK ? "* " : "  "), unitWeight,
               frictionAngle, nq, std::string_view(estimatedNq ? "**" : "  ")});
  }

  // One free-form record without items is written before the notes, and it too is skipped when no
  // row was marked.
  if (anyAssumedK || anyEstimatedNq) writeFreeForm(report, {});
  if (anyAssumedK) writeLine(report, kAssumedNote);
  if (anyEstimatedNq) writeLine(report, kEstimatedNote);
}

// The second soil table: limits, shear strengths, blow count and the user's unit values.
void writeSoilResistanceTable(const AnalysisInput& in, const UnitLabels& labels,
                              OutputFile& report) {
  // This table has no depth column. Its rows follow the same layer order as the strength table, so
  // a reader matches them by position.
  static const FieldLayout kHeading = FieldLayout::parse(
      R"(/, /, /, 10X, "MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ", /,)"
      R"( 10X, "UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  ", "UNIT END", /,)"
      R"( 10X, "FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   B", "EARING", /,)"
      R"( 10X, 2X, A3, 7X, A3, 8X, A3, 7X, A3, 15X, A3, 7X, A3)");
  // The one-character mark sits directly behind each limit, so an unlimited friction appears as
  // 0.10E+08*.
  static const FieldLayout kRow =
      FieldLayout::parse(R"(9X, E9.2, A1, E9.2, A1, F11.2, F10.2, F7.2, F11.2, F10.2)");
  static const FieldLayout kNoLimitNote =
      FieldLayout::parse(R"(/, 10X, "* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING ", /,)"
                         R"( 10X, "  WERE SET TO BE 0.10E+08 BECAUSE THE USER DOES NOT ", /,)"
                         R"( 10X, "  PLAN TO LIMIT THE COMPUTED DATA.")");
  const std::string_view stress = labels.stressLabel;
  // The heading has six unit columns, all of them stresses; the blow count has none, hence the
  // wider gap before the fifth label.
  writeLine(report, kHeading, {stress, stress, stress, stress, stress, stress});
  bool anyUnlimited = false;
  using P = SoilProperty;
  for (int i = 1; i <= in.soilLayerCount; ++i) {
    // Fixes the layer for the current row, so the items below name only the property they print.
    auto p = [&](int j) { return in.soilProperty(i, j); };
    const bool frictionUnlimited = in.frictionUnlimited(i) != 0;
    const bool bearingUnlimited = in.bearingUnlimited(i) != 0;
    // Either limit is enough to call for the note, which covers both columns with the same mark.
    anyUnlimited = anyUnlimited || frictionUnlimited || bearingUnlimited;
    // Before E4 (deriveEchoedValues), columns 11 and 12 hold the user's unit skin friction and
    // end bearing (in ksf in the English system), whatever the CPT data.
    writeLine(report, kRow,
              {p(P::maxUnitFriction), std::string_view(frictionUnlimited ? "*" : " "),
               p(P::maxUnitBearing), std::string_view(bearingUnlimited ? "*" : " "),
               p(P::shearStrength), p(P::remoldedShearStrength), p(P::blowCount),
               p(P::plasticityIndex), p(P::coneResistance)});
  }
  if (anyUnlimited) writeLine(report, kNoLimitNote);
}

void writeLrfdTable(const AnalysisInput& in, const UnitLabels& labels, OutputFile& report) {
  static const FieldLayout kHeading =
      FieldLayout::parse(R"(/, /, /, 10X, "         LRFD FACTOR  LRFD FACTOR    ", /,)"
                         R"( 10X, "          ON UNIT      ON UNIT       ", /,)"
                         R"( 10X, " DEPTH    FRICTION     BEARING   ", /,)"
                         R"( 10X, 2X, A3)");
  static const FieldLayout kRow = FieldLayout::parse(R"(10X, F7.2, 1X, F8.3, 4X, F8.3)");
  writeLine(report, kHeading, {std::string_view(labels.lengthLabel)});
  // The resistance factors are printed for each layer without regard to the reduced resistance
  // switch, so their presence does not show that they were applied.
  for (int i = 1; i <= in.soilLayerCount; ++i) {
    writeLine(report, kRow,
              {in.soilDepth(i), in.soilProperty(i, SoilProperty::frictionFactor),
               in.soilProperty(i, SoilProperty::bearingFactor)});
  }
}

void writeCptTable(const AnalysisInput& in, const UnitLabels& labels, OutputFile& report) {
  static const FieldLayout kHeading = FieldLayout::parse(
      R"(/, /, 10X, "                                                     ", /, /,)"
      R"( 10X, "        PLASTIC    YIELD      Qc                             ", /,)"
      R"( 10X, "         INDEX    STRESS     FROM                            ", /,)"
      R"( 10X, " DEPTH     PI      RATIO     CPT                             ", /,)"
      R"( 10X, 2X, A3, 6X, "%", 17X, A3)");
  static const FieldLayout kRow = FieldLayout::parse(R"(10X, F7.2, 1X, F6.2, 3X, F6.2, 3X, E10.3)");
  // Without CPT data the whole table is left out, heading included.
  if (in.cptDataSwitch <= 0) return;
  writeLine(report, kHeading,
            {std::string_view(labels.lengthLabel), std::string_view(labels.stressLabel)});
  // The plasticity index and the cone resistance as read (columns 11 and 12 once
  // restoreCptProperties has run); the cone resistance is given in psf in the English system
  // and shown in ksf.
  const double toShown = in.unitSystem == kEnglish ? kThousand : 1.0;
  for (int i = 1; i <= in.soilLayerCount; ++i) {
    // The middle column, headed as the yield stress ratio, is read from the blowCount property,
    // the same one the resistance table prints as the blow count.
    writeLine(report, kRow,
              {in.soilDepth(i), in.rawProperty11(i), in.soilProperty(i, SoilProperty::blowCount),
               in.rawProperty12(i) / toShown});
  }
}

}  // namespace

// The order of the calls is the order of the sections in the report. Each section begins with its
// own line breaks, so none relies on how the one before it ended. The input is only read; values
// filled in for display are not stored back.
void writeInputEcho(const AnalysisInput& in, const UnitLabels& labels, OutputFile& report) {
  writeTitleBlock(in, report);
  writeLoadTransferMethod(in, report);
  writeCapacityMethods(in, labels, report);
  writeLoading(in, report);
  writePileType(in, report);
  writeAxialStiffness(in, labels, report);
  writePileProperties(in, labels, report);
  writeSoilStrengthTable(in, labels, report);
  writeSoilResistanceTable(in, labels, report);
  writeLrfdTable(in, labels, report);
  writeCptTable(in, labels, report);
}

// Kept apart from the echo, so the caller decides when the results begin. The row of 22 stars
// matches the length of the boxed title.
void writeResultBanner(OutputFile& report) {
  static const FieldLayout kResultBanner = FieldLayout::parse(
      R"(/, /, /, "1", /, 10X, 22("*"), /, 10X, "* COMPUTATION RESULT *", /, 10X, 22("*"))");
  writeLine(report, kResultBanner);
}

}  // namespace quarn
