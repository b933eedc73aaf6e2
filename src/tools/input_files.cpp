/*
 * Opens the input file, then the CPT file when one is named, and returns the first failure in the
 * opener's own words.
 */
#include "tools/input_files.hpp"

#include "textio/text_file.hpp"

namespace quarn::tools {

std::string unreadableInputFile(const std::string& input, const std::string& cpt) {
  InputFile data(FileUnit::input, input);
  if (!data.open()) return data.openFailureMessage();
  data.close();
  if (cpt.empty()) return {};
  InputFile points(FileUnit::auxiliary, cpt);
  if (!points.open()) return points.openFailureMessage();
  return {};
}

}  // namespace quarn::tools
