// Fuzz target: a whole run from arbitrary input-file and CPT-file bytes.
//
// The bytes up to the first NUL are the input data file; the bytes after it, when there is a NUL,
// are the auxiliary CPT file (no NUL: the run has no auxiliary file). Both are written into a
// folder of their own, which is also the working directory, and the run writes its report and
// plot data beside them. Checked on every run: no crash, no sanitizer report, no hang (libFuzzer's
// -timeout), a status of 0, 1 or 3, never an internal error (an index outside a table, a broken
// invariant) but a message a user understands, the input files unchanged, and no file written
// other than the report and the plot data file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "quarn/run.hpp"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "whole run: %s\n", what.c_str());
  std::abort();
}

// A folder of this process, in memory when the system has one; the working directory from here on,
// so that a file written by a relative name lands in it and is seen.
const fs::path& runFolder() {
  static const fs::path folder = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path p = base / ("quarn-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    fs::current_path(p);
    std::atexit([] { std::error_code ec; fs::remove_all(runFolder(), ec); });
    return p;
  }();
  return folder;
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = runFolder();
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());

  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\0');
  const std::string inputText = bytes.substr(0, split);
  const bool hasAux = split != std::string::npos;
  const std::string auxText = hasAux ? bytes.substr(split + 1) : std::string();

  quarn::RunFiles files;
  files.inputFileName = (dir / "pile.dat").string();
  files.reportFileName = (dir / "pile.out").string();
  files.plotFileName = (dir / "pile.plt").string();
  writeFile(files.inputFileName, inputText);
  if (hasAux) {
    files.auxFileName = (dir / "pile.cpt").string();
    writeFile(files.auxFileName, auxText);
  }

  std::ostringstream out, err;
  std::istringstream in;
  const std::int32_t status = quarn::runAnalysisFiles(files, {&out, &in, &err});

  if (status != 0 && status != 1 && status != 3) fail("status " + std::to_string(status));
  const std::string errors = err.str();
  if (errors.find("internal error") != std::string::npos) fail("internal error: " + errors);
  if (status == 3 && errors.empty()) fail("status 3 without a message");
  if (readFile(files.inputFileName) != inputText) fail("input file changed");
  if (hasAux && readFile(files.auxFileName) != auxText) fail("auxiliary file changed");

  std::set<std::string> expected{"pile.dat", "pile.out", "pile.plt"};
  if (hasAux) expected.insert("pile.cpt");
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (!expected.count(name)) fail("unexpected file written: " + name);
  }
  if (!fs::exists(files.reportFileName)) fail("no report written");
  return 0;
}
