// The entry points: the exported C function that the desktop front end calls, and the C++
// functions for tools. Nothing throws out of them.
#include <iostream>
#include <memory>
#include <new>

#include "engine/run_control.hpp"
#include "engine/run_sequence.hpp"
#include "input/input.hpp"
#include "model/analysis_state.hpp"
#include "quarn/quarn.h"
#include "quarn/run.hpp"
#include "quarn/version.h"

namespace quarn {

namespace {

// The run-control file read with its console dialogue; RunStopped when it ends the run.
RunFiles readNamesWithPrompts(std::ostream& out, std::istream& in, const std::string& path) {
  // The caller's stream is wrapped as the console unit for this dialogue alone. runAnalysis is
  // given the same stream again later for the run's own console output.
  OutputFile console(kUnitConsole, "console");
  console.openStream(out);
  RunFiles files = readRunControlFile(console, in, path);
  console.close();
  return files;
}

// A null `files` makes the run take its names from names.dat in the working directory, with the
// console as fallback. Failures are written to the error stream and come back as a status, so a
// caller without `results` still learns the outcome.
std::int32_t runWithFiles(const RunFiles* files, const ConsoleSink& console, RunScope scope,
                          RunResults* results = nullptr) {
  // A sink member left null falls back to the standard stream, so `{}` gives a plain console run.
  std::ostream& out = console.out ? *console.out : std::cout;
  std::ostream& err = console.err ? *console.err : std::cerr;
  std::istream& in = console.in ? *console.in : std::cin;
  try {
    // Default-initialised: every member initialiser sets the initial state once (make_unique
    // would first zero the whole state, then run the same initialisers).
    std::unique_ptr<AnalysisState> state(new AnalysisState);
    // Cleared before the names are read, so a run that stops there shows no numbers of an earlier
    // run.
    if (results) *results = RunResults{};
    state->run.results = results;
    state->run.files = files ? *files : readNamesWithPrompts(out, in, "names.dat");
    // This must come before runAnalysis, which opens the report before it reads the input. A
    // report name equal to the input name would by then have emptied the input.
    const std::string conflict = conflictingFileNames(state->run.files);
    if (!conflict.empty()) {
      err << conflict << '\n';
      return QUARN_STATUS_FILE_ERROR;
    }
    // No plot stream is passed, so a full run writes its plot data to the named file. The report
    // goes to the sink's stream when there is one.
    return runAnalysis(*state, RunStreams{&out, &err, console.report}, scope);
  } catch (const RunStopped& stop) {
    // runAnalysis turns its own stops into a status, so a stop caught here comes from reading the
    // names. An empty message prints nothing.
    if (!stop.message.empty()) err << stop.message << '\n';
    return stop.status;
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base class, and reported with fixed text because
    // building a string could need memory again. This handler and the two below fall through to
    // the file error status.
    err << "not enough memory for the analysis\n";
  } catch (const std::exception& e) {
    err << "internal error, run abandoned: " << e.what() << '\n';
  } catch (...) {
    err << "internal error, run abandoned\n";
  }
  return QUARN_STATUS_FILE_ERROR;
}

}  // namespace

// Every entry ends in a catch-all: even a diagnostic that cannot be written (a host stream set
// to throw, say) turns into a status, never into an exception out of the library.

std::int32_t runAnalysisFiles(const RunFiles& files, const ConsoleSink& console,
                              RunResults* results) noexcept {
  try {
    return runWithFiles(&files, console, RunScope::full, results);
  } catch (...) {
    return QUARN_STATUS_FILE_ERROR;
  }
}

namespace {

// Shared body of the in-memory run and check. The inner try puts the failure text in `results`;
// the outer one catches what that itself may throw, such as a string that cannot be allocated, and
// the status is then still set below.
std::int32_t runDeck(const InputDeck& deck, RunResults& results, const MemoryRunOptions& options,
                     RunScope scope) noexcept {
  try {
    results = RunResults{};
    try {
      std::unique_ptr<AnalysisState> state(new AnalysisState);
      state->run.results = &results;
      // The auxiliary name stays empty because the deck already holds all input. The report name
      // opens a file only when no report stream is given, and with neither the report is
      // discarded. The plot name works the same way in a full run.
      state->run.files.inputFileName = options.inputName;
      state->run.files.reportFileName = options.reportFileName;
      state->run.files.plotFileName = options.plotFileName;
      // With a null error stream the failure text reaches the caller through `results.message`,
      // which runAnalysis fills together with the status.
      return runAnalysis(*state, deck,
                         RunStreams{options.console, nullptr, options.report, options.plot}, scope);
    } catch (const std::bad_alloc&) {
      results.message = "not enough memory for the analysis";
    } catch (const std::exception& e) {
      results.message = std::string("internal error, run abandoned: ") + e.what();
    }
  } catch (...) {
  }
  // Reached only after an exception, since a finished runAnalysis has returned above and set the
  // status itself.
  results.status = QUARN_STATUS_FILE_ERROR;
  return QUARN_STATUS_FILE_ERROR;
}

}  // namespace

std::int32_t runInMemory(const InputDeck& deck, RunResults& results,
                         const MemoryRunOptions& options) noexcept {
  return runDeck(deck, results, options, RunScope::full);
}

// Goes through the same reading, checks and input echo as a full run, then returns before the
// profile is divided into segments. No plot output is opened.
std::int32_t checkInMemory(const InputDeck& deck, RunResults& results,
                           const MemoryRunOptions& options) noexcept {
  return runDeck(deck, results, options, RunScope::inputOnly);
}

// The deck and message are cleared first, so nothing from an earlier call mixes with the new
// values. An empty `cptPath` means there is no CPT file to read.
std::int32_t readInputDeck(const std::string& path, const std::string& cptPath, InputDeck& deck,
                           std::string& message) noexcept {
  try {
    deck = InputDeck{};
    message.clear();
    try {
      InputFile input(kUnitInput, path);
      // Thrown to the handler below, so a file that cannot be opened and a stop raised while
      // reading share one way out.
      if (!input.open()) throw RunStopped{3, input.openFailureMessage()};
      readInputDeckFile(input, deck);
      if (!cptPath.empty()) {
        InputFile aux(kUnitAuxiliary, cptPath);
        if (!aux.open()) throw RunStopped{3, aux.openFailureMessage()};
        // Adds to the deck that the input file has just filled, so the order of the two reads
        // matters.
        readCptDeckFile(aux, deck);
      }
      return QUARN_STATUS_COMPLETED;
    } catch (const RunStopped& stop) {
      message = stop.message;
      return stop.status;
    } catch (const std::exception& e) {
      message = std::string("internal error reading the input: ") + e.what();
    }
  } catch (...) {
  }
  return QUARN_STATUS_FILE_ERROR;
}

// The reverse of readInputDeck: with an empty `cptPath` no CPT file is opened and the record
// writer gets a null pointer for it.
std::int32_t writeInputDeck(const InputDeck& deck, const std::string& path,
                            const std::string& cptPath, std::string& message) noexcept {
  try {
    message.clear();
    try {
      // Checked before any file is opened, so a deck that is rejected leaves an existing file at
      // `path` as it was.
      checkInputDeck(deck);
      OutputFile input(kUnitInput, path);
      if (!input.open()) throw RunStopped{3, input.openFailureMessage()};
      OutputFile cpt(kUnitAuxiliary, cptPath);
      if (!cptPath.empty() && !cpt.open()) throw RunStopped{3, cpt.openFailureMessage()};
      writeInputDeckRecords(deck, input, cptPath.empty() ? nullptr : &cpt);
      input.close();
      cpt.close();
      // Asked only after both closes, because buffered text may reach the disk only then and a
      // full disk would show no earlier. If both files failed, the input file is the one named.
      for (const OutputFile* file : {&input, &cpt}) {
        if (file->writeFailed()) throw RunStopped{3, writeFailure(file->unit(), file->name())};
      }
      return QUARN_STATUS_COMPLETED;
    } catch (const RunStopped& stop) {
      message = stop.message;
      return stop.status;
    } catch (const std::exception& e) {
      message = std::string("internal error writing the input: ") + e.what();
    }
  } catch (...) {
  }
  return QUARN_STATUS_FILE_ERROR;
}

// The names still pass the conflict check, because a check writes its report even though it leaves
// the plot file alone.
std::int32_t checkInputFiles(const RunFiles& files, const ConsoleSink& console,
                             RunResults* results) noexcept {
  try {
    return runWithFiles(&files, console, RunScope::inputOnly, results);
  } catch (...) {
    return QUARN_STATUS_FILE_ERROR;
  }
}

std::int32_t readNamesFile(RunFiles& files, const ConsoleSink& console,
                           const std::string& path) noexcept {
  try {
    std::ostream& err = console.err ? *console.err : std::cerr;
    try {
      // `files` is assigned only once the names have been read in full, so a failure leaves the
      // caller's names unchanged. Conflicts between the names are not looked for here but when a
      // run starts.
      files = readNamesWithPrompts(console.out ? *console.out : std::cout,
                                   console.in ? *console.in : std::cin, path);
      return QUARN_STATUS_COMPLETED;
    } catch (const RunStopped& stop) {
      if (!stop.message.empty()) err << stop.message << '\n';
      return stop.status;
    } catch (const std::bad_alloc&) {
      err << "not enough memory to read " << path << '\n';
    } catch (const std::exception& e) {
      err << "internal error reading " << path << ": " << e.what() << '\n';
    }
  } catch (...) {
  }
  return QUARN_STATUS_FILE_ERROR;
}

const char* versionString() noexcept { return QUARN_VERSION_STRING; }

}  // namespace quarn

// Both guards are compared before any file or console is touched, and each has its own status on a
// mismatch.
extern "C" int32_t IQUARN(int32_t guardA, int32_t guardB) noexcept {
  if (guardA != QUARN_GUARD_A) return QUARN_STATUS_WRONG_GUARD;
  if (guardB != QUARN_GUARD_B) return QUARN_STATUS_STOPPED;
  try {
    return quarn::runWithFiles(nullptr, {}, quarn::RunScope::full);
  } catch (...) {
    return QUARN_STATUS_FILE_ERROR;
  }
}

// Returns string literals, which live as long as the library is loaded; the caller must not free
// them. A value outside the four known ones gets the default text.
extern "C" const char* quarn_status_text(int32_t status) noexcept {
  switch (status) {
    case QUARN_STATUS_COMPLETED:
      return "the run completed";
    case QUARN_STATUS_STOPPED:
      return "the run stopped at an input check (the report says which)";
    case QUARN_STATUS_WRONG_GUARD:
      return "wrong guard value: nothing was done";
    case QUARN_STATUS_FILE_ERROR:
      return "a file could not be opened or read, or the input was rejected (the report says "
             "which)";
    default:
      return "unknown status";
  }
}
