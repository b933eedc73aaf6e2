/*
 * Turns unit-system and soil-type codes into the fixed texts shown beside values, keeping no state
 * of its own.
 */
#include "model/units.hpp"

namespace quarn {

void setUnitLabels(UnitLabels& labels, int unitSystem) {
  const bool english = unitSystem == kEnglish;
  // The SI text is padded with a blank to the three characters of "FT.", matching the A3 fields of
  // the capacity table headings.
  labels.lengthLabel = english ? "FT." : "M. ";
  labels.diameterLabel = english ? "IN." : "MM.";
  labels.forceLabel = english ? "KIP" : "KN.";
  labels.stressLabel = english ? "KSF" : "KPA";
  labels.unitWeightLabel = english ? "LB/FT^3" : "KN/M^3 ";
  labels.areaLabel = english ? "IN2" : "M2 ";
}

void setModulusLabel(UnitLabels& labels, int unitSystem) {
  labels.modulusLabel = unitSystem == kEnglish ? "PSI" : unitSystem == kSI ? "KPA" : "   ";
}

const char* soilTypeText(int code) {
  switch (code) {
    case kSand:
      return "SAND";
    case kClay:
      return "CLAY";
    case kSilt:
      return "SILT";
    default:
      return "";
  }
}

}  // namespace quarn
