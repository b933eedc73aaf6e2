// Splitting a run's file names for the report header.

#include "textio/file_names.hpp"

#include <gtest/gtest.h>

namespace quarn {
namespace {

struct SplitCase {
  const char* name;
  const char* drive;
  const char* directory;
  const char* baseName;
  const char* extension;
};

TEST(SplitPath, SplitsDriveDirectoryBaseAndExtension) {
  const SplitCase cases[] = {
      {"pile.dat", "", "", "pile", ".dat"},
      {"C:\\jobs\\bridge\\pile.dat", "C:", "\\jobs\\bridge\\", "pile", ".dat"},
      {"/home/eng/run 1/pile.in   ", "", "/home/eng/run 1/", "pile", ".in"},
      {"d:pile.dat", "d:", "", "pile", ".dat"},
      // A colon elsewhere is no drive.
      {"ab:pile.dat", "", "", "ab:pile", ".dat"},
      // The extension keeps the point and at most four characters.
      {"report.output", "", "", "report", ".outp"},
      {".hidden", "", "", "", ".hidd"},
      {"dir.v2/noext", "", "dir.v2/", "noext", ""},
      {"a.b.c", "", "", "a.b", ".c"},
      {"mixed/sep\\name.txt", "", "mixed/sep\\", "name", ".txt"},
      // Every part loses its trailing blanks: the blank before the point, and the blanks left
      // at the end of an extension cut to five characters (".ab  cd" -> ".ab  " -> ".ab").
      {"run 2/pile .dat", "", "run 2/", "pile", ".dat"},
      {"pile.ab  cd", "", "", "pile", ".ab"},
  };
  for (const SplitCase& c : cases) {
    const PathParts p = splitPath(c.name);
    EXPECT_EQ(p.drive, c.drive) << c.name;
    EXPECT_EQ(p.directory, c.directory) << c.name;
    EXPECT_EQ(p.baseName, c.baseName) << c.name;
    EXPECT_EQ(p.extension, c.extension) << c.name;
  }
}

TEST(TrimmedName, DropsTrailingBlanksOnly) {
  EXPECT_EQ(trimmedName("  pile.dat   "), "  pile.dat");
  EXPECT_EQ(trimmedName("run 1/pile.dat"), "run 1/pile.dat");
  EXPECT_EQ(trimmedName("    "), "");
  EXPECT_EQ(trimmedName(""), "");
}

}  // namespace
}  // namespace quarn
