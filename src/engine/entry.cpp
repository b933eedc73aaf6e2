// The entry points: the exported C function that the desktop front end calls, and the C++
// functions for tools. Nothing throws out of them.
#include <iostream>
#include <memory>
#include <new>

#include "engine/analysis_state.hpp"
#include "engine/run_control.hpp"
#include "engine/run_sequence.hpp"
#include "quarn/quarn.h"
#include "quarn/run.hpp"

namespace quarn {

namespace {

std::int32_t runWithFiles(const RunFiles* files, const ConsoleSink& console, RunScope scope,
                          RunResults* results = nullptr) {
  std::ostream& out = console.out ? *console.out : std::cout;
  std::ostream& err = console.err ? *console.err : std::cerr;
  std::istream& in = console.in ? *console.in : std::cin;
  try {
    // Default-initialised: every member initialiser sets the initial state once (make_unique
    // would first zero the whole state, then run the same initialisers).
    std::unique_ptr<AnalysisState> state(new AnalysisState);
    if (results) *results = RunResults{};
    state->results = results;
    if (files) {
      state->files = *files;
    } else {
      state->console.openStream(out);
      state->files = readRunControlFile(*state, in);
      state->console.close();
    }
    const std::string conflict = conflictingFileNames(state->files);
    if (!conflict.empty()) {
      err << conflict << '\n';
      return QUARN_STATUS_FILE_ERROR;
    }
    return runAnalysis(*state, RunStreams{&out, &err, console.report}, scope);
  } catch (const RunStopped& stop) {
    if (!stop.message.empty()) err << stop.message << '\n';
    return stop.status;
  } catch (const std::bad_alloc&) {
    err << "not enough memory for the analysis\n";
  } catch (const std::exception& e) {
    err << "internal error, run abandoned: " << e.what() << '\n';
  } catch (...) {
    err << "internal error, run abandoned\n";
  }
  return QUARN_STATUS_FILE_ERROR;
}

}  // namespace

std::int32_t runAnalysisFiles(const RunFiles& files, const ConsoleSink& console,
                              RunResults* results) {
  return runWithFiles(&files, console, RunScope::full, results);
}

std::int32_t checkInputFiles(const RunFiles& files, const ConsoleSink& console,
                             RunResults* results) {
  return runWithFiles(&files, console, RunScope::inputOnly, results);
}

const char* versionString() { return "0.1.0"; }

}  // namespace quarn

extern "C" int32_t IQUARN(int32_t guardA, int32_t guardB) {
  if (guardA != QUARN_GUARD_A) return QUARN_STATUS_WRONG_GUARD;
  if (guardB != QUARN_GUARD_B) return QUARN_STATUS_STOPPED;
  return quarn::runWithFiles(nullptr, {}, quarn::RunScope::full);
}

extern "C" const char* quarn_status_text(int32_t status) {
  switch (status) {
    case QUARN_STATUS_COMPLETED: return "the run completed";
    case QUARN_STATUS_STOPPED: return "the run stopped at an input check (the report says which)";
    case QUARN_STATUS_WRONG_GUARD: return "wrong guard value: nothing was done";
    case QUARN_STATUS_FILE_ERROR:
      return "a file could not be opened or read, or the input was rejected (the report says which)";
    default: return "unknown status";
  }
}
