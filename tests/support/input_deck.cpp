/*
 * Turns a deck of values into input text, runs the engine on it and hands back the status, both
 * output files and the console streams as strings. The deck and text entry points meet in runText,
 * which lays the files out in a temporary folder, while runInputFile takes an input that already
 * exists and puts just the outputs in such a folder. Both paths end in runFiles, which picks a
 * full run or an input check and collects the results before the folder object goes out of scope.
 */
#include "support/input_deck.hpp"

#include <charconv>
#include <sstream>

#include "quarn/run.hpp"
#include "support/temp_folder.hpp"

namespace quarn::testing {

namespace {

// to_chars ignores the locale, so the decimal mark is always a point. It writes no terminating
// null, hence the string is built up to result.ptr; the shortest form of a double needs at most 24
// characters, so 32 suffice. Whole values lose their decimals: 24.0 becomes "24".
std::string real(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Collects the values of one line, separated by single spaces. Each insertion returns the record
// itself, so calls can be chained or spread over a loop. A record with no values still gives an
// empty line.
class Record {
 public:
  Record& operator<<(int value) { return add(std::to_string(value)); }
  Record& operator<<(double value) { return add(real(value)); }
  std::string line() const { return text_ + "\n"; }

 private:
  Record& add(const std::string& value) {
    if (!text_.empty()) text_ += ' ';
    text_ += value;
    return *this;
  }
  std::string text_;
};

// A given count is written as it stands while the callers still write all their rows, so a deck
// can state a count that disagrees with its data.
int countOr(const std::optional<int>& given, std::size_t rows) {
  return given ? *given : static_cast<int>(rows);
}

}  // namespace

// Properties not set here stay zero. The ninth holds the blow count, whereas clayRow puts the
// remolded strength there, so its meaning depends on the type in property 1.
SoilRowInput sandRow(double depth, double unitWeight, double frictionAngle, double blowCount) {
  SoilRowInput row;
  row.depth = depth;
  row.property[1] = 1;
  row.property[3] = unitWeight;
  row.property[4] = frictionAngle;
  row.property[9] = blowCount;
  row.property[15] = 1.0;
  row.property[16] = 1.0;
  return row;
}

SoilRowInput clayRow(double depth, double unitWeight, double shearStrength,
                     double remoldedStrength) {
  SoilRowInput row;
  row.depth = depth;
  row.property[1] = 2;
  row.property[3] = unitWeight;
  row.property[8] = shearStrength;
  row.property[9] = remoldedStrength;
  row.property[15] = 1.0;
  row.property[16] = 1.0;
  return row;
}

// Values carry no names in the text, so the order of the add calls is the file layout, and moving
// one would shift what a reader finds in each record.
std::string renderInputDeck(const InputDeck& d) {
  std::string text = d.title + "\n" + d.designer + "\n" + d.jobNumber + "\n";
  auto add = [&text](const Record& r) { text += r.line(); };
  add(Record() << d.unitSystem << d.outputInterval << countOr(d.soilRowCount, d.soil.size())
               << d.pileEnd);
  add(Record() << d.perimeter << d.tipArea << d.outsideDiameter << d.insideDiameter
               << d.elasticModulus << d.totalLength << d.stickup);
  add(Record() << d.enhancedEndLength << d.enhancedEndInsideDiameter << d.batterAngle);
  add(Record() << d.zeroFrictionLength << d.lengthIncrement << d.pileType << d.taperAngle
               << d.loadTransferMethod << d.cptDataSwitch << d.reducedResistanceSwitch);
  Record methods;
  for (int flag : d.methodSelected) methods << flag;
  add(methods);
  add(Record() << d.profileBottomDepth << d.crossSectionArea);
  // Each soil row takes two lines: the depth with properties 1 to 5, then the other 14 properties.
  // Index 0 is skipped because properties count from 1.
  for (const SoilRowInput& row : d.soil) {
    Record first;
    first << row.depth;
    for (int j = 1; j <= 5; ++j) first << row.property[j];
    add(first);
    Record second;
    for (int j = 6; j <= 19; ++j) second << row.property[j];
    add(second);
  }
  add(Record() << d.tzDepthSwitch);
  // The count and the list are written only when the switch is 1; with another value, filled
  // depths are left out of the text. The modifier and tip movement blocks below follow the same
  // pattern.
  if (d.tzDepthSwitch == 1) {
    add(Record() << countOr(d.tzDepthCount, d.tzDepths.size()));
    for (double depth : d.tzDepths) add(Record() << depth);
  }
  add(Record() << d.loadingType << d.tensionReductionFactor);
  add(Record() << d.icpClayDrained << d.plugCondition << d.usaceLongPile);
  // Unlike the switched blocks, the section count is always written, as 0 for an empty list, and
  // the rows follow whatever sectionOption says.
  add(Record() << countOr(d.sectionCount, d.sections.size()) << d.sectionOption);
  for (const auto& [distance, area] : d.sections) add(Record() << distance << area);
  add(Record() << d.usaceCriticalDepthMethod << d.usaceCriticalDepth);
  add(Record() << d.tzModifierSwitch);
  if (d.tzModifierSwitch == 1) {
    add(Record() << countOr(d.tzModifierCount, d.tzModifiers.size()));
    for (const auto& row : d.tzModifiers) add(Record() << row[0] << row[1] << row[2]);
  }
  add(Record() << d.tipMovementSwitch);
  if (d.tipMovementSwitch == 1) {
    add(Record() << countOr(d.tipMovementCount, d.tipMovements.size()));
    for (double movement : d.tipMovements) add(Record() << movement);
  }
  add(Record() << d.tipModifierSwitch);
  if (d.tipModifierSwitch == 1) add(Record() << d.tipLoadMultiplier << d.tipMovementMultiplier);
  return text;
}

// Empty lines inside the text are kept: "a\n\nb" gives "a", "" and "b", while "a\n" gives one line
// and an empty text gives none. A carriage return would stay at the end of its line.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

namespace {

// Runs the files with the console captured; the report and plot data are read back from `dir`.
RunOutcome runFiles(const RunFiles& files, const TempFolder& dir, const std::string& reportName,
                    const std::string& plotName, bool inputOnly) {
  std::ostringstream out, err;
  // An empty input stream, so anything read from the console meets the end of input at once
  // instead of waiting for a key.
  std::istringstream in;
  const ConsoleSink console{&out, &in, &err};
  RunOutcome outcome;
  outcome.status = inputOnly ? checkInputFiles(files, console) : runAnalysisFiles(files, console);
  // The files are read only after the engine call has returned, and whatever the status was, so a
  // failed run also reports what was written.
  outcome.report = dir.read(reportName);
  outcome.plot = dir.read(plotName);
  outcome.console = out.str();
  outcome.errors = err.str();
  return outcome;
}

RunOutcome runText(const std::string& inputText, const std::optional<std::string>& cptText,
                   const std::string& name, std::string* folder, bool inputOnly) {
  TempFolder dir;
  RunFiles files;
  files.inputFileName = dir.file(name + ".dat");
  files.reportFileName = dir.file(name + ".out");
  files.plotFileName = dir.file(name + ".plt");
  dir.write(name + ".dat", inputText);
  // Presence decides, not content: an empty string still creates the auxiliary file, and without a
  // value auxFileName keeps its default.
  if (cptText) {
    files.auxFileName = dir.file(name + ".cpt");
    dir.write(name + ".cpt", *cptText);
  }
  if (folder) *folder = dir.path().string() + "/";
  return runFiles(files, dir, name + ".out", name + ".plt", inputOnly);
}

}  // namespace

RunOutcome runInputText(const std::string& inputText, const std::optional<std::string>& cptText,
                        const std::string& name, std::string* folder) {
  return runText(inputText, cptText, name, folder, false);
}

RunOutcome checkDeck(const InputDeck& deck, const std::optional<std::string>& cptText) {
  return runText(renderInputDeck(deck), cptText, "pile", nullptr, true);
}

// The input and auxiliary paths are passed on as given, with no copy into the temporary folder, so
// a relative path depends on the working directory of the test.
RunOutcome runInputFile(const std::string& inputPath, const std::string& auxPath, bool inputOnly) {
  TempFolder dir;
  RunFiles files;
  files.inputFileName = inputPath;
  files.auxFileName = auxPath;
  files.reportFileName = dir.file("run.out");
  files.plotFileName = dir.file("run.plt");
  return runFiles(files, dir, "run.out", "run.plt", inputOnly);
}

RunOutcome runDeck(const InputDeck& deck, const std::optional<std::string>& cptText,
                   const std::string& name, std::string* folder) {
  return runInputText(renderInputDeck(deck), cptText, name, folder);
}

}  // namespace quarn::testing
