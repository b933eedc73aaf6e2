// Not yet written: the procedures below do nothing.
#include "input/input.hpp"

namespace quarn {

void readInputFile(AnalysisState&, InputFile&) {}
void readAuxiliaryFile(AnalysisState&, InputFile&) {}
void validateInput(AnalysisState&) {}
}  // namespace quarn
