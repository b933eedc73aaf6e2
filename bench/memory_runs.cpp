// Runs one input COUNT times in memory (quarn::runInMemory, no report or plot) in one process, for
// counting the instructions of an in-memory run with callgrind: bench/instructions.sh --memory
// runs it with two counts and divides the difference by the difference of the counts, so that
// start-up and the reading of the input drop out.
//
//   quarn_memory_runs INPUT [CPT] COUNT
#include <cstdlib>
#include <iostream>
#include <string>

#include "quarn/input.hpp"
#include "quarn/run.hpp"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: quarn_memory_runs INPUT [CPT] COUNT\n";
    return 64;
  }
  const std::string input = argv[1];
  const std::string cpt = argc == 4 ? argv[2] : "";
  const int count = std::atoi(argv[argc - 1]);
  quarn::InputDeck deck;
  std::string message;
  if (quarn::readInputDeck(input, cpt, deck, message) != 0) {
    std::cerr << message << "\n";
    return 3;
  }
  quarn::RunResults results;
  for (int k = 0; k < count; ++k) {
    if (quarn::runInMemory(deck, results) != 0) {
      std::cerr << results.message << "\n";
      return 1;
    }
  }
  return 0;
}
