// Line-oriented files: writing and reading real files, line splitting, diagnostics.

#include "textio/text_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace quarn {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    directory_ = fs::temp_directory_path() / (std::string("quarn_textio_") + info->name() + "_" +
                                              std::to_string(std::random_device()()));
    fs::remove_all(directory_);
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::string path(const char* name) const { return (directory_ / name).string(); }

  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static void put(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  static std::vector<std::string> lines(InputFile& file) {
    std::vector<std::string> result;
    std::string line;
    while (file.nextLine(line)) result.push_back(line);
    return result;
  }

  fs::path directory_;
};

TEST_F(TextFileTest, OutputFileWritesAndReplaces) {
  const std::string name = path("pile.out");
  put(name, "what was there before, and longer than the new contents\n");

  // Trailing blanks of the name are not part of the file name.
  OutputFile report(FileUnit::report, name + "    ");
  ASSERT_TRUE(report.open());
  EXPECT_TRUE(report.isOpen());
  report.write("first\n");
  report.write("second\n");
  report.close();
  EXPECT_FALSE(report.isOpen());
  EXPECT_EQ(contents(name), "first\nsecond\n");

  // Opening again starts the file afresh.
  ASSERT_TRUE(report.open());
  report.write("third\n");
  report.close();
  EXPECT_EQ(contents(name), "third\n");
}

TEST_F(TextFileTest, OutputFileKeepsEveryByteOfALargeFile) {
  // 100000 lines of 32 bytes, 3.2 MB: more than one block goes to the system.
  const std::string name = path("large.out");
  const std::string line = std::string(31, 'x') + "\n";
  {
    OutputFile plot(FileUnit::plot, name);
    ASSERT_TRUE(plot.open());
    for (int i = 0; i < 100000; ++i) plot.write(line);
  }  // closed by its destructor
  EXPECT_EQ(fs::file_size(name), 3200000u);
}

TEST_F(TextFileTest, LinesWrittenInPlaceReachTheFileWhole) {
  // Lines rendered straight into the file's block: 5000 of 40 bytes cross the 64 KB mark at which
  // the block goes to the system three times; one line of 200 KB is more room than the block has
  // and is written through a string; raw text longer than the block goes straight to the system.
  const std::string name = path("in-place.out");
  const auto numbered = [](int i) {
    std::string line = std::to_string(i);
    return line + std::string(39 - line.size(), '.') + "\n";
  };
  std::string expected;
  {
    OutputFile plot(FileUnit::plot, name);
    ASSERT_TRUE(plot.open());
    for (int i = 0; i < 5000; ++i) {
      const std::string line = numbered(i);
      // The room asked for is more than the line: only what the renderer says it wrote counts.
      plot.writeInPlace(64,
                        [&line](char* out) { return std::copy(line.begin(), line.end(), out); });
      expected += line;
    }
    const std::string wide(200000, 'w');
    plot.writeInPlace(wide.size() + 1, [&wide](char* out) {
      out = std::copy(wide.begin(), wide.end(), out);
      *out = '\n';
      return out + 1;
    });
    expected += wide + "\n";
    const std::string raw(300000, 'r');
    plot.write(raw);
    expected += raw;
    plot.write("end\n");
    expected += "end\n";
  }
  EXPECT_EQ(contents(name), expected);
}

TEST_F(TextFileTest, ALineWhoseRenderingFailsIsNotWritten) {
  const std::string name = path("failed.out");
  OutputFile report(FileUnit::report, name);
  ASSERT_TRUE(report.open());
  report.write("kept\n");
  EXPECT_THROW(report.writeInPlace(16,
                                   [](char* out) -> char* {
                                     std::copy_n("half a line", 11, out);
                                     throw std::invalid_argument("bad value");
                                   }),
               std::invalid_argument);
  report.writeInPlace(16, [](char* out) { return std::copy_n("next\n", 5, out); });
  report.close();
  EXPECT_EQ(contents(name), "kept\nnext\n");
}

TEST_F(TextFileTest, OutputFileThatCannotBeCreated) {
  OutputFile report(FileUnit::report, path("no such directory/pile.out") + "  ");
  EXPECT_FALSE(report.open());
  EXPECT_FALSE(report.isOpen());
  EXPECT_EQ(report.openFailureMessage(),
            "open failure, unit 8, file " + path("no such directory/pile.out"));
  EXPECT_THROW(report.write("x"), std::logic_error);
}

TEST_F(TextFileTest, BufferCollectsTheText) {
  OutputFile plot(FileUnit::plot, "pile.plt");
  plot.openBuffer();
  plot.write("a\n");
  plot.write("b");
  plot.close();
  EXPECT_EQ(plot.buffer(), "a\nb");
  plot.openBuffer();
  EXPECT_EQ(plot.buffer(), "");
}

TEST_F(TextFileTest, DiscardKeepsNothingAndNeverRenders) {
  OutputFile report(FileUnit::report, path("pile.out"));
  report.openDiscard();
  EXPECT_TRUE(report.isOpen());
  EXPECT_TRUE(report.discards());
  bool rendered = false;
  report.writeWith([&rendered](std::string& out) {
    rendered = true;
    out += "line\n";
  });
  report.write("raw\n");
  EXPECT_FALSE(rendered);
  EXPECT_EQ(report.buffer(), "");
  report.close();
  EXPECT_FALSE(report.discards());
  EXPECT_FALSE(std::filesystem::exists(path("pile.out")));
}

TEST_F(TextFileTest, StreamReceivesEveryWriteAtOnce) {
  // Prompts must reach the console before the answer is read: nothing waits for close().
  std::ostringstream console;
  OutputFile file(FileUnit::console, "console");
  file.openStream(console);
  file.write(" ENTER >");
  EXPECT_EQ(console.str(), " ENTER >");
  file.write("\n");
  EXPECT_EQ(console.str(), " ENTER >\n");
  EXPECT_EQ(file.buffer(), "");
  file.close();
  EXPECT_THROW(file.write("late"), std::logic_error);
  EXPECT_EQ(console.str(), " ENTER >\n");
}

TEST_F(TextFileTest, InputFileSplitsLines) {
  // '\n' ends a line; a '\r' just before it (or at the very end of the file) is dropped, one
  // elsewhere is kept; a last line without '\n' counts; there is no line after a final '\n'.
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\n\nc", {"a", "b", "", "c"}},
      {"x\ry\r\n\r\n", {"x\ry", ""}},
      {"last\r", {"last"}},
      {std::string("nul\0byte\n", 9), {std::string("nul\0byte", 8)}},
  };
  for (const Case& c : cases) {
    InputFile file(FileUnit::input, "pile.in");
    file.openText(c.text);
    EXPECT_EQ(lines(file), c.lines);
    std::string line = "untouched";
    EXPECT_FALSE(file.nextLine(line));
  }
}

TEST_F(TextFileTest, InputFileReadsAFile) {
  const std::string name = path("pile.in");
  put(name, "TITLE\r\n1 2 3\r\n");
  InputFile file(FileUnit::input, name + "   ");
  ASSERT_TRUE(file.open());
  EXPECT_EQ(lines(file), (std::vector<std::string>{"TITLE", "1 2 3"}));
  file.close();
  EXPECT_FALSE(file.isOpen());
  std::string line;
  EXPECT_THROW(file.nextLine(line), std::logic_error);
}

TEST_F(TextFileTest, InputFileThatCannotBeOpened) {
  InputFile missing(FileUnit::auxiliary, path("cpt.dat") + " ");
  EXPECT_FALSE(missing.open());
  EXPECT_FALSE(missing.isOpen());
  EXPECT_EQ(missing.openFailureMessage(), "file not found, unit 4, file " + path("cpt.dat"));

  // A directory exists but cannot be read as text.
  InputFile directory(FileUnit::input, directory_.string());
  EXPECT_FALSE(directory.open());
  EXPECT_EQ(directory.openFailureMessage(), "open failure, unit 7, file " + directory_.string());
}

TEST_F(TextFileTest, InputFromAStreamLineByLine) {
  std::istringstream console("first answer\r\nsecond answer");
  InputFile file(FileUnit::console, "console");
  file.openStream(console);
  std::string line;
  ASSERT_TRUE(file.nextLine(line));
  EXPECT_EQ(line, "first answer");
  // Lazily: the rest of the stream is not read yet.
  EXPECT_EQ(console.tellg(), std::streampos(14));
  ASSERT_TRUE(file.nextLine(line));
  EXPECT_EQ(line, "second answer");
  EXPECT_FALSE(file.nextLine(line));
}

TEST(DiagnosticsTest, NameTheConditionUnitAndFile) {
  // Trailing blanks of the name are removed; inner blanks stay.
  const std::string name = "C:\\runs\\my pile.in     ";
  EXPECT_EQ(fileNotFound(2, "names.dat  "), "file not found, unit 2, file names.dat");
  EXPECT_EQ(openFailure(8, name), "open failure, unit 8, file C:\\runs\\my pile.in");
  EXPECT_EQ(endOfFileDuringRead(7, name),
            "end-of-file during read, unit 7, file C:\\runs\\my pile.in");
  EXPECT_EQ(listDirectedSyntaxError(4, name),
            "list-directed I/O syntax error, unit 4, file C:\\runs\\my pile.in");
  EXPECT_EQ(inputConversionError(7, name),
            "input conversion error, unit 7, file C:\\runs\\my pile.in");
}

TEST(DiagnosticsTest, TrimTrailingBlanks) {
  EXPECT_EQ(trimTrailingBlanks("abc   "), "abc");
  EXPECT_EQ(trimTrailingBlanks("  a b  "), "  a b");
  EXPECT_EQ(trimTrailingBlanks("    "), "");
  EXPECT_EQ(trimTrailingBlanks(""), "");
  EXPECT_EQ(trimTrailingBlanks("tab\t"), "tab\t");
}

}  // namespace
}  // namespace quarn
