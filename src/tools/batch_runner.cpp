// Many runs at once (see batch_runner.hpp).
#include "tools/batch_runner.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "capacity/methods.hpp"  // the methods' names
#include "quarn/input.hpp"
#include "quarn/quarn.h"
#include "quarn/results.hpp"
#include "tools/labelled_input.hpp"

namespace quarn::tools {

// Method numbers start at 1 and array places at 0, hence the m - 1. The array stores pointers, not
// copies, so the names must live as long as the program uses them, and they must end in a zero
// byte because the summary reads them as C strings.
const std::array<const char*, kBatchMethodCount> kBatchMethodNames = [] {
  std::array<const char*, kBatchMethodCount> names{};
  for (int m = 1; m <= kBatchMethodCount; ++m) {
    names[static_cast<std::size_t>(m - 1)] = methodInfo(m).name.data();
  }
  return names;
}();

namespace {

namespace fs = std::filesystem;

// ---- Manifest --------------------------------------------------------------------------------

// The fields of one CSV line; false when a quote is not closed.
bool splitCsvLine(std::string_view line, std::vector<std::string>& fields) {
  // Walks the line once, gathering characters into `field` until a comma outside quotes or the end
  // of the line. For example, the line ` a , "b, ""c""" ` gives two fields, `a` and `b, "c"`. An
  // empty line gives one empty field, so a successful split yields at least one. On failure the
  // fields completed before the open quote remain in `fields`.
  fields.clear();
  std::string field;
  bool quoted = false;     // inside quotes
  bool wasQuoted = false;  // the field began with a quote: its blanks are kept
  // The index runs one past the last character so that the end of the line closes the last field
  // through the same branch as a comma. That branch must come before line[i] is read.
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || (!quoted && line[i] == ',')) {
      if (quoted) return false;
      if (!wasQuoted) {
        const auto first = field.find_first_not_of(" \t");
        const auto last = field.find_last_not_of(" \t");
        field = first == std::string::npos ? std::string() : field.substr(first, last - first + 1);
      }
      fields.push_back(field);
      field.clear();
      wasQuoted = false;
      continue;
    }
    const char c = line[i];
    if (c == '"') {
      // A doubled quote inside quotes stands for one quote character; skipping the second keeps it
      // from being taken as the closing one.
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (quoted) {
        quoted = false;
      } else if (field.find_first_not_of(" \t") == std::string::npos) {
        field.clear();
        quoted = true;
        wasQuoted = true;
      } else {
        field += c;
      }
    } else if (!quoted && wasQuoted && c != ' ' && c != '\t') {
      field += c;  // text after a closing quote is kept as written
    } else if (quoted || !wasQuoted) {
      field += c;
    }
  }
  return true;
}

std::string lowered(std::string text) {
  // tolower is undefined for negative values other than EOF, which a plain char can hold for bytes
  // above 127, so the character goes through unsigned char first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string resolved(const fs::path& folder, const std::string& name) {
  // An empty name means that no file was given and must stay empty; joined to the folder it would
  // turn into the folder's own path.
  if (name.empty()) return name;
  const fs::path p(name);
  // The path is tidied as text, without looking at the disk: folder /runs/a and name ../b.dat give
  // /runs/b.dat.
  return (p.is_absolute() ? p : folder / p).lexically_normal().string();
}

// The log beside the report: the report with the extension .log, or .log added when that would
// be one of the run's own files.
std::string logFileOf(const RunFiles& files) {
  // For report `a.out` this gives `a.log`. If the report is itself named `a.log`, the candidate
  // equals it and the log becomes `a.log.log`.
  std::string log = withExtension(files.reportFileName, ".log");
  if (log == files.reportFileName || log == files.plotFileName || log == files.inputFileName ||
      log == files.auxFileName) {
    log = files.reportFileName + ".log";
  }
  return log;
}

// A name that compares equal for the same file, whether or not it exists yet.
std::string fileKey(const std::string& name) {
  std::error_code ec;
  // weakly_canonical follows links in the part of the path that exists and normalizes the rest, so
  // an output not yet created can be compared as well. If the lookup fails, the name is normalized
  // as text alone.
  const fs::path canonical = fs::weakly_canonical(name, ec);
  return ec ? fs::path(name).lexically_normal().string() : canonical.string();
}

// Outputs written by two cases, or an output of one case that is another case's input, would be
// raced for or erased: the later case is not run.
void markSharedFiles(std::vector<BatchCase>& cases) {
  std::map<std::string, std::size_t> written;  // file -> first case writing it
  std::map<std::string, std::size_t> read;     // file -> first case reading it
  // The inputs of every usable case are gathered before any output is checked, so a case is also
  // stopped when its output is read by a case further down the manifest. emplace keeps the first
  // reader, which the message then names.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const BatchCase& c = cases[i];
    // A case that already has a problem may have empty or partial file names, so it takes no part
    // in the comparison, neither here nor in the second pass.
    if (!c.problem.empty()) continue;
    for (const std::string* name : {&c.files.inputFileName, &c.files.auxFileName}) {
      if (!name->empty()) read.emplace(fileKey(*name), i);
    }
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    BatchCase& c = cases[i];
    if (!c.problem.empty()) continue;
    for (const std::string* name :
         {&c.files.reportFileName, &c.files.plotFileName, &c.logFileName}) {
      const std::string key = fileKey(*name);
      const auto other = written.find(key);
      // Only clashes with a different case count here; the same index means the case meets its own
      // entry again.
      if (other != written.end() && other->second != i) {
        c.problem = "the file " + *name + " is also written by the case on manifest line " +
                    std::to_string(cases[other->second].line);
        // Separates this kind of problem from a broken manifest row: runBatchCase still runs such
        // a case when just the summary is wanted, since then no output files are named.
        c.problemIsSharedOutput = true;
        break;
      }
      const auto reader = read.find(key);
      if (reader != read.end() && reader->second != i) {
        c.problem = "the file " + *name + " is read by the case on manifest line " +
                    std::to_string(cases[reader->second].line) + "; writing it would erase it";
        c.problemIsSharedOutput = true;
        break;
      }
      written.emplace(key, i);
    }
  }
}

}  // namespace

std::string withExtension(const std::string& name, const char* extension) {
  // Only the last extension is replaced: `a.b.dat` with ".out" becomes `a.b.out`. A name without
  // an extension gets one added.
  fs::path p(name);
  p.replace_extension(extension);
  return p.string();
}

// The first line that is not blank is the header and fixes the meaning of each field; every later
// one becomes a case. Mistakes in the header throw, because no row could be understood without it.
// Mistakes in a row are stored in that case's `problem`, so the other cases can still run and the
// bad row still shows up in the summary.
std::vector<BatchCase> parseBatchManifest(std::string_view text, const fs::path& folder,
                                          const std::string& manifestName) {
  enum Column { kInput, kCpt, kReport, kPlot };
  std::vector<int> columns;  // the Column of each field
  std::vector<BatchCase> cases;
  std::vector<std::string> fields;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // When the last line has no '\n', `end` is the size of the text and `start` moves past it,
    // which ends the loop.
    start = end + 1;
    // Counted before blank lines are skipped, so the numbers in messages match the lines of the
    // manifest as an editor shows them.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    const std::string where = manifestName + " line " + std::to_string(lineNumber);

    // An empty `columns` means the header has not been read yet. This works because a successful
    // split gives at least one field, and each accepted field adds a column.
    if (columns.empty()) {  // the header
      if (!splitCsvLine(line, fields)) throw std::runtime_error(where + ": a quote is not closed");
      bool hasInput = false;
      for (const std::string& name : fields) {
        const std::string key = lowered(name);
        int column;
        if (key == "input") {
          column = kInput;
          hasInput = true;
        } else if (key == "cpt" || key == "cpt file") {
          column = kCpt;
        } else if (key == "report") {
          column = kReport;
        } else if (key == "plot") {
          column = kPlot;
        } else {
          throw std::runtime_error(where + ": unknown column \"" + name +
                                   "\" (the columns are input, cpt, report, plot)");
        }
        // The comparison is by column, not by spelling, so a header with both `cpt` and `cpt file`
        // is refused as well.
        if (std::find(columns.begin(), columns.end(), column) != columns.end()) {
          throw std::runtime_error(where + ": the column \"" + name + "\" is named twice");
        }
        columns.push_back(column);
      }
      if (!hasInput) throw std::runtime_error(where + ": the header names no input column");
      continue;
    }

    BatchCase c;
    c.line = lineNumber;
    if (!splitCsvLine(line, fields)) {
      c.problem = where + ": a quote is not closed";
    } else if (fields.size() != columns.size()) {
      c.problem = where + ": " + std::to_string(fields.size()) + " fields where the header has " +
                  std::to_string(columns.size());
    } else {
      std::string named[4];
      // Sorts the fields into Column order whatever order the header uses; columns it doesn't name
      // stay empty and fall back to defaults. With header `input,plot` and row `a.dat,`, the
      // report becomes `a.out` and the plot `a.plt`, both beside the input.
      for (std::size_t f = 0; f < fields.size(); ++f) named[columns[f]] = fields[f];
      c.input = named[kInput];
      if (c.input.empty()) c.problem = where + ": no input file";
      c.files.inputFileName = resolved(folder, named[kInput]);
      c.files.auxFileName = resolved(folder, named[kCpt]);
      c.files.reportFileName = named[kReport].empty() ? withExtension(c.files.inputFileName, ".out")
                                                      : resolved(folder, named[kReport]);
      c.files.plotFileName = named[kPlot].empty() ? withExtension(c.files.inputFileName, ".plt")
                                                  : resolved(folder, named[kPlot]);
      c.logFileName = logFileOf(c.files);
    }
    // Gives a row that could not be used something recognizable for the summary's input column:
    // its first field, if one was split off.
    if (c.input.empty() && !fields.empty()) c.input = fields.front();
    cases.push_back(std::move(c));
  }
  if (columns.empty()) throw std::runtime_error(manifestName + ": no header line");
  // Has to wait until all rows are parsed, since a clash can involve a case further down.
  markSharedFiles(cases);
  return cases;
}

std::vector<BatchCase> readBatchManifest(const fs::path& manifest) {
  std::ifstream in(manifest, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the manifest " + manifest.string());
  // The file is read in binary and whole; the parser strips any '\r' itself. An empty manifest
  // gives an empty text, which the parser rejects for having no header line.
  std::ostringstream text;
  text << in.rdbuf();
  fs::path folder = manifest.parent_path();
  // A bare manifest name has no parent path, so the current folder stands in. Making the folder
  // absolute fixes the cases' file names even if the working directory changes later.
  if (folder.empty()) folder = ".";
  std::error_code ec;
  const fs::path absolute = fs::absolute(folder, ec);
  return parseBatchManifest(text.str(), ec ? folder : absolute, manifest.string());
}

int batchThreadCount(int jobs) {
  if (jobs > 0) return jobs;
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the number is not known; one thread is used then.
  return cores == 0 ? 1 : static_cast<int>(cores);
}

namespace {

// The force unit and the final rows of the tables of a run.
void takeResults(const RunResults& results, BatchOutcome& outcome) {
  if (results.inputRead) outcome.forceUnit = results.input.unitSystem == 1 ? "kip" : "kN";
  for (const CapacityTable& table : results.tables) {
    // The method number becomes an array index, so anything outside 1 to kBatchMethodCount is
    // skipped. Methods without a table or without rows keep their empty entries, which the summary
    // writes as blank cells.
    if (table.method < 1 || table.method > kBatchMethodCount || table.rows.empty()) continue;
    const auto m = static_cast<std::size_t>(table.method - 1);
    const CapacityTableRow& last = table.rows.back();  // the final penetration is always last
    outcome.penetration[m] = last.pileLength;
    outcome.skinFriction[m] = last.skinFriction;
    outcome.endBearing[m] = last.endBearing;
    outcome.ultimateCapacity[m] = last.ultimateCapacity;
  }
}

// Reads a case's input into `deck`: a deck (with its CPT file) or a labelled input (.toml, .json,
// the results file of a run). Returns 0, or 3 with the message; `note` (when given) the note of
// a CPT file's readings averaged.
int readCaseInput(const RunFiles& files, InputDeck& deck, std::string& message,
                  std::string* note = nullptr) {
  LabelledFormat format{};
  // The file name alone decides between the two kinds of input. `note` is passed on for a labelled
  // input and is left untouched for a deck.
  if (!labelledFormatOf(files.inputFileName, format)) {
    return readInputDeck(files.inputFileName, files.auxFileName, deck, message);
  }
  // A CPT file named next to a labelled input is refused rather than ignored, so nobody believes
  // its points were used.
  if (!files.auxFileName.empty()) {
    message = "a labelled input holds its CPT points itself; the cpt column is for a deck";
    return QUARN_STATUS_FILE_ERROR;
  }
  return readLabelledInput(files.inputFileName, format, deck, message, note);
}

// A labelled input's run: in memory, writing the report and plot files a deck's run writes.
std::int32_t runLabelledCase(const RunFiles& files, std::ostream& console,
                             std::ostream& diagnostics, RunResults& results) {
  InputDeck deck;
  std::string message, note;
  if (readCaseInput(files, deck, message, &note) != 0) {
    // The cause goes to the diagnostics because runBatchCase takes the case's message from the
    // last line written there.
    diagnostics << message << '\n';
    return QUARN_STATUS_FILE_ERROR;
  }
  if (!note.empty()) console << "note: " << note << '\n';
  MemoryRunOptions options;
  options.reportFileName = files.reportFileName;
  options.plotFileName = files.plotFileName;
  options.inputName = files.inputFileName;
  options.console = &console;
  const std::int32_t status = runInMemory(deck, results, options);
  // If the run fails without a message, nothing is added, and runBatchCase falls back on the text
  // of the status.
  if (status != 0 && !results.message.empty()) diagnostics << results.message << '\n';
  return status;
}

BatchOutcome runInMemoryCase(const BatchCase& c) {
  BatchOutcome outcome;
  const auto started = std::chrono::steady_clock::now();
  InputDeck deck;
  std::string message;
  outcome.status = readCaseInput(c.files, deck, message);
  // When reading fails, the run is skipped and `message` still holds the reader's reason.
  // Otherwise the run's own message replaces it, and results are taken even if the run ended with
  // a nonzero status.
  if (outcome.status == 0) {
    RunResults results;
    outcome.status = runInMemory(deck, results);
    message = results.message;
    takeResults(results, outcome);
  }
  if (outcome.status != 0) {
    outcome.message = message.empty() ? quarn_status_text(outcome.status) : message;
  }
  outcome.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return outcome;
}

}  // namespace

BatchOutcome runBatchCase(const BatchCase& c, bool summaryOnly) {
  BatchOutcome outcome;
  // A shared output matters only when files are written, so a summary-only run goes ahead in spite
  // of it. Other problems mean the row has no usable input, and the case ends here without opening
  // its log.
  if (!c.problem.empty() && !(summaryOnly && c.problemIsSharedOutput)) {
    outcome.status = QUARN_STATUS_FILE_ERROR;
    outcome.message = c.problem;
    return outcome;
  }
  if (summaryOnly) return runInMemoryCase(c);
  const auto started = std::chrono::steady_clock::now();
  // Opened before the run, so an old log is replaced even if the run fails early. Failing to open
  // it does not stop the case: the console lines then go to `unwritten`.
  std::ofstream log(c.logFileName, std::ios::binary);
  std::ostringstream unwritten;  // the console lines when the log cannot be opened
  std::ostringstream diagnostics;
  // An empty stream, so an attempt to read an answer meets the end at once instead of waiting for
  // someone to type.
  std::istringstream noAnswers;  // named files: the run never asks
  std::ostream& console = log ? static_cast<std::ostream&>(log) : unwritten;
  // An exception becomes the outcome of this one case. Let out of a worker thread's function, it
  // would end the whole program through std::terminate.
  try {
    RunResults results;
    LabelledFormat format{};
    outcome.status =
        labelledFormatOf(c.files.inputFileName, format)
            ? runLabelledCase(c.files, console, diagnostics, results)
            : runAnalysisFiles(c.files, ConsoleSink{&console, &noAnswers, &diagnostics}, &results);
    takeResults(results, outcome);
  } catch (const std::exception& e) {
    outcome.status = QUARN_STATUS_FILE_ERROR;
    diagnostics << "internal error, run abandoned: " << e.what() << '\n';
  }
  // The diagnostics are gathered apart from the console lines so that the message can be picked
  // out of them, and are then added at the end of the log.
  const std::string errors = diagnostics.str();
  console << errors;
  console.flush();
  if (outcome.status != 0) {
    // The last diagnostic line names the cause; an input-check stop is told in the report.
    const auto last = errors.find_last_not_of('\n');
    // Picks the last line that is not empty. For "warn\nfile not found\n", `last` is 18 and
    // `first` is 4, so 14 characters from position 5 are taken: "file not found". With a single
    // line there is no earlier '\n' and the text starts at 0.
    if (last != std::string::npos) {
      const auto first = errors.rfind('\n', last);
      outcome.message = errors.substr(first == std::string::npos ? 0 : first + 1,
                                      last - (first == std::string::npos ? 0 : first + 1) + 1);
    } else {
      outcome.message = quarn_status_text(outcome.status);
    }
  }
  // Tested after the flush, so a log that opened but could not be fully written is reported too.
  // The status is not changed: a successful case keeps status 0 and carries just this message.
  if (!log) {
    outcome.message += std::string(outcome.message.empty() ? "" : "; ") + "the log " +
                       c.logFileName + " could not be written";
  }
  outcome.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return outcome;
}

std::vector<BatchOutcome> runBatch(const std::vector<BatchCase>& cases,
                                   const BatchOptions& options) {
  // Sized before any thread starts, so each worker writes its own element and the vector never
  // grows under another thread. The outcomes stand in the order of the cases, whichever finishes
  // first.
  std::vector<BatchOutcome> outcomes(cases.size());
  // There is no use for more threads than cases. The inner max makes an empty list count as one,
  // so the result is at least 1.
  const std::size_t threads =
      std::min<std::size_t>(static_cast<std::size_t>(batchThreadCount(options.jobs)),
                            std::max<std::size_t>(cases.size(), 1));
  std::atomic<std::size_t> next{0};
  std::mutex progressMutex;
  std::size_t finished = 0, failed = 0;
  const auto work = [&] {
    // next++ on the atomic hands each index to exactly one worker. Each worker also draws one
    // index past the end before it stops: with 3 cases and 2 threads, `next` finishes at 5.
    for (std::size_t i = next++; i < cases.size(); i = next++) {
      outcomes[i] = runBatchCase(cases[i], options.summaryOnly);
      // The lock covers both counters and the progress call, so callbacks come one at a time with
      // `finished` rising by one. A slow callback holds up other workers that have just finished a
      // case.
      std::lock_guard<std::mutex> lock(progressMutex);
      ++finished;
      if (outcomes[i].status != 0) ++failed;
      if (options.progress) options.progress(finished, failed, cases.size());
    }
  };
  // With one worker the cases run on the caller's own thread, in manifest order.
  if (threads <= 1) {
    work();
    return outcomes;
  }
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (std::size_t t = 0; t < threads; ++t) pool.emplace_back(work);
  // The workers use this function's local variables by reference, so all of them must end before
  // it returns.
  for (std::thread& t : pool) t.join();
  return outcomes;
}

namespace {

std::string csvField(const std::string& text) {
  // Text without a comma, a quote or a line break is written as it stands. Otherwise it is wrapped
  // in quotes and its own quotes are doubled: `a "b"` becomes `"a ""b"""`. summaryRecords depends
  // on this to tell a line break inside a field from the end of a record.
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// The shortest text that reads back as the same double.
std::string exactNumber(double value) {
  // The shortest form of a double takes at most 24 characters, so the buffer is large enough and
  // the error code need not be checked. to_chars writes no terminating zero, so the string is
  // built from the end pointer.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

void writeBatchSummary(std::ostream& out, const std::vector<BatchCase>& cases,
                       const std::vector<BatchOutcome>& outcomes, std::size_t firstCase) {
  // mergeBatchSummaries recognizes a summary by the opening `case,line,` and expects each row to
  // begin with a plain case number and a comma. A change to the first two columns must be made
  // there as well.
  out << "case,line,input,status,message,unit";
  for (const char* name : kBatchMethodNames) {
    // The column that bears the bare method name holds the ultimate capacity. The four columns of
    // a method must come in the same order here as in the row loop below.
    const std::string method = csvField(name);
    out << ',' << method;
    for (const char* column : {" penetration", " skin friction", " end bearing"}) {
      out << ',' << csvField(name + std::string(column));
    }
  }
  out << '\n';
  for (std::size_t i = 0; i < cases.size() && i < outcomes.size(); ++i) {
    const BatchOutcome& o = outcomes[i];
    // firstCase numbers the rows across shards: a shard that starts with the fourth case passes 4,
    // and its rows are numbered 4, 5 and so on. Merging needs the numbers to start at 1 over the
    // whole batch.
    out << firstCase + i << ',' << cases[i].line << ',' << csvField(cases[i].input) << ','
        << o.status << ',' << csvField(o.message) << ',' << o.forceUnit;
    for (std::size_t m = 0; m < o.ultimateCapacity.size(); ++m) {
      for (const auto* column :
           {&o.ultimateCapacity, &o.penetration, &o.skinFriction, &o.endBearing}) {
        out << ',';
        // A method without a result leaves an empty cell, which keeps it distinct from a computed
        // value of 0.
        if ((*column)[m]) out << exactNumber(*(*column)[m]);
      }
    }
    out << '\n';
  }
}

BatchShard batchShard(std::size_t caseCount, std::size_t index, std::size_t count) {
  // Shards are counted from 1; an index of 0, one beyond the count, or a count of 0 gives a
  // default shard.
  if (count == 0 || index == 0 || index > count) return {};
  // Each shard ends where the next begins, so no case is lost or repeated. Ten cases in 3 shards
  // give 0 to 3, 3 to 6 and 6 to 10, the end not included. With fewer cases than shards, some
  // shards are empty.
  return {(index - 1) * caseCount / count, index * caseCount / count};
}

namespace {

// The records of a summary: its lines, a quoted field's line breaks kept inside its record. Each
// record keeps its closing line break; false when a quote is not closed.
bool summaryRecords(const std::string& text, std::vector<std::string>& records) {
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A doubled quote flips the state twice and so leaves it unchanged, which means escaped quotes
    // need no special handling.
    if (text[i] == '"') quoted = !quoted;
    if (text[i] == '\n' && !quoted) {
      records.push_back(text.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  if (quoted) return false;
  // A last record without a line break gets one, so that the merged rows do not run together when
  // written one after another.
  if (start < text.size()) records.push_back(text.substr(start) + '\n');
  return true;
}

}  // namespace

// Returns an empty string on success and otherwise a message saying what is wrong. All checks come
// before the first write, so `out` receives nothing when the merge is refused.
std::string mergeBatchSummaries(const std::vector<std::string>& texts,
                                const std::vector<std::string>& names, std::ostream& out,
                                std::size_t caseCount) {
  std::string header;
  // Ordered by case number, so the merged rows come out in case order whatever order the summaries
  // are given in. The file index is kept to name the first file when a case turns up twice.
  std::map<std::size_t, std::pair<std::string, std::size_t>> rows;  // case: record, its file
  for (std::size_t f = 0; f < texts.size(); ++f) {
    const std::string& name = f < names.size() ? names[f] : std::string("summary");
    std::vector<std::string> records;
    if (!summaryRecords(texts[f], records)) return name + ": a quoted field is not closed";
    if (records.empty()) return name + ": empty, not a batch summary";
    if (records[0].rfind("case,line,", 0) != 0) return name + ": not a batch summary";
    if (f == 0) {
      // The first summary sets the header for the rest. Rows are copied as text, so headers must
      // match exactly or values would land under the wrong columns.
      header = records[0];
    } else if (records[0] != header) {
      return name + ": its columns differ from those of " + names[0];
    }
    for (std::size_t r = 1; r < records.size(); ++r) {
      const std::string& record = records[r];
      std::size_t number = 0;
      const auto parsed = std::from_chars(record.data(), record.data() + record.size(), number);
      // Each record ends in '\n', so parsing stops inside the record at the latest there and
      // *parsed.ptr can be read. Case numbers start at 1, so 0 is refused along with text that is
      // not a number.
      if (parsed.ec != std::errc{} || *parsed.ptr != ',' || number == 0) {
        return name + ", line " + std::to_string(r + 1) + ": no case number";
      }
      const auto [at, inserted] = rows.try_emplace(number, record, f);
      if (!inserted) {
        return "case " + std::to_string(number) + " is in both " + names[at->second.second] +
               " and " + name + " (do the shards overlap?)";
      }
    }
  }
  std::size_t expected = 1;
  for (const auto& [number, row] : rows) {
    // The keys are distinct and ascending, so the first mismatch marks a gap. With cases 1, 2 and
    // 5, `expected` is 3 when 5 arrives, and the message reads "cases 3 to 4 are missing".
    if (number != expected) {
      return number - expected == 1
                 ? "case " + std::to_string(expected) + " is missing (is a shard left out?)"
                 : "cases " + std::to_string(expected) + " to " + std::to_string(number - 1) +
                       " are missing (is a shard left out?)";
    }
    ++expected;
  }
  // After the loop the rows are numbered 1 to rows.size() without a gap, so missing cases can be
  // only at the end, which the rows alone cannot show. With 8 rows and a caseCount of 10, cases 9
  // to 10 are reported. A caseCount of 0 skips this check.
  if (caseCount != 0 && rows.size() != caseCount) {
    if (rows.size() > caseCount) {
      return "the summaries hold " + std::to_string(rows.size()) + " cases, the manifest " +
             std::to_string(caseCount);
    }
    return rows.size() + 1 == caseCount
               ? "case " + std::to_string(caseCount) +
                     " of the manifest is missing (is a shard left out?)"
               : "cases " + std::to_string(rows.size() + 1) + " to " + std::to_string(caseCount) +
                     " of the manifest are missing (is a shard left out?)";
  }
  out << header;
  for (const auto& [number, row] : rows) out << row.first;
  return {};
}

}  // namespace quarn::tools
