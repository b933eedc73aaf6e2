// quarn cpt import FILE [--test ID] [--units si|english] -o OUT.cpt|OUT.toml: cone penetration data
// as delivered (GEF, AGS4, CSV) to the points a run takes; quarn cpt show FILE: what a file holds.
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "quarn/quarn.h"
#include "tools/cpt_import.hpp"

namespace quarn::cli {

namespace {

struct CptOptions {
  std::string input;
  std::string test;
  std::string units = "si";
  std::string output;
};

// The shortest form that reads back as the same double.
std::string shortest(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

const char* formatName(tools::CptFormat format) {
  switch (format) {
    case tools::CptFormat::csv:
      return "CSV";
    case tools::CptFormat::gef:
      return "GEF";
    case tools::CptFormat::ags4:
      return "AGS4";
  }
  return "";
}

int importCommand(const CptOptions& options) {
  const bool toml = endsWith(options.output, ".toml");
  if (!toml && !endsWith(options.output, ".cpt")) {
    std::cerr << "quarn: the output must be a .cpt or a .toml file\n";
    return QUARN_STATUS_FILE_ERROR;
  }
  tools::CptFile file;
  std::string message;
  if (tools::readCptFile(options.input, file, message) != 0) {
    std::cerr << "quarn: " << message << "; nothing written\n";
    return QUARN_STATUS_FILE_ERROR;
  }
  const tools::CptTest* test = tools::selectCptTest(file, options.test, options.input, message);
  if (test == nullptr) {
    std::cerr << "quarn: " << message << "; nothing written\n";
    return QUARN_STATUS_FILE_ERROR;
  }
  const bool english = options.units == "english";
  std::string note;
  const std::vector<CptPointInput> points =
      tools::cptRunPoints(*test, english, tools::kCptRunPoints, note);
  if (points.empty()) {
    std::cerr << "quarn: " << options.input << ": test " << test->id
              << " has no reading with both a depth and a cone resistance; nothing written\n";
    return QUARN_STATUS_FILE_ERROR;
  }
  if (!note.empty()) std::cout << "quarn: " << note << '\n';

  const std::string depthUnit = english ? "ft" : "m", stressUnit = english ? "psf" : "kPa";
  std::string text;
  if (toml) {
    text = "# CPT points of test " + test->id + " of " + options.input +
           " (quarn cpt import): the [cpt] section of a labelled input\n[cpt]\n# depth (" +
           depthUnit + "), cone resistance (" + stressUnit + ")\npoints = [\n";
    for (const CptPointInput& p : points) {
      text += "  [" + shortest(p.depth) + ", " + shortest(p.coneResistance) + "],\n";
    }
    text += "]\n";
  } else {
    text = "0 " + std::to_string(points.size()) + "\n";
    for (const CptPointInput& p : points) {
      text += shortest(p.depth) + " " + shortest(p.coneResistance) + "\n";
    }
  }
  std::ofstream out(options.output, std::ios::binary);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "quarn: " << options.output << ": cannot be written\n";
    return QUARN_STATUS_FILE_ERROR;
  }
  std::cout << "quarn: wrote " << options.output << ": " << points.size() << " points of test "
            << test->id << " (depth " << depthUnit << ", cone resistance " << stressUnit << ")\n";
  return 0;
}

int showCommand(const CptOptions& options) {
  tools::CptFile file;
  std::string message;
  if (tools::readCptFile(options.input, file, message) != 0) {
    std::cerr << "quarn: " << message << '\n';
    return QUARN_STATUS_FILE_ERROR;
  }
  std::cout << options.input << ": " << formatName(file.format) << ", " << file.tests.size()
            << (file.tests.size() == 1 ? " test\n" : " tests\n");
  for (const tools::CptTest& test : file.tests) {
    double top = NAN, bottom = NAN;
    int readings = 0;
    for (std::size_t i = 0; i < test.depth.size(); ++i) {
      if (std::isnan(test.depth[i]) || std::isnan(test.qc[i])) continue;
      if (readings == 0) top = test.depth[i];
      bottom = test.depth[i];
      ++readings;
    }
    std::cout << "  test " << test.id << ": " << readings << " points";
    if (readings > 0) std::cout << ", depth " << top << " to " << bottom << " m";
    std::cout << "; columns: " << test.units;
    if (test.preExcavatedDepth >= 0) {
      std::cout << "; pre-excavated depth " << test.preExcavatedDepth << " m";
    }
    if (!test.surfaceLevel.empty()) std::cout << "; surface level (#ZID) " << test.surfaceLevel;
    std::cout << '\n';
    if (readings > tools::kCptRunPoints) {
      std::cout << "    more than the " << tools::kCptRunPoints
                << " points a run takes: an import averages them over equal depth windows\n";
    }
  }
  return 0;
}

}  // namespace

Command addCptCommand(CLI::App& app) {
  auto options = std::make_shared<CptOptions>();
  CLI::App* cpt = app.add_subcommand("cpt", "Cone penetration data files (GEF, AGS4, CSV)");
  cpt->require_subcommand(1);
  CLI::App* import = cpt->add_subcommand(
      "import", "Import a test's points to a CPT file (.cpt) or a labelled input's [cpt] (.toml)");
  import->add_option("FILE", options->input, "A GEF, AGS4 or CSV file")->required();
  import->add_option("--test", options->test,
                     "The test: an AGS4 LOCA_ID, or LOCA_ID/TESN where a location holds several");
  import->add_option("--units", options->units, "si (m, kPa; the default) or english (ft, psf)")
      ->check(CLI::IsMember({"si", "english"}));
  import->add_option("-o,--output", options->output, "OUT.cpt or OUT.toml")->required();
  CLI::App* show = cpt->add_subcommand("show", "The tests a file holds, their depths and units");
  show->add_option("FILE", options->input, "A GEF, AGS4 or CSV file")->required();
  return {cpt, [options, import] {
            return import->parsed() ? importCommand(*options) : showCommand(*options);
          }};
}

}  // namespace quarn::cli
