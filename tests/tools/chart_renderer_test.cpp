/*
 * Draws the sample charts into a temporary folder and checks the bytes of the files written. Each
 * format test builds the charts, hands them to drawCharts with a folder and a format, and reads
 * back the files whose paths it returns. The page size is read from the PNG header or searched for
 * as text in SVG and PDF. The last test expects an exception when the folder cannot be created.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/sample_plot_file.hpp"
#include "support/temp_folder.hpp"
#include "tools/charts.hpp"

namespace quarn::tools {
namespace {

// Binary mode matters: translating line ends would change the CR LF inside the PNG signature.
std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<Chart> sampleCharts() {
  return buildCharts(parsePlotData(quarn::testing::samplePlotFile()),
                     summariseReport(quarn::testing::sampleReport()));
}

TEST(ChartRenderer, WritesOnePngPerChart) {
  quarn::testing::TempFolder folder;
  const std::vector<Chart> charts = sampleCharts();
  const auto files = drawCharts(charts, folder.path() / "charts", ChartFormat::png);
  ASSERT_EQ(files.size(), charts.size());
  for (const auto& file : files) {
    const std::string png = bytesOf(file);
    // The signature, the IHDR length and type, and the width and height fill 8 + 4 + 4 + 4 + 4 =
    // 24 bytes, so the reads below stay inside the string.
    ASSERT_GT(png.size(), 24u) << file;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << file;
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // Plain char may be signed, so each byte goes through unsigned char; otherwise one above 127
    // would spread its sign bit over the others.
    auto bigEndian = [&](std::size_t at) {
      return (static_cast<unsigned char>(png[at]) << 24) |
             (static_cast<unsigned char>(png[at + 1]) << 16) |
             (static_cast<unsigned char>(png[at + 2]) << 8) |
             static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(bigEndian(16), 1754u) << file;  // A4 landscape at 150 dots per inch
    EXPECT_EQ(bigEndian(20), 1240u) << file;
  }
}

}  // namespace
}  // namespace quarn::tools

namespace quarn::tools {
namespace {

TEST(ChartRenderer, SvgPagesAreA4Landscape) {
  quarn::testing::TempFolder folder;
  const auto files = drawCharts(sampleCharts(), folder.path(), ChartFormat::svg);
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    EXPECT_EQ(file.extension(), ".svg");
    const std::string svg = bytesOf(file);
    // Searching backwards from position 0 can match only at the start of the text.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u) << file;
    EXPECT_NE(svg.find("<svg"), std::string::npos) << file;
    // A4 is 297 x 210 mm; at 72 points per inch that is 841.9 x 595.3, rounded to 842 x 595.
    EXPECT_NE(svg.find("width=\"842pt\" height=\"595pt\""), std::string::npos) << file;
    EXPECT_NE(svg.find("</svg>"), std::string::npos) << file;  // complete
  }
}

TEST(ChartRenderer, PdfPagesAreA4Landscape) {
  quarn::testing::TempFolder folder;
  const auto files = drawCharts(sampleCharts(), folder.path(), ChartFormat::pdf);
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    const std::string pdf = bytesOf(file);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << file;
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 842 595 ]"), std::string::npos) << file;
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos) << file;  // complete
  }
}

TEST(ChartRenderer, AFolderThatCannotBeMadeIsAnError) {
  quarn::testing::TempFolder folder;
  // A regular file stands where a parent folder is needed, so the path below it cannot be created.
  folder.write("plain-file", "x");
  EXPECT_THROW(
      drawCharts(sampleCharts(), folder.path() / "plain-file" / "charts", ChartFormat::png),
      std::runtime_error);
}

}  // namespace
}  // namespace quarn::tools
