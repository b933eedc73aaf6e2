#include "model/analysis_state.hpp"

#include <memory>
#include <new>
#include <string>

namespace quarn {

void throwIndexError(const char* what, long index, long limit) {
  throw std::out_of_range(std::string("internal ") + what + " " + std::to_string(index) +
                          " outside 0.." + std::to_string(limit));
}

void resetAnalysisState(AnalysisState& s) {
  // Every member initialiser states the initial value; rebuilding in place avoids a large
  // temporary on the stack, and default-initialising sets each value once (no zeroing first).
  std::destroy_at(&s);
  ::new (static_cast<void*>(&s)) AnalysisState;
}

}  // namespace quarn
