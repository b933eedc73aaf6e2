// One analysis from the file set to the closed report: reading, checks, echo, discretisation,
// the two computation passes and the load-settlement analysis.
#include "engine/run_sequence.hpp"

#include <exception>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "capacity/capacity.hpp"
#include "capacity/methods.hpp"
#include "engine/run_control.hpp"
#include "input/input.hpp"
#include "model/run_results.hpp"
#include "model/units.hpp"
#include "report/report.hpp"
#include "settlement/settlement.hpp"

namespace quarn {

namespace {

// A method's rows from its steps (and the hand-over when it feeds the load-settlement analysis),
// then its table when it is selected.
void tabulateMethod(AnalysisState& s, Method method) {
  formCapacityRows(s.input, s.grid, method, s.methodSteps(method), s.tables, s.handover);
  reportMethodResults(s.input, s.labels, s.grid, s.tables, s.run, method);
}

// The capacity driver for a method, on the steps its procedure left.
void driveMethod(AnalysisState& s, Method method) {
  computeCapacityProfile(s.input, s.grid, s.stresses, s.carried, s.driver, s.methodSteps(method),
                         method);
}

// A method's own procedure, called with the records it may read and write.
void computeMethod(AnalysisState& s, Method method) {
  methodInfo(method).compute(
      {s.input, s.grid, s.stresses, s.carried, s.steps, s.methodSteps(method), s.run.report});
}

// The methods a pass computes in the registry's order; the user-specified method is computed
// apart, only when some segment carries user values.
bool isRegularMethodOfPass(const MethodInfo& m, int pass) {
  return m.pass == pass && m.method != kUser;
}

// A method's own procedure, then the driver for it.
void runMethod(AnalysisState& s, Method method) {
  computeMethod(s, method);
  driveMethod(s, method);
}

void runFirstPass(AnalysisState& s) {
  const bool userValuesGiven = anySegmentCarriesUserValues(s.grid);
  writePlotHeader(s.input, s.grid, userValuesGiven, s.run.plot);
  if (!s.steps.userMethodComputed && userValuesGiven) {
    s.steps.userMethodComputed = true;
    computeMethod(s, kUser);
    if (s.input.loadingType == kLoadTension) {
      driveMethod(s, kUser);
    } else {
      // Not driven in compression: the user method's rows carry the plug lengths of the
      // driver's last run (its table has no plug column).
      s.methodSteps(kUser).plugLength = s.driver.plugLength;
    }
    tabulateMethod(s, kUser);
  }
  // Every first-pass method runs before any of their tables is written: FHWA's table follows
  // the runs of USACE and Revised Lambda.
  for (const MethodInfo& m : kMethods) {
    if (isRegularMethodOfPass(m, 1)) runMethod(s, m.method);
  }
  for (const MethodInfo& m : kMethods) {
    if (isRegularMethodOfPass(m, 1)) tabulateMethod(s, m.method);
  }
}

void runSecondPass(AnalysisState& s) {
  // Each second-pass method runs and is tabulated in turn; the cone methods need CPT data. A
  // method outside the input file's flags runs only when selected and forms its own tip.
  for (const MethodInfo& m : kMethods) {
    if (!isRegularMethodOfPass(m, 2) || (m.coneBased && s.input.cptDataSwitch != 1)) continue;
    if (m.deckFlag) {
      runMethod(s, m.method);
    } else if (s.input.methodSelected(m.method) == 1) {
      computeMethod(s, m.method);
    } else {
      continue;
    }
    tabulateMethod(s, m.method);
  }
  writeCapacityNotes(s.input, s.run.report);
  runLoadSettlementAnalysis(s.input, s.grid, s.handover, s.settlement, s.run.report, s.run.plot,
                            s.run.results);
  if (s.input.tzDepthCount > 0) {
    writeVerificationCurves(s.input, s.grid, s.handover, s.settlement, s.run.report, s.run.plot,
                            s.run.results);
  }
}

// Opens an input file of the run; a missing or unreadable file ends the run.
void openInput(InputFile& file) {
  if (!file.open()) throw RunStopped{3, file.openFailureMessage()};
}

void openOutput(OutputFile& file) {
  if (!file.open()) throw RunStopped{3, openFailure(file.unit(), file.name())};
}

// Stops the run at an input check (status 1) whose lines the report already holds; the results
// get the reason in one line, for callers that write no report.
[[noreturn]] void stopAtCheck(AnalysisState& s, const std::string& reason) {
  if (s.run.results) s.run.results->message = reason;
  throw RunStopped{1, ""};
}

std::string depthText(const AnalysisState& s, double depth) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << depth
       << (s.input.unitSystem == kEnglish ? " ft" : " m");
  return text.str();
}

// An output of a run held in memory: its stream, its file, or nothing.
void openMemoryOutput(OutputFile& file, std::ostream* stream) {
  if (stream) {
    file.openStream(*stream);
  } else if (file.name().empty()) {
    file.openDiscard();
  } else {
    openOutput(file);
  }
}

// Reads the input and CPT files of the run into `deck`, keeping where each value was read.
void readInputFiles(AnalysisState& s, RunScope scope, InputDeck& deck, InputPlaces& places) {
  InputFile input(kUnitInput, trimmedName(s.run.files.inputFileName));
  openInput(input);
  // Checking an input writes no plot data: an earlier run's plot file stays as it was.
  if (scope == RunScope::full) {
    s.run.plot = OutputFile(kUnitPlot, trimmedName(s.run.files.plotFileName));
    openOutput(s.run.plot);
  }
  const std::string auxName = trimmedName(s.run.files.auxFileName);
  InputFile aux(kUnitAuxiliary, auxName);
  if (!auxName.empty()) openInput(aux);
  readInputDeckFile(input, deck, &places);
  input.close();
  if (aux.isOpen()) {
    readCptDeckFile(aux, deck, &places);
    aux.close();
  }
}

// `memoryDeck`: the input held in memory; null: the run's files.
void runPhases(AnalysisState& s, RunScope scope, const RunStreams& streams,
               const InputDeck* memoryDeck) {
  writeConsoleBanner(s.run.console);
  s.run.report = OutputFile(kUnitReport, trimmedName(s.run.files.reportFileName));
  if (memoryDeck) {
    openMemoryOutput(s.run.report, streams.report);
  } else if (streams.report) {
    s.run.report.openStream(*streams.report);
  } else {
    openOutput(s.run.report);
  }
  writeReportHeader(s.run.files, s.run.report);

  // Where each value was read, for the messages of the input checks.
  InputPlaces places;
  InputDeck fileDeck;
  if (memoryDeck) {
    // A check writes no plot data (the header names the file a run would write).
    if (scope == RunScope::full) {
      s.run.plot = OutputFile(kUnitPlot, trimmedName(s.run.files.plotFileName));
      openMemoryOutput(s.run.plot, streams.plot);
    }
    places.useDeck(*memoryDeck);
    checkInputDeck(*memoryDeck);
  } else {
    readInputFiles(s, scope, fileDeck, places);
  }
  applyInputDeck(memoryDeck ? *memoryDeck : fileDeck, s.input);
  setUnitLabels(s.labels, s.input.unitSystem);
  setModulusLabel(s.labels, s.input.unitSystem);
  if (s.run.results) captureRunInput(s.input, *s.run.results);
  validateInput(s.input, &places);
  if (!checkSoilExtent(s.input, s.labels, s.run.console, s.run.report)) {
    stopAtCheck(s, "run stopped: the profile bottom depth " +
                       depthText(s, s.input.profileBottomDepth) +
                       " (record 9) is less than the depth of the pile tip plus two diameters, " +
                       depthText(s, requiredSoilDepth(s.input)));
  }
  writeProceeding(s.run.console);
  writeInputEcho(s.input, s.labels, s.run.report);
  deriveEchoedValues(s.input);
  if (scope == RunScope::inputOnly) return;
  writeResultBanner(s.run.report);
  fitSoilRowsToIncrement(s.input);
  if (!discretise(s.input, s.grid, s.run.console, s.run.report)) {
    stopAtCheck(s,
                "run stopped: the profile bottom depth over the length increment (records 9 "
                "and 7) gives " +
                    std::to_string(s.grid.segmentCount) + " segments; at most 500 are allowed");
  }
  runComputationPass(s, 1);
  runComputationPass(s, 2);
}

void reportFailure(AnalysisState& s, const RunStreams& streams, const std::string& message) {
  if (message.empty()) return;
  if (streams.err) *streams.err << message << '\n';
  if (s.run.report.isOpen()) s.run.report.write(message + "\n");
}

// Sand segments whose friction angle is still 0 once the first pass has correlated the blow
// counts: their rows give no angle and no blow count, and no correlation above carries one down.
// One warning per run of such segments.
void warnOfSandWithoutAngle(AnalysisState& s) {
  const auto lacksAngle = [&s](int k) {
    return s.grid.segmentProperty(k, 1) == 1.0 && s.grid.segmentProperty(k, 4) < 1.0E-10;
  };
  const std::string unit = s.input.unitSystem == kEnglish ? "ft" : "m";
  for (int k = 1; k <= s.grid.segmentCount; ++k) {
    if (!lacksAngle(k)) continue;
    int last = k;
    while (last < s.grid.segmentCount && lacksAngle(last + 1)) ++last;
    std::ostringstream text;
    text << std::fixed << std::setprecision(2);
    if (last == k) {
      text << "sand segment " << k;
    } else {
      text << "sand segments " << k << " to " << last;
    }
    text << " (" << s.grid.segmentTop(k) << " to " << s.grid.segmentBottom(last) << ' ' << unit
         << " deep) have a friction angle of 0: their soil rows give no angle (property 4) and no"
            " blow count, and no sand above carries one down";
    s.run.results->warnings.push_back(text.str());
    k = last;
  }
}

}  // namespace

void runComputationPass(AnalysisState& s, int pass) {
  s.run.pass = pass;
  evaluateSegments(s.input, s.grid, s.stresses, s.carried);
  if (pass == 1 && s.run.results) warnOfSandWithoutAngle(s);
  for (const MethodInfo& m : kMethods) {
    if (isRegularMethodOfPass(m, 1)) driveMethod(s, m.method);
  }
  countSteps(s.input, s.grid);
  if (pass == 1) {
    runFirstPass(s);
  } else {
    runSecondPass(s);
  }
}

namespace {

std::int32_t runSequence(AnalysisState& s, const RunStreams& streams, RunScope scope,
                         const InputDeck* memoryDeck) {
  std::int32_t status = 0;
  std::string message;
  try {
    if (streams.out) {
      s.run.console.openStream(*streams.out);
    } else {
      s.run.console.openDiscard();
    }
    runPhases(s, scope, streams, memoryDeck);
  } catch (const RunStopped& stop) {
    status = stop.status;
    message = stop.message;
  } catch (const std::exception& e) {
    status = 3;
    message = std::string("internal error, run abandoned: ") + e.what();
  } catch (...) {
    status = 3;
    message = "internal error, run abandoned";
  }
  try {
    reportFailure(s, streams, message);
    s.run.report.close();
    s.run.plot.close();
    s.run.console.close();
  } catch (...) {
    status = 3;
  }
  // A report or plot data file the system did not take in full (a full disk) is no result.
  for (const OutputFile* file : {&s.run.report, &s.run.plot}) {
    if (!file->writeFailed()) continue;
    status = 3;
    message = writeFailure(file->unit(), file->name());
    if (streams.err) *streams.err << message << '\n';
  }
  if (s.run.results) {
    s.run.results->status = status;
    // A stop at an input check keeps the reason stopAtCheck gave.
    if (status != 1 || !message.empty()) s.run.results->message = std::move(message);
  }
  return status;
}

}  // namespace

std::int32_t runAnalysis(AnalysisState& s, const RunStreams& streams, RunScope scope) {
  return runSequence(s, streams, scope, nullptr);
}

std::int32_t runAnalysis(AnalysisState& s, const InputDeck& deck, const RunStreams& streams,
                         RunScope scope) {
  return runSequence(s, streams, scope, &deck);
}

}  // namespace quarn
