// The labelled input: the whole input of a run (the deck's records and the CPT points) as named
// fields grouped as the engineer thinks of them, in TOML or, with the same schema, in JSON.
// docs/input-format.md lists every field with its unit and default. Every deck whose soil rows
// come in pairs has a labelled form, and reading that form back gives the same InputDeck.
#pragma once

#include <string>

#include "quarn/input.hpp"

namespace quarn::tools {

enum class LabelledFormat { toml, json };

// The format a file's name calls for (".toml", ".json"), or false for any other name.
bool labelledFormatOf(const std::string& path, LabelledFormat& format);

// Reads a labelled input from `text` (a results file of `quarn run --json` gives the labelled
// input of its run, its `input` block) (read from a file named `name`, which the messages name)
// into `deck`. Returns 0, or 3 with a message naming the file, the line where the format tells
// it, and the key ("pile.toml:14: soil layer 3, friction_angle: expected a number, got \"3O\"").
// A CPT file named by `[cpt] file` is read from the folder of `name` (when relative); when its
// readings are more than a run takes they are averaged and `note` (when given) says so, for the
// caller to show; it is empty otherwise.
int parseLabelledInput(const std::string& text, LabelledFormat format, const std::string& name,
                       InputDeck& deck, std::string& message, std::string* note = nullptr);

// As parseLabelledInput, reading the file at `path`.
int readLabelledInput(const std::string& path, LabelledFormat format, InputDeck& deck,
                      std::string& message, std::string* note = nullptr);

// The labelled form of `deck`: values equal to their defaults are left out. Returns 0, or 3 with
// the message when the deck has no labelled form (an odd number of soil rows, a text that is not
// UTF-8).
int formatLabelledInput(const InputDeck& deck, LabelledFormat format, std::string& text,
                        std::string& message);

// As formatLabelledInput, writing the file at `path` (nothing is written on an error).
int writeLabelledInput(const InputDeck& deck, LabelledFormat format, const std::string& path,
                       std::string& message);

}  // namespace quarn::tools
