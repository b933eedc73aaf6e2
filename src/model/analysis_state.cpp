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

int selectionOfMethod(int capacityMethod) {
  // Driver order: FHWA, USACE, Revised Lambda, API, NGI, ICP, Fugro, UWA, user.
  static constexpr int kSelection[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 5};
  return capacityMethod >= 1 && capacityMethod <= 9 ? kSelection[capacityMethod] : 0;
}

int methodOfSelection(int selectionNumber) {
  // Selection order: FHWA, USACE, Revised Lambda, API, user, NGI, ICP, Fugro, UWA.
  static constexpr int kMethod[] = {0, 1, 2, 3, 4, 9, 5, 6, 7, 8};
  return selectionNumber >= 1 && selectionNumber <= 9 ? kMethod[selectionNumber] : 0;
}

}  // namespace quarn
