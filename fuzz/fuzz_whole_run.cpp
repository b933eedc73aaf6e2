// Fuzz target: a whole run from arbitrary input-file and CPT-file bytes.
//
// The bytes up to the first NUL are the input data file; the bytes after it, when there is a NUL,
// are the auxiliary CPT file (no NUL: the run has no auxiliary file). The run must keep to the
// rules of run_checks.hpp.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "run_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\0');
  std::optional<std::string> aux;
  if (split != std::string::npos) aux = bytes.substr(split + 1);
  quarn::fuzz::runAndCheck(bytes.substr(0, split), aux);
  return 0;
}
