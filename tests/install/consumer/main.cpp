// A program outside the project built against an installed Quarn: it runs the installed example
// of a pipe pile in sand over clay through the C++ entry and checks what a user relies on.
// Usage: quarn_consumer INPUT WORKDIR
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "quarn/quarn.h"
#include "quarn/run.hpp"
#include "quarn/version.h"

namespace {

int failures = 0;

void expect(bool ok, const std::string& what) {
  if (!ok) {
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    ++failures;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quarn_consumer INPUT WORKDIR\n");
    return 2;
  }
  const std::string workDir = argv[2];
  quarn::RunFiles files;
  files.inputFileName = argv[1];
  files.reportFileName = workDir + "/consumer.out";
  files.plotFileName = workDir + "/consumer.plt";
  std::ostringstream console;
  quarn::ConsoleSink sink;
  sink.out = &console;
  sink.err = &console;
  quarn::RunResults results;

  const std::int32_t status = quarn::runAnalysisFiles(files, sink, &results);
  expect(status == QUARN_STATUS_COMPLETED,
         "status " + std::to_string(status) + ": " + results.message);
  // The example selects FHWA, USACE, Revised Lambda and API: one table each.
  expect(results.tables.size() == 4,
         "4 capacity tables, got " + std::to_string(results.tables.size()));
  expect(!results.loadSettlement.empty(), "a load-settlement curve");
  std::ifstream report(files.reportFileName);
  std::string firstLine;
  expect(report && std::getline(report, firstLine), "a report at " + files.reportFileName);

  // The library and the installed version header agree.
  expect(std::strcmp(quarn::versionString(), QUARN_VERSION_STRING) == 0,
         std::string("library version ") + quarn::versionString() + ", header " +
             QUARN_VERSION_STRING);
  // The C entry is exported too.
  const char* completed = quarn_status_text(QUARN_STATUS_COMPLETED);
  expect(completed != nullptr && completed[0] != '\0', "a text for status 0");

  std::printf("quarn %s: %s\n", quarn::versionString(), failures == 0 ? "ok" : "FAILED");
  return failures == 0 ? 0 : 1;
}
