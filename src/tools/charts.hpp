// Charts of a run, drawn from its plot data file: capacity against penetration for every method,
// the t-z curves, the tip curve, the load distributions and the load-settlement curve.
//
// Building a chart (which lines, labels, ranges) is kept apart from drawing it, so the first can
// be checked without a graphics library; drawing uses PLplot's cairo devices.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/plot_file_reader.hpp"
#include "tools/report_reader.hpp"

namespace quarn::tools {

enum class ChartFormat { png, svg, pdf };

// "png", "svg", "pdf"; throws std::invalid_argument for anything else.
ChartFormat chartFormatFromName(const std::string& name);
const char* extensionOf(ChartFormat format);

// One line of a chart. A missing value (NaN) breaks the line.
struct ChartSeries {
  std::string label;
  std::vector<double> x;
  std::vector<double> y;
  int colour = 0;  // a palette entry: 1..10 the method colours, kSeriesColourBase + i a ramp
  int lineStyle = 1;
  bool markers = false;  // a dot on every computed point
};

inline constexpr int kSeriesColourBase = 16;  // first palette entry of a colour ramp
inline constexpr int kMaxRampColours = 48;    // entries a ramp may use

struct AxisRange {
  double low = 0;
  double high = 1;
  double step = 0;  // between labelled ticks; 0 lets the drawing choose
};

// A band of the horizontal axis filled with a light colour behind the lines (the zones of a
// classification chart), its label written at its top.
struct ChartBand {
  double low = 0;
  double high = 0;
  int red = 255, green = 255, blue = 255;
  std::string label;
};

struct ChartPanel {
  std::string xLabel;
  std::string yLabel;
  AxisRange x;
  AxisRange y;
  bool yDownward = false;  // depths and settlements grow downward
  // Earlier series drawn wider, so that a line hidden under a later one still shows at its
  // edges (methods whose results coincide, such as the self weight of a tension run).
  bool layeredWidths = false;
  std::vector<ChartSeries> series;
  std::vector<ChartBand> xBands;  // drawn first
};

enum class LegendKind {
  none,
  entries,    // one entry per series of the first panel
  colourBar,  // many series: their colour ramp against a value (a depth)
};

struct Chart {
  std::string name;  // file name without extension
  std::string title;
  std::string subtitle;
  std::vector<ChartPanel> panels;  // side by side
  LegendKind legend = LegendKind::entries;
  std::string legendTitle;
  AxisRange colourBarRange;  // LegendKind::colourBar: the values of the ramp's ends
  int rampSize = 0;          // series coloured from the ramp
};

// The charts of a run. The report names the capacity tables; without a match between its titles
// and the plot file's table count the tables are named "table 1", "table 2", ...
std::vector<Chart> buildCharts(const PlotData& data, const ReportSummary& report);

// A range that holds low and high, widened to whole steps of a round size (1, 2 or 5 times a
// power of ten, about five steps in all); an empty range gets a step either side.
AxisRange roundedRange(double low, double high, bool includeZero);

// Draws every chart as a file of `folder` (created when missing); returns the files written.
// Throws std::runtime_error when a file cannot be written. PLplot keeps global state: draw from
// one thread at a time.
std::vector<std::filesystem::path> drawCharts(const std::vector<Chart>& charts,
                                              const std::filesystem::path& folder,
                                              ChartFormat format);

// The page of a chart: A4 landscape, in pixels for PNG (150 dots per inch) or points.
struct PageSize {
  int width;
  int height;
};
PageSize pageSizeOf(ChartFormat format);

}  // namespace quarn::tools

namespace quarn::tools {

// Why a report and a plot data file cannot be of the same run: the plot file's counts, unit
// system and load-transfer method, and its capacity rows, compared with the report's tables.
// Empty when they agree.
std::string reportPlotMismatch(const ReportSummary& report, const PlotData& plot);

// Puts the report's tables that have no rows in the plot data file (a method outside the input
// file's flags: Unified CPT) among the plot's tables, at their place in the report, with the
// rows as printed (no unit side friction), so that the tables follow the report's methods.
void addReportOnlyTables(PlotData& plot, const ReportSummary& report);

// The charts of a run from its report and plot data file, drawn into `folder`; returns the files
// written. Throws PlotFileError or std::runtime_error when a file cannot be read or written, and
// std::runtime_error when the two files are not of the same run.
std::vector<std::filesystem::path> drawRunCharts(const std::string& reportPath,
                                                 const std::string& plotPath,
                                                 const std::filesystem::path& folder,
                                                 ChartFormat format);

}  // namespace quarn::tools
