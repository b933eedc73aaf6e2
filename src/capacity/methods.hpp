// The registry of the capacity methods: one row per method, in the order of their selection
// numbers (the input's methodSelected flags). Everything that differs from one method to the
// next by name or by rule is a column here; a new method is a new row, its own file and its
// tests.
#pragma once

#include <array>
#include <string_view>

#include "capacity/capacity.hpp"

namespace quarn {

// The records a method's procedure is called with, built by the run sequence for one method: what
// it reads (const) and what it may write. No procedure sees the whole run state.
struct MethodRecords {
  const AnalysisInput& input;
  SegmentGrid& grid;          // API hands over its sand friction limits in the grid
  SegmentStresses& stresses;  // the clay rules floor the bottom stress
  CarriedValues& carried;     // FHWA's adhesion factor; USACE's critical depth
  StepArrays& scratch;        // the step stages' working arrays
  MethodSteps& out;           // the method's own steps
  OutputFile& report;         // ICP, Fugro and UWA report a missing plasticity index
};

struct MethodInfo {
  Method method;              // the selection number
  std::string_view name;      // as the tools print it
  std::string_view key;       // short key of the tools' file names and exports
  std::string_view echoLine;  // the line of the input echo that names the method
  std::string_view title;     // the title line of the method's capacity table box
  int titleMargin;            // blanks before the box
  int pass;                   // the computation pass that computes and tabulates it (1 or 2)
  bool coneBased;             // computed and tabulated only with CPT data; the annulus of an
                              // enhanced end bears on the cone resistance
  bool apiPlugFriction;       // the driver forms the plug friction by the API rule (the method
                              // leaves no unit side friction of its own)
  // One of the input data file's method flags (record 8): computed in its pass whether or not it
  // is selected, driven by the capacity driver, counted in the plot data file's header and its
  // rows written there. A method outside them (Unified CPT, selected through the in-memory input)
  // is computed only when selected, forms its own tip (no plug column) and writes no plot
  // records, so that the files of a run without it stay as they were.
  bool deckFlag;
  // The method's own procedure (unit and skin friction), called with the records it takes.
  void (*compute)(const MethodRecords&);
};

inline constexpr std::array<MethodInfo, kMethodCount> kMethods{{
    {kFhwa, "FHWA", "fhwa", "- FHWA (Federal Highway Administration)", "*  FED. HWY. METHOD  *", 28,
     1, false, false, true,
     [](const MethodRecords& r) {
       computeFhwaSideFriction(r.input, r.grid, r.stresses, r.carried, r.scratch, r.out);
     }},
    {kUsace, "USACE", "usace", "- USACE (U.S. Army Corps of Engineers)", "* ARMY CORPS METHOD  *",
     28, 1, false, false, true,
     [](const MethodRecords& r) {
       computeUsaceSideFriction(r.input, r.grid, r.stresses, r.carried.usaceCriticalDepth,
                                r.scratch, r.out);
     }},
    {kRevisedLambda, "Revised Lambda", "revised_lambda", "- Revised Lambda",
     "*  LAMBDA 2 METHOD   *", 28, 1, false, true, true,
     [](const MethodRecords& r) {
       computeRevisedLambda(r.input, r.grid, r.stresses, r.scratch, r.out);
     }},
    {kApi, "API RP-2A (2010)", "api2010", "- API RP 2A (American Petroleum Institute)",
     "*  API RP-2A (2010)  *", 28, 2, false, true, true,
     [](const MethodRecords& r) { computeApi2010(r.input, r.grid, r.stresses, r.scratch, r.out); }},
    {kUser, "User-specified", "user", "- Load-transfer Units specified by User",
     "* GENERAL METHOD *", 29, 1, false, true, true,
     [](const MethodRecords& r) { computeUserLoadTransfer(r.input, r.grid, r.scratch, r.out); }},
    {kNgi05, "NGI-05", "ngi05", "- NGI (Norwegian Geotechnical Institute)",
     "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *", 10, 2, true, false, true,
     [](const MethodRecords& r) { computeNgi05(r.input, r.grid, r.stresses, r.scratch, r.out); }},
    {kIcp05, "ICP-05", "icp05", "- ICP/MTD (Imperial College of London)",
     "*  IMPERIAL COLLEGE (MTD) METHOD  *", 20, 2, true, false, true,
     [](const MethodRecords& r) {
       computeIcp05(r.input, r.grid, r.stresses, r.scratch, r.out, r.report);
     }},
    {kFugro05, "Fugro-05", "fugro05", "- FUGRO (Offshore Driven Piles in Sand)",
     "*    FUGRO 2004 (FUGRO) METHOD    *", 20, 2, true, false, true,
     [](const MethodRecords& r) {
       computeFugro05(r.input, r.grid, r.stresses, r.scratch, r.out, r.report);
     }},
    {kUwa05, "UWA-05", "uwa05", "- UWA (University of Western Australia)",
     "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *", 13, 2, true, false, true,
     [](const MethodRecords& r) {
       computeUwa05(r.input, r.grid, r.stresses, r.scratch, r.out, r.report);
     }},
    {kUnified, "Unified CPT", "unified", "- Unified CPT (ISO 19901-4:2025)",
     "*  UNIFIED CPT METHOD  *", 27, 2, true, false, false,
     [](const MethodRecords& r) { computeUnified(r.input, r.grid, r.stresses, r.scratch, r.out); }},
}};

// True for a selection number that names a method.
constexpr bool isMethod(int number) { return number >= 1 && number <= kMethodCount; }

static_assert(kMethods[kDeckMethodCount - 1].deckFlag && !kMethods[kDeckMethodCount].deckFlag,
              "the input data file's flags are the first rows");

// The registry row of a method (its selection number must name a method).
constexpr const MethodInfo& methodInfo(int method) {
  return kMethods[static_cast<std::size_t>(method - 1)];
}

static_assert(
    [] {
      for (int m = 1; m <= kMethodCount; ++m) {
        if (methodInfo(m).method != m) return false;
      }
      return true;
    }(),
    "the registry rows follow the selection numbers");

}  // namespace quarn
