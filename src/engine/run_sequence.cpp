// One analysis from the file set to the closed report: reading, checks, echo, discretisation,
// the two computation passes and the load-settlement analysis.
#include "engine/run_sequence.hpp"

#include <exception>
#include <ostream>

#include "capacity/capacity.hpp"
#include "capacity/methods.hpp"
#include "engine/run_control.hpp"
#include "engine/run_results.hpp"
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

// A method's own procedure, then the driver for it.
void runMethod(AnalysisState& s, Method method) {
  methodInfo(method).compute(s);
  s.driver.currentMethod = method;
  computeCapacityProfile(s);
}

void runFirstPass(AnalysisState& s) {
  writePlotHeader(s);
  if (!s.steps.userMethodComputed && anySegmentCarriesUserValues(s)) {
    s.steps.userMethodComputed = true;
    methodInfo(kUser).compute(s);
    if (s.input.loadingType == kLoadTension) {
      s.driver.currentMethod = kUser;
      computeCapacityProfile(s);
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
  runLoadSettlementAnalysis(s);
  if (s.input.tzDepthCount > 0) writeVerificationCurves(s);
}

// Opens an input file of the run; a missing or unreadable file ends the run.
void openInput(InputFile& file) {
  if (!file.open()) throw RunStopped{3, file.openFailureMessage()};
}

void openOutput(OutputFile& file) {
  if (!file.open()) throw RunStopped{3, openFailure(file.unit(), file.name())};
}

void runPhases(AnalysisState& s, RunScope scope) {
  writeConsoleBanner(s);
  s.run.report = OutputFile(kUnitReport, trimmedName(s.run.files.reportFileName));
  openOutput(s.run.report);
  writeReportHeader(s);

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

  readInputFile(s, input);
  input.close();
  setUnitLabels(s, s.input.unitSystem);
  if (aux.isOpen()) {
    readAuxiliaryFile(s, aux);
    aux.close();
  }
  if (s.run.results) captureRunInput(s, *s.run.results);
  validateInput(s);
  if (!checkSoilExtent(s)) throw RunStopped{1, ""};
  writeProceeding(s);
  writeInputEcho(s);
  if (scope == RunScope::inputOnly) return;
  writeResultBanner(s);
  if (!discretise(s)) throw RunStopped{1, ""};
  runComputationPass(s, 1);
  runComputationPass(s, 2);
}

void reportFailure(AnalysisState& s, const RunStreams& streams, const std::string& message) {
  if (message.empty()) return;
  if (streams.err) *streams.err << message << '\n';
  if (s.run.report.isOpen()) s.run.report.write(message + "\n");
}

}  // namespace

void runComputationPass(AnalysisState& s, int pass) {
  s.run.pass = pass;
  evaluateSegments(s);
  for (const Method method : {kFhwa, kUsace, kRevisedLambda}) {
    s.driver.currentMethod = method;
    computeCapacityProfile(s);
  }
  countSteps(s);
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
    runPhases(s, scope);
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
