#include "model/units.hpp"

namespace quarn {

void setUnitLabels(AnalysisState& s, int unitSystem) {
  const bool english = unitSystem == kEnglish;
  s.labels.lengthLabel = english ? "FT." : "M. ";
  s.labels.diameterLabel = english ? "IN." : "MM.";
  s.labels.forceLabel = english ? "KIP" : "KN.";
  s.labels.stressLabel = english ? "KSF" : "KPA";
  s.labels.unitWeightLabel = english ? "LB/FT^3" : "KN/M^3 ";
  s.labels.areaLabel = english ? "IN2" : "M2 ";
}

void setModulusLabel(AnalysisState& s, int unitSystem) {
  s.labels.modulusLabel = unitSystem == kEnglish ? "PSI" : unitSystem == kSI ? "KPA" : "   ";
}

const char* soilTypeText(int code) {
  switch (code) {
    case 1: return "SAND";
    case 2: return "CLAY";
    case 3: return "SILT";
    default: return "";
  }
}

}  // namespace quarn
