// quarn cpt import FILE [--test ID] [--units si|english] -o OUT.cpt|OUT.toml: cone penetration data
// as delivered (GEF, AGS4, CSV) to the points a run takes; quarn cpt show FILE [--chart OUT]: what
// a file holds, and its chart.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "quarn/quarn.h"
#include "tools/cpt_chart.hpp"
#include "tools/cpt_import.hpp"
#include "tools/labelled_input.hpp"

namespace quarn::cli {

namespace {

// Turns delivered cone penetration files into the points a run takes, or lists and charts what
// such a file holds. Both verbs read the file into the same structure of tests; import then picks
// one test, reduces it to run points and writes text, while show summarises each test and goes on
// to draw charts if a chart name was given. They share one options object, which works because
// exactly one of the two verbs is parsed per command.
struct CptOptions {
  std::string input;
  std::string test;
  std::string units = "si";
  std::string output;
  // quarn cpt show: the chart and its soil profile.
  std::string chart;
  std::string profileInput;
  // NaN marks a number that was not given on the command line, since zero could be a real value,
  // as for a water table at the surface.
  double unitWeight = NAN;
  double waterDepth = NAN;
  double areaRatio = NAN;
};

// The shortest form that reads back as the same double.
std::string shortest(double value) {
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
  // to_chars writes no terminating zero, hence the length taken from the returned pointer.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool endsWith(const std::string& s, const std::string& end) {
  // The size test must come first: without it the subtraction would wrap around for a string
  // shorter than the ending.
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
  // The output name alone chooses the form, and it is checked before the input is read. The
  // comparison is case-sensitive, so OUT.TOML is refused.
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
  // The reduction to at most the number of points a run takes happens here, along with the choice
  // of units; the note tells the user about it when there is something to say.
  const tools::CptRunData data = tools::cptRunData(*test, english, tools::kCptRunPoints, note);
  const std::vector<CptPointInput>& points = data.points;
  if (points.empty()) {
    std::cerr << "quarn: " << options.input << ": test " << test->id
              << " has no reading with both a depth and a cone resistance; nothing written\n";
    return QUARN_STATUS_FILE_ERROR;
  }
  if (!note.empty()) std::cout << "quarn: " << note << '\n';

  const std::string depthUnit = english ? "ft" : "m", stressUnit = english ? "psf" : "kPa";
  std::string text;
  if (toml) {
    // The readings the file has beside qc (sleeve friction, u2, qt) come along as columns; a
    // point without one of them has nan there.
    struct Extra {
      const char* name;
      const std::vector<double>* values;
    };
    std::vector<Extra> extras;
    for (const Extra& extra : {Extra{"fs", &data.sleeveFriction}, Extra{"u2", &data.porePressure},
                               Extra{"qt", &data.correctedConeResistance}}) {
      // A column is kept only if it has one value per point, which is what makes indexing it with
      // the point's number valid below. A quantity the file lacks has an empty vector and drops
      // out here.
      if (extra.values->size() == points.size()) extras.push_back(extra);
    }
    text = "# CPT points of test " + test->id + " of " + options.input +
           " (quarn cpt import): the [cpt] section of a labelled input\n[cpt]\n# depth (" +
           depthUnit + "), stresses (" + stressUnit + ")\n";
    if (!extras.empty()) {
      text += "columns = [\"depth\", \"qc\"";
      for (const Extra& extra : extras) text += std::string(", \"") + extra.name + "\"";
      text += "]\n";
    }
    text += "points = [\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
      text += "  [" + shortest(points[i].depth) + ", " + shortest(points[i].coneResistance);
      for (const Extra& extra : extras) {
        const double value = (*extra.values)[i];
        // NaN is spelled out because to_chars may add a sign or other detail to it, while TOML
        // reads plain nan.
        text += ", " + (std::isnan(value) ? std::string("nan") : shortest(value));
      }
      text += "],\n";
    }
    text += "]\n";
  } else {
    // The count on the first line must match the number of point lines that follow; three points
    // give "0 3" and then three lines.
    text = "0 " + std::to_string(points.size()) + "\n";
    for (const CptPointInput& p : points) {
      text += shortest(p.depth) + " " + shortest(p.coneResistance) + "\n";
    }
  }
  std::ofstream out(options.output, std::ios::binary);
  out << text;
  // Closing before the test flushes the buffered text, so a full disk shows up as a failure here
  // and not after success was reported.
  out.close();
  if (!out) {
    std::cerr << "quarn: " << options.output << ": cannot be written\n";
    return QUARN_STATUS_FILE_ERROR;
  }
  std::cout << "quarn: wrote " << options.output << ": " << points.size() << " points of test "
            << test->id << " (depth " << depthUnit << ", cone resistance " << stressUnit << ")\n";
  return 0;
}

// The soil profile of the Ic strip: a run's input, or a uniform unit weight and a water depth;
// false (with the message) when the input cannot be read. `profile` is left empty without either.
bool readSoilProfile(const CptOptions& options, tools::SoilProfile& profile, bool& given) {
  given = false;
  if (!options.profileInput.empty()) {
    InputDeck deck;
    std::string message;
    tools::LabelledFormat format{};
    const int status = tools::labelledFormatOf(options.profileInput, format)
                           ? tools::readLabelledInput(options.profileInput, format, deck, message)
                           : readInputDeck(options.profileInput, "", deck, message);
    // The profile is taken only from a deck that was read without error; otherwise the reader's
    // own message is kept for the output below.
    if (status == 0 && !tools::soilProfileOfDeck(deck, profile)) {
      message = options.profileInput + ": no soil layers";
    }
    if (status != 0 || profile.depth.empty()) {
      std::cerr << "quarn: " << message << "; no chart drawn\n";
      return false;
    }
    given = true;
  } else if (!std::isnan(options.unitWeight)) {
    // Without a water depth, 1e300 m puts the water table below any depth a test can reach, which
    // amounts to a dry soil.
    profile = tools::uniformSoilProfile(
        options.unitWeight, std::isnan(options.waterDepth) ? 1e300 : options.waterDepth);
    given = true;
  }
  return true;
}

// The chart of the chosen test, or of every test (OUT-ID.png) when the file holds several and
// none is chosen.
int drawCptCharts(const CptOptions& options, const tools::CptFile& file) {
  const std::filesystem::path out(options.chart);
  std::string extension = out.extension().string();
  tools::ChartFormat format{};
  try {
    // The extension comes with its dot, which is dropped: ".svg" asks for the format "svg".
    format = tools::chartFormatFromName(extension.empty() ? "" : extension.substr(1));
  } catch (const std::exception&) {
    std::cerr << "quarn: the chart must be a .png, .svg or .pdf file\n";
    return QUARN_STATUS_FILE_ERROR;
  }
  tools::SoilProfile profile;
  bool withProfile = false;
  if (!readSoilProfile(options, profile, withProfile)) return QUARN_STATUS_FILE_ERROR;
  std::vector<const tools::CptTest*> tests;
  std::string message;
  // A lone test also goes through the selection, so a wrong test name is refused even where there
  // is nothing to choose between.
  if (!options.test.empty() || file.tests.size() == 1) {
    const tools::CptTest* test = tools::selectCptTest(file, options.test, options.input, message);
    if (test == nullptr) {
      std::cerr << "quarn: " << message << "; no chart drawn\n";
      return QUARN_STATUS_FILE_ERROR;
    }
    tests.push_back(test);
  } else {
    // These pointers refer to the elements of the caller's file, which must stay unchanged until
    // the charts are built.
    for (const tools::CptTest& test : file.tests) tests.push_back(&test);
  }
  const std::string source = std::filesystem::path(options.input).filename().string();
  std::vector<tools::Chart> charts;
  for (const tools::CptTest* test : tests) {
    std::string name = out.stem().string();
    if (tests.size() > 1) {
      std::string id = test->id;
      for (char& c : id) {
        // An ID such as BH1/2 would otherwise be taken as a folder in the file name. With an
        // output of qc.png its chart is named qc-BH1-2.
        if (c == '/' || c == '\\' || c == ':') c = '-';
      }
      name += "-" + id;
    }
    charts.push_back(tools::buildCptChart(*test, source, name, withProfile ? &profile : nullptr,
                                          options.areaRatio));
  }
  try {
    // A bare file name has no parent folder, so the charts go to the working directory.
    const std::filesystem::path folder = out.parent_path().empty() ? "." : out.parent_path();
    for (const auto& written : tools::drawCharts(charts, folder, format)) {
      std::cout << "quarn: wrote " << written.string() << '\n';
    }
  } catch (const std::exception& e) {
    std::cerr << "quarn: " << e.what() << '\n';
    return QUARN_STATUS_FILE_ERROR;
  }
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
      // A reading counts only with both a depth and a cone resistance. Depths 0.5, 1.0 and 1.5
      // with no resistance at 1.0 give 2 points, from 0.5 to 1.5.
      if (std::isnan(test.depth[i]) || std::isnan(test.qc[i])) continue;
      // The top is the first usable reading in file order, not the smallest depth.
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
  return options.chart.empty() ? 0 : drawCptCharts(options, file);
}

}  // namespace

Command addCptCommand(CLI::App& app) {
  auto options = std::make_shared<CptOptions>();
  CLI::App* cpt = app.add_subcommand("cpt", "Cone penetration data files (GEF, AGS4, CSV)");
  // Exactly one verb must follow cpt; the choice made in the returned function relies on it.
  cpt->require_subcommand(1);
  CLI::App* import = cpt->add_subcommand(
      "import", "Import a test's points to a CPT file (.cpt) or a labelled input's [cpt] (.toml)");
  import->add_option("FILE", options->input, "A GEF, AGS4 or CSV file")->required();
  import->add_option("--test", options->test,
                     "The test: an AGS4 LOCA_ID, or LOCA_ID/TESN where a location holds several");
  import->add_option("--units", options->units, "si (m, kPa; the default) or english (ft, psf)")
      ->check(CLI::IsMember({"si", "english"}));
  import->add_option("-o,--output", options->output, "OUT.cpt or OUT.toml")->required();
  CLI::App* show = cpt->add_subcommand(
      "show", "The tests a file holds, their depths and units; with --chart, their chart");
  show->add_option("FILE", options->input, "A GEF, AGS4 or CSV file")->required();
  show->add_option("--chart", options->chart,
                   "OUT.png, OUT.svg or OUT.pdf: qc, fs and Rf against depth (one chart per test, "
                   "OUT-ID, when the file holds several and --test chooses none)");
  show->add_option("--test", options->test, "The test to chart");
  CLI::Option* input = show->add_option(
      "--input", options->profileInput,
      "A run's input (labelled or deck) whose soil layers give the stresses for the Ic strip");
  CLI::Option* weight =
      show->add_option("--unit-weight", options->unitWeight,
                       "Total unit weight (kN/m3) of a uniform soil, for the Ic strip");
  show->add_option("--water-depth", options->waterDepth,
                   "Depth of the water table (m) with --unit-weight (none when left out)")
      ->needs(weight);
  show->add_option("--area-ratio", options->areaRatio,
                   "The cone's net area ratio a: qt = qc + u2 (1 - a) where a file gives u2 and "
                   "not qt (qc otherwise)")
      ->check(CLI::Range(0.0, 1.0));
  // The two sources of a soil profile cannot be combined. As the water depth needs the unit
  // weight, it cannot go with an input either.
  input->excludes(weight);
  // The choice between the verbs is made when the function runs, because nothing has been parsed
  // yet while the options are being set up.
  return {cpt, [options, import] {
            return import->parsed() ? importCommand(*options) : showCommand(*options);
          }};
}

}  // namespace quarn::cli
