// quarn convert IN [--cpt FILE] --to toml|json|deck -o OUT: an input from one form to another,
// the deck (with its auxiliary CPT file) and the labelled form (TOML or JSON) both ways.
#include <iostream>
#include <memory>
#include <string>

#include "cli/commands.hpp"
#include "quarn/input.hpp"
#include "quarn/quarn.h"
#include "tools/labelled_input.hpp"

namespace quarn::cli {

namespace {

// Converts an input by way of one in-memory deck: whichever form is read fills the deck, and the
// deck is then written in the form asked for. Reading and writing share one status and one
// message, and a failed read ends the command before the output is touched.
struct ConvertOptions {
  std::string input;
  std::string cpt;
  std::string to;
  std::string output;
};

int convertCommand(const ConvertOptions& options) {
  InputDeck deck;
  std::string message;
  tools::LabelledFormat format{};
  int status = 0;
  // The input's own name decides how it is read; the call also fills in the format that the
  // labelled reader needs.
  if (tools::labelledFormatOf(options.input, format)) {
    if (!options.cpt.empty()) {
      std::cerr << "quarn: a labelled input holds its CPT points itself; --cpt is for a deck\n";
      return QUARN_STATUS_FILE_ERROR;
    }
    std::string note;
    status = tools::readLabelledInput(options.input, format, deck, message, &note);
    if (!note.empty()) std::cerr << "quarn: note: " << note << '\n';
  } else {
    if (saysInputUnreadable(options.input, options.cpt)) return QUARN_STATUS_FILE_ERROR;
    status = readInputDeck(options.input, options.cpt, deck, message);
  }
  if (status != 0) {
    std::cerr << "quarn: " << message << "; nothing written\n";
    return status;
  }

  if (options.to == "deck") {
    // An empty path stands for a deck without CPT points. With points, an output of pile.dat sends
    // them to pile.cpt beside it.
    const std::string cptPath = deck.cptPoints.empty() ? "" : withExtension(options.output, ".cpt");
    status = writeInputDeck(deck, options.output, cptPath, message);
    if (status == 0) {
      std::cout << "quarn: wrote " << options.output;
      if (!cptPath.empty()) std::cout << " and " << cptPath;
      std::cout << '\n';
    }
  } else {
    // The format is reused here for the output. The parser admits just toml, json and deck, so
    // whatever is not json at this point is toml.
    format = options.to == "json" ? tools::LabelledFormat::json : tools::LabelledFormat::toml;
    status = tools::writeLabelledInput(deck, format, options.output, message);
    if (status == 0) std::cout << "quarn: wrote " << options.output << '\n';
  }
  // Reached by both kinds of output, so a failed write is reported once, with the writer's message
  // and status.
  if (status != 0) std::cerr << "quarn: " << message << '\n';
  return status;
}

}  // namespace

Command addConvertCommand(CLI::App& app) {
  auto options = std::make_shared<ConvertOptions>();
  CLI::App* convert = app.add_subcommand(
      "convert", "Convert an input between the deck and the labelled form (TOML, JSON)");
  convert->add_option("IN", options->input, "Input: a deck, or a .toml or .json labelled input")
      ->required();
  convert->add_option("--cpt", options->cpt, "The deck's auxiliary CPT data file");
  convert->add_option("--to", options->to, "toml, json or deck")
      ->required()
      ->check(CLI::IsMember({"toml", "json", "deck"}));
  convert
      ->add_option("-o,--output", options->output,
                   "Output file (a deck's CPT points go to the same name with extension .cpt)")
      ->required();
  return {convert, [options] { return convertCommand(*options); }};
}

}  // namespace quarn::cli
