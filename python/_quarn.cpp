// The extension module behind the Python package quarn: the input read and written in any of its
// forms through the labelled JSON form (which the Python side holds as nested dicts), and the
// in-memory run, with the interpreter's lock released while the engine works. Errors come back
// as (status, message) pairs; the Python side raises them as quarn.QuarnError. run_many runs a
// list of inputs on several threads of its own in one call, for studies of thousands of runs.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "quarn/input.hpp"
#include "quarn/results.hpp"
#include "quarn/run.hpp"
#include "tools/labelled_input.hpp"

namespace py = pybind11;

namespace {

constexpr int kFileError = 3;

// The deck of a labelled JSON text; status 0 or the file-error status with the message.
int deckOfJson(const std::string& json, quarn::InputDeck& deck, std::string& message) {
  return quarn::tools::parseLabelledInput(json, quarn::tools::LabelledFormat::json, "input", deck,
                                          message);
}

// Reads a labelled file (.toml, .json) or a deck (any other name, with its optional CPT file) and
// returns (status, message, labelled JSON text); on success the message is empty or the note of a
// CPT file named by the labelled input whose readings were averaged.
py::tuple readInput(const std::string& path, const std::string& cptPath) {
  quarn::InputDeck deck;
  std::string message;
  int status = 0;
  {
    py::gil_scoped_release release;
    quarn::tools::LabelledFormat format{};
    if (quarn::tools::labelledFormatOf(path, format)) {
      if (!cptPath.empty()) {
        message = "a labelled input holds its CPT points itself; a CPT file is for a deck";
        status = kFileError;
      } else {
        // On success the message is the note of a CPT file's readings averaged (or empty).
        std::string note;
        status = quarn::tools::readLabelledInput(path, format, deck, message, &note);
        if (status == 0) message = note;
      }
    } else {
      status = quarn::readInputDeck(path, cptPath, deck, message);
      if (status == 0) message.clear();
    }
  }
  std::string text;
  if (status == 0)
    status =
        quarn::tools::formatLabelledInput(deck, quarn::tools::LabelledFormat::json, text, message);
  return py::make_tuple(status, message, text);
}

// Writes the input given as labelled JSON text to `path`: labelled for .toml and .json, else a
// deck (with its CPT points to `cptPath` when it has any). Returns (status, message).
py::tuple writeInput(const std::string& json, const std::string& path, const std::string& cptPath) {
  quarn::InputDeck deck;
  std::string message;
  int status = deckOfJson(json, deck, message);
  if (status == 0) {
    quarn::tools::LabelledFormat format{};
    if (quarn::tools::labelledFormatOf(path, format))
      status = quarn::tools::writeLabelledInput(deck, format, path, message);
    else
      status = quarn::writeInputDeck(deck, path, deck.cptPoints.empty() ? "" : cptPath, message);
  }
  return py::make_tuple(status, message);
}

// Formats the input given as labelled JSON text in the labelled form `format` ("toml", "json"):
// (status, message, text).
py::tuple formatInput(const std::string& json, const std::string& format) {
  quarn::InputDeck deck;
  std::string message, text;
  int status = deckOfJson(json, deck, message);
  if (status == 0)
    status = quarn::tools::formatLabelledInput(
        deck,
        format == "toml" ? quarn::tools::LabelledFormat::toml : quarn::tools::LabelledFormat::json,
        text, message);
  return py::make_tuple(status, message, text);
}

py::list pointsOf(const std::vector<quarn::CurvePoint>& points) {
  py::list out;
  for (const auto& p : points) out.append(py::make_tuple(p.load, p.movement));
  return out;
}

py::list curvesOf(const std::vector<quarn::TzCurve>& curves) {
  py::list out;
  for (const auto& c : curves) out.append(py::make_tuple(c.number, c.depth, pointsOf(c.points)));
  return out;
}

py::list rowsOf(const std::vector<quarn::CapacityTableRow>& rows) {
  py::list out;
  for (const auto& r : rows)
    out.append(py::make_tuple(r.step, r.pileLength, r.depth, r.skinFriction, r.endBearing,
                              r.ultimateCapacity, r.plugState, r.plugLength, r.unitSideFriction));
  return out;
}

// The capacity tables as a list of dicts: method, tension, plug_column, rows (every step) and
// shown (the steps the report lists).
py::list tablesOf(const std::vector<quarn::CapacityTable>& tables) {
  py::list out;
  for (const auto& t : tables) {
    py::dict table;
    table["method"] = t.method;
    table["tension"] = t.tension;
    table["plug_column"] = t.plugColumn;
    table["rows"] = rowsOf(t.allRows);
    table["shown"] = rowsOf(t.rows);
    out.append(table);
  }
  return out;
}

// The results as plain Python values: a dict of lists of tuples.
py::dict resultsOf(const quarn::RunResults& results) {
  py::dict out;
  out["status"] = results.status;
  out["message"] = results.message;
  out["unit_system"] = results.input.unitSystem;
  out["tables"] = tablesOf(results.tables);
  out["tz_curves"] = curvesOf(results.tzCurves);
  out["tip_curve"] = pointsOf(results.tipCurve);
  out["verification_curves"] = curvesOf(results.verificationCurves);
  py::list settlement;
  for (const auto& p : results.loadSettlement) {
    py::list distribution;
    for (const auto& d : p.distribution)
      distribution.append(py::make_tuple(d.distanceFromTop, d.load, d.movement));
    settlement.append(
        py::make_tuple(p.topLoad, p.topMovement, p.tipLoad, p.tipMovement, distribution));
  }
  out["load_settlement"] = settlement;
  py::list warnings;
  for (const auto& w : results.warnings) warnings.append(w);
  out["warnings"] = warnings;
  return out;
}

// Runs the input given as labelled JSON text in memory; the report and the plot data file are
// written when their paths are not empty, the report's header naming `inputName`. Returns
// (status, message, results dict or None).
py::tuple run(const std::string& json, const std::string& reportPath, const std::string& plotPath,
              const std::string& inputName) {
  quarn::InputDeck deck;
  std::string message;
  int status = deckOfJson(json, deck, message);
  if (status != 0) return py::make_tuple(status, message, py::none());
  quarn::RunResults results;
  {
    py::gil_scoped_release release;
    quarn::MemoryRunOptions options;
    options.reportFileName = reportPath;
    options.plotFileName = plotPath;
    options.inputName = inputName;
    status = quarn::runInMemory(deck, results, options);
  }
  if (status != 0) return py::make_tuple(status, results.message, py::none());
  return py::make_tuple(status, results.message, resultsOf(results));
}

// What run_many keeps of one run: its status, message and warnings, and per capacity table the
// last row (the final penetration), or every table whole when asked.
struct ManyRunOutcome {
  std::int32_t status = 0;
  std::string message;
  std::vector<std::string> warnings;
  std::vector<std::pair<std::int32_t, quarn::CapacityTableRow>> finals;
  std::vector<quarn::CapacityTable> tables;
};

void runOne(const std::string& json, bool keepTables, ManyRunOutcome& outcome) {
  quarn::InputDeck deck;
  outcome.status = deckOfJson(json, deck, outcome.message);
  if (outcome.status != 0) return;
  quarn::RunResults results;
  outcome.status = quarn::runInMemory(deck, results);
  outcome.message = std::move(results.message);
  outcome.warnings = std::move(results.warnings);
  if (outcome.status != 0) return;
  for (const quarn::CapacityTable& table : results.tables) {
    if (!table.allRows.empty()) outcome.finals.emplace_back(table.method, table.allRows.back());
  }
  if (keepTables) outcome.tables = std::move(results.tables);
}

// Runs each input given as labelled JSON text in memory, on `threads` threads of its own (at
// least 1, at most one per input) with the interpreter's lock released. Returns, per input in
// order, (status, message, warnings, finals, tables): finals a list of (method, penetration,
// skin friction, end bearing, ultimate capacity) at the final penetration, one per capacity
// table; tables as run() gives them when `tables` is true, else None.
py::list runMany(const std::vector<std::string>& texts, int threads, bool tables) {
  std::vector<ManyRunOutcome> outcomes(texts.size());
  {
    py::gil_scoped_release release;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t k = next++; k < texts.size(); k = next++)
        runOne(texts[k], tables, outcomes[k]);
    };
    const std::size_t count =
        std::min<std::size_t>(texts.size(), static_cast<std::size_t>(std::max(threads, 1)));
    std::vector<std::jthread> pool;
    for (std::size_t t = 1; t < count; ++t) pool.emplace_back(work);
    work();
  }
  py::list out;
  for (const ManyRunOutcome& o : outcomes) {
    py::list warnings;
    for (const std::string& w : o.warnings) warnings.append(w);
    py::list finals;
    for (const auto& [method, r] : o.finals)
      finals.append(
          py::make_tuple(method, r.pileLength, r.skinFriction, r.endBearing, r.ultimateCapacity));
    py::object whole = py::none();
    if (tables && o.status == 0) whole = tablesOf(o.tables);
    out.append(py::make_tuple(o.status, o.message, warnings, finals, whole));
  }
  return out;
}

}  // namespace

PYBIND11_MODULE(_quarn, m) {
  m.doc() = "The compiled core of the quarn package (use the package quarn instead).";
  m.def("read_input", &readInput, py::arg("path"), py::arg("cpt_path") = "");
  m.def("write_input", &writeInput, py::arg("json"), py::arg("path"), py::arg("cpt_path") = "");
  m.def("format_input", &formatInput, py::arg("json"), py::arg("format"));
  m.def("run", &run, py::arg("json"), py::arg("report_path") = "", py::arg("plot_path") = "",
        py::arg("input_name") = "");
  m.def("run_many", &runMany, py::arg("texts"), py::arg("threads") = 1, py::arg("tables") = false);
  m.def("version", &quarn::versionString);
}
