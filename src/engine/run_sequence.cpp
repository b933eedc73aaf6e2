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
#include "model/run_results.hpp"
#include "model/units.hpp"
#include "input/input.hpp"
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
  runMethod(s, kFhwa);
  runMethod(s, kUsace);
  runMethod(s, kRevisedLambda);
  tabulateMethod(s, kFhwa);
  tabulateMethod(s, kUsace);
  tabulateMethod(s, kRevisedLambda);
}

void runSecondPass(AnalysisState& s) {
  runMethod(s, kApi);
  tabulateMethod(s, kApi);
  if (s.input.cptDataSwitch == 1) {
    runMethod(s, kNgi05);
    tabulateMethod(s, kNgi05);
    runMethod(s, kIcp05);
    tabulateMethod(s, kIcp05);
    runMethod(s, kFugro05);
    tabulateMethod(s, kFugro05);
    runMethod(s, kUwa05);
    tabulateMethod(s, kUwa05);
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

void runPhases(AnalysisState& s, RunScope scope, std::ostream* reportStream) {
  writeConsoleBanner(s.run.console);
  s.run.report = OutputFile(kUnitReport, trimmedName(s.run.files.reportFileName));
  if (reportStream) {
    s.run.report.openStream(*reportStream);
  } else {
    openOutput(s.run.report);
  }
  writeReportHeader(s.run.files, s.run.report);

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

  // Where each value was read, for the messages of the input checks.
  InputPlaces places;
  readInputFile(input, s.input, &places);
  input.close();
  setUnitLabels(s.labels, s.input.unitSystem);
  setModulusLabel(s.labels, s.input.unitSystem);
  if (aux.isOpen()) {
    readAuxiliaryFile(aux, s.input, &places);
    aux.close();
  }
  if (s.run.results) captureRunInput(s.input, *s.run.results);
  validateInput(s.input, &places);
  if (!checkSoilExtent(s.input, s.labels, s.run.console, s.run.report)) throw RunStopped{1, ""};
  writeProceeding(s.run.console);
  writeInputEcho(s.input, s.labels, s.run.report);
  deriveEchoedValues(s.input);
  if (scope == RunScope::inputOnly) return;
  writeResultBanner(s.run.report);
  fitSoilRowsToIncrement(s.input);
  if (!discretise(s.input, s.grid, s.run.console, s.run.report)) throw RunStopped{1, ""};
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
  for (const Method method : {kFhwa, kUsace, kRevisedLambda}) driveMethod(s, method);
  countSteps(s.input, s.grid);
  if (pass == 1) {
    runFirstPass(s);
  } else {
    runSecondPass(s);
  }
}

std::int32_t runAnalysis(AnalysisState& s, const RunStreams& streams, RunScope scope) {
  std::int32_t status = 0;
  try {
    if (streams.out) s.run.console.openStream(*streams.out);
    runPhases(s, scope, streams.report);
  } catch (const RunStopped& stop) {
    status = stop.status;
    reportFailure(s, streams, stop.message);
  } catch (const std::exception& e) {
    status = 3;
    reportFailure(s, streams, std::string("internal error, run abandoned: ") + e.what());
  } catch (...) {
    status = 3;
    reportFailure(s, streams, "internal error, run abandoned");
  }
  try {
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
    if (streams.err) *streams.err << writeFailure(file->unit(), file->name()) << '\n';
  }
  return status;
}

}  // namespace quarn
