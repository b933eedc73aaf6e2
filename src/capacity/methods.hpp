// The registry of the capacity methods: one row per method, in the order of their selection
// numbers (the input's methodSelected flags). Everything that differs from one method to the
// next by name or by rule is a column here; a new method is a new row, its own file and its
// tests.
#pragma once

#include <array>
#include <string_view>

#include "capacity/capacity.hpp"

namespace quarn {

struct MethodInfo {
  Method method;               // the selection number
  std::string_view name;       // as the tools print it
  std::string_view key;        // short key of the tools' file names and exports
  std::string_view echoLine;   // the line of the input echo that names the method
  std::string_view title;      // the title line of the method's capacity table box
  int titleMargin;             // blanks before the box
  bool coneBased;              // computed and tabulated only with CPT data; the annulus of an
                               // enhanced end bears on the cone resistance
  bool apiPlugFriction;        // the driver forms the plug friction by the API rule (the method
                               // leaves no unit side friction of its own)
  // The method's own procedure (unit and skin friction), called with the records it takes.
  void (*compute)(AnalysisState&);
};

inline constexpr std::array<MethodInfo, kMethodCount> kMethods{{
    {kFhwa, "FHWA", "fhwa",
     "- FHWA (Federal Highway Administration)",
     "*  FED. HWY. METHOD  *", 28, false, false,
     [](AnalysisState& s) {
       computeFhwaSideFriction(s.input, s.grid, s.stresses, s.carried, s.steps,
                               s.methodSteps(kFhwa));
     }},
    {kUsace, "USACE", "usace",
     "- USACE (U.S. Army Corps of Engineers)",
     "* ARMY CORPS METHOD  *", 28, false, false,
     [](AnalysisState& s) {
       computeUsaceSideFriction(s.input, s.grid, s.stresses, s.input.usaceCriticalDepth, s.steps,
                                s.methodSteps(kUsace));
     }},
    {kRevisedLambda, "Revised Lambda", "revised_lambda",
     "- Revised Lambda",
     "*  LAMBDA 2 METHOD   *", 28, false, true,
     [](AnalysisState& s) {
       computeRevisedLambda(s.input, s.grid, s.stresses, s.steps, s.methodSteps(kRevisedLambda));
     }},
    {kApi, "API RP-2A (2010)", "api2010",
     "- API RP 2A (American Petroleum Institute)",
     "*  API RP-2A (2010)  *", 28, false, true,
     [](AnalysisState& s) {
       computeApi2010(s.input, s.grid, s.stresses, s.steps, s.methodSteps(kApi));
     }},
    {kUser, "User-specified", "user",
     "- Load-transfer Units specified by User",
     "* GENERAL METHOD *", 29, false, true,
     [](AnalysisState& s) {
       computeUserLoadTransfer(s.input, s.grid, s.steps, s.methodSteps(kUser));
     }},
    {kNgi05, "NGI-05", "ngi05",
     "- NGI (Norwegian Geotechnical Institute)",
     "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *", 10, true,
     false, [](AnalysisState& s) {
       computeNgi05(s.input, s.grid, s.stresses, s.steps, s.methodSteps(kNgi05));
     }},
    {kIcp05, "ICP-05", "icp05",
     "- ICP/MTD (Imperial College of London)",
     "*  IMPERIAL COLLEGE (MTD) METHOD  *", 20, true, false,
     [](AnalysisState& s) {
       computeIcp05(s.input, s.grid, s.stresses, s.steps, s.methodSteps(kIcp05), s.run.report);
     }},
    {kFugro05, "Fugro-05", "fugro05",
     "- FUGRO (Offshore Driven Piles in Sand)",
     "*    FUGRO 2004 (FUGRO) METHOD    *", 20, true, false,
     [](AnalysisState& s) {
       computeFugro05(s.input, s.grid, s.stresses, s.steps, s.methodSteps(kFugro05), s.run.report);
     }},
    {kUwa05, "UWA-05", "uwa05",
     "- UWA (University of Western Australia)",
     "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *", 13, true, false,
     [](AnalysisState& s) {
       computeUwa05(s.input, s.grid, s.stresses, s.steps, s.methodSteps(kUwa05), s.run.report);
     }},
}};

// True for a selection number that names a method.
constexpr bool isMethod(int number) { return number >= 1 && number <= kMethodCount; }

// The registry row of a method (its selection number must name a method).
constexpr const MethodInfo& methodInfo(int method) {
  return kMethods[static_cast<std::size_t>(method - 1)];
}

static_assert([] {
  for (int m = 1; m <= kMethodCount; ++m) {
    if (methodInfo(m).method != m) return false;
  }
  return true;
}(), "the registry rows follow the selection numbers");

}  // namespace quarn
