// Draws charts with PLplot's cairo devices: one file per chart, A4 landscape.
#include <plplot.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "tools/charts.hpp"
#include "tools/graphics_module.hpp"

namespace quarn::tools {

namespace {

struct Rgb {
  int r, g, b;
};

// Palette entries: 0 the page, 1..10 the method colours (also used for the lines of other
// charts), 14 the grid, 15 the axes and text, kSeriesColourBase on a colour ramp.
constexpr int kPageColour = 0;
constexpr int kBandColour = 13;  // set to each band's colour in turn
constexpr int kGridColour = 14;
constexpr int kInkColour = 15;
constexpr int kPaletteSize = kSeriesColourBase + kMaxRampColours;

// Line widths are counted in the device's dots: 4 dots at 150 per inch (0.7 mm).
double lineWidthFor(double dotsPerInch) { return 4.0 * dotsPerInch / 150.0; }
constexpr double kTextScale = 0.85;  // of PLplot's default character height
constexpr double kLegendTextScale = 0.8;

constexpr std::array<Rgb, 10> kMethodColours{{
    {0, 114, 178},    // FHWA: blue
    {213, 94, 0},     // USACE: vermilion
    {0, 158, 115},    // Revised Lambda: green
    {204, 121, 167},  // API RP-2A (2010): reddish purple
    {230, 159, 0},    // user-specified: orange
    {86, 180, 233},   // NGI-05: sky blue
    {117, 60, 141},   // ICP-05: purple
    {140, 86, 75},    // Fugro-05: brown
    {90, 90, 90},     // UWA-05: grey
    {178, 24, 43},    // Unified CPT: dark red
}};

// The colour ramp of ordered series (depths, tip movements): dark violet to orange, dark enough
// at both ends to read on white.
struct RampPoint {
  double at;
  Rgb colour;
};
constexpr std::array<RampPoint, 4> kRamp{{
    {0.0, {59, 15, 112}},
    {0.35, {44, 110, 142}},
    {0.65, {33, 163, 111}},
    {1.0, {217, 140, 0}},
}};

Rgb rampColour(double fraction) {
  fraction = std::clamp(fraction, 0.0, 1.0);
  for (std::size_t i = 1; i < kRamp.size(); ++i) {
    if (fraction <= kRamp[i].at) {
      const RampPoint& a = kRamp[i - 1];
      const RampPoint& b = kRamp[i];
      const double f = (fraction - a.at) / (b.at - a.at);
      auto mix = [f](int p, int q) { return static_cast<int>(std::lround(p + f * (q - p))); };
      return {mix(a.colour.r, b.colour.r), mix(a.colour.g, b.colour.g),
              mix(a.colour.b, b.colour.b)};
    }
  }
  return kRamp.back().colour;
}

void setPalette(int rampSize) {
  std::array<PLINT, kPaletteSize> r{}, g{}, b{};
  auto set = [&](int entry, Rgb c) {
    r[entry] = c.r;
    g[entry] = c.g;
    b[entry] = c.b;
  };
  for (int entry = 0; entry < kPaletteSize; ++entry) set(entry, {0, 0, 0});
  set(kPageColour, {255, 255, 255});
  for (int m = 0; m < 10; ++m) set(1 + m, kMethodColours[m]);
  set(kGridColour, {215, 215, 215});
  set(kInkColour, {0, 0, 0});
  for (int i = 0; i < kMaxRampColours; ++i) {
    const double fraction = rampSize > 1 ? static_cast<double>(i) / (rampSize - 1) : 0.0;
    set(kSeriesColourBase + i, rampColour(fraction));
  }
  plscmap0(r.data(), g.data(), b.data(), kPaletteSize);

  // The colour bar reads the second colour map: the same ramp.
  std::array<PLFLT, kRamp.size()> at{}, cr{}, cg{}, cb{};
  for (std::size_t i = 0; i < kRamp.size(); ++i) {
    at[i] = kRamp[i].at;
    cr[i] = kRamp[i].colour.r / 255.0;
    cg[i] = kRamp[i].colour.g / 255.0;
    cb[i] = kRamp[i].colour.b / 255.0;
  }
  plscmap1l(1, static_cast<PLINT>(kRamp.size()), at.data(), cr.data(), cg.data(), cb.data(),
            nullptr);
}

// PLplot reads '#' as the start of an escape sequence.
std::string plainText(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '#') out += '#';
  }
  return out;
}

const char* deviceOf(ChartFormat format) {
  switch (format) {
    case ChartFormat::png:
      return "pngcairo";
    case ChartFormat::svg:
      return "svgcairo";
    case ChartFormat::pdf:
      return "pdfcairo";
  }
  return "pngcairo";
}

double dotsPerInch(ChartFormat format) { return format == ChartFormat::png ? 150.0 : 72.0; }

// Draws one series as runs of consecutive points that both have values.
void drawSeries(const ChartSeries& s, double lineWidth) {
  plcol0(s.colour);
  pllsty(s.lineStyle);
  plwidth(lineWidth);
  std::vector<PLFLT> xs, ys;
  auto flush = [&] {
    if (xs.size() > 1) plline(static_cast<PLINT>(xs.size()), xs.data(), ys.data());
    // A lone point would be lost without its dot.
    if (s.markers || xs.size() == 1) {
      pllsty(1);
      plpoin(static_cast<PLINT>(xs.size()), xs.data(), ys.data(), 17);
      pllsty(s.lineStyle);
    }
    xs.clear();
    ys.clear();
  };
  for (std::size_t i = 0; i < s.x.size() && i < s.y.size(); ++i) {
    if (std::isfinite(s.x[i]) && std::isfinite(s.y[i])) {
      xs.push_back(s.x[i]);
      ys.push_back(s.y[i]);
    } else {
      flush();
    }
  }
  flush();
  pllsty(1);
  plwidth(1.0);
}

// Decimals of the tick labels of an axis: enough to tell its steps apart.
int decimalsOf(const AxisRange& range) {
  if (!(range.step > 0)) return 2;
  return std::max(0, static_cast<int>(std::ceil(-std::log10(range.step) - 1.0e-9)));
}

// Characters of the widest tick label of an axis.
int labelWidthOf(const AxisRange& range) {
  const int decimals = decimalsOf(range);
  int widest = 1;
  for (double v : {range.low, range.high}) {
    char text[64];
    widest = std::max(widest, std::snprintf(text, sizeof text, "%.*f", decimals, v));
  }
  return widest;
}

// Room (in character heights) that the vertical axis of a panel needs left of its frame: its
// tick labels and, beside them, its label.
double tickLabelRoom(const ChartPanel& panel) { return 1.0 + 0.9 * labelWidthOf(panel.y); }

// The bands of a panel, clipped to its horizontal range, each labelled at the panel's top.
void drawBands(const ChartPanel& panel) {
  for (const ChartBand& band : panel.xBands) {
    const double low = std::max(band.low, panel.x.low);
    const double high = std::min(band.high, panel.x.high);
    if (!(high > low)) continue;
    plscol0(kBandColour, band.red, band.green, band.blue);
    plcol0(kBandColour);
    PLFLT xs[4] = {low, high, high, low};
    PLFLT ys[4] = {panel.y.low, panel.y.low, panel.y.high, panel.y.high};
    plfill(4, xs, ys);
    plcol0(kInkColour);
    plschr(0, 0.8 * kTextScale);
    plmtex("t", 0.6, (0.5 * (low + high) - panel.x.low) / (panel.x.high - panel.x.low), 0.5,
           plainText(band.label).c_str());
    plschr(0, kTextScale);
  }
}

void drawPanel(const ChartPanel& panel, double left, double right, double bottom, double top,
               bool withYLabel, double lineWidth) {
  plvpor(left, right, bottom, top);
  const double yFirst = panel.yDownward ? panel.y.high : panel.y.low;
  const double yLast = panel.yDownward ? panel.y.low : panel.y.high;
  plwind(panel.x.low, panel.x.high, yFirst, yLast);
  drawBands(panel);
  plcol0(kGridColour);
  plwidth(1.0);
  plbox("g", panel.x.step, 0, "g", panel.y.step, 0);
  plcol0(kInkColour);
  // Fixed-point tick labels with the decimals the steps need: no separate "x10^n" factor.
  plprec(1, decimalsOf(panel.x));
  plbox("bcnstf", panel.x.step, 0, "", 0, 0);
  plprec(1, decimalsOf(panel.y));
  plbox("", 0, 0, "bcnstvf", panel.y.step, 0);
  plprec(0, 0);
  // A zero line where the values change sign (negative self weights, uplift).
  if (panel.x.low < 0 && panel.x.high > 0) {
    pllsty(2);
    pljoin(0, panel.y.low, 0, panel.y.high);
    pllsty(1);
  }
  const std::size_t count = panel.series.size();
  for (std::size_t i = 0; i < count; ++i) {
    const double widening = panel.layeredWidths && count > 1
                                ? 1.0 + 0.8 * static_cast<double>(count - 1 - i) / (count - 1)
                                : 1.0;
    drawSeries(panel.series[i], lineWidth * widening);
  }
  plcol0(kInkColour);
  plmtex("b", 3.0, 0.5, 0.5, plainText(panel.xLabel).c_str());
  if (withYLabel) {
    plmtex("l", tickLabelRoom(panel) + 1.2, 0.5, 0.5, plainText(panel.yLabel).c_str());
  }
}

void drawLegend(const Chart& chart, double lineWidth) {
  const std::vector<ChartSeries>& series = chart.panels.front().series;
  const auto n = static_cast<PLINT>(series.size());
  std::vector<PLINT> options(n, PL_LEGEND_LINE), colours(n), styles(n), textColours(n, kInkColour);
  std::vector<PLFLT> widths(n, lineWidth);
  std::vector<std::string> texts(n);
  std::vector<const char*> textPointers(n);
  for (PLINT i = 0; i < n; ++i) {
    colours[i] = series[i].colour;
    styles[i] = series[i].lineStyle;
    texts[i] = plainText(series[i].label);
    textPointers[i] = texts[i].c_str();
  }
  // Many entries are written closer together so that they fit the page's height.
  const double spacing = n > 14 ? 1.6 : 2.0;
  // The legend stands right of the last panel, centred on its height; offsets and sizes are
  // fractions of that panel.
  PLFLT xmin, xmax, ymin, ymax;
  plgvpd(&xmin, &xmax, &ymin, &ymax);
  const double offset = 0.02 / (xmax - xmin);
  const double sample = 0.035 / (xmax - xmin);
  PLFLT width = 0, height = 0;
  plcol0(kInkColour);
  pllegend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
           PL_POSITION_RIGHT | PL_POSITION_OUTSIDE, offset, 0.0, sample, kPageColour, kInkColour, 1,
           n, 1, n, options.data(), 1.0, kLegendTextScale, spacing, 0.0, textColours.data(),
           textPointers.data(), nullptr, nullptr, nullptr, nullptr, colours.data(), styles.data(),
           widths.data(), nullptr, nullptr, nullptr, nullptr);
  if (chart.legendTitle.empty()) return;
  // Its title just above the box, at the box's left edge.
  const double boxTop = ymin + (0.5 + height / 2) * (ymax - ymin);
  const double boxLeft = xmax + offset * (xmax - xmin);
  plvpor(0, 1, 0, 1);
  plwind(0, 1, 0, 1);
  plschr(0, kLegendTextScale * kTextScale);
  plptex(boxLeft, boxTop + 0.012, 1, 0, 0.0, plainText(chart.legendTitle).c_str());
  plschr(0, kTextScale);
}

void drawColourBar(const Chart& chart) {
  PLFLT width = 0, height = 0;
  const char* labels[] = {""};
  PLINT labelOptions[] = {PL_COLORBAR_LABEL_TOP};
  std::string title = plainText(chart.legendTitle);
  labels[0] = title.c_str();
  const char* axisOptions[] = {"bcvnst"};
  PLFLT ticks[] = {0.0};
  PLINT subTicks[] = {0};
  PLINT counts[] = {2};
  PLFLT ends[] = {chart.colourBarRange.low, chart.colourBarRange.high};
  const PLFLT* values[] = {ends};
  plcol0(kInkColour);
  plcolorbar(&width, &height, PL_COLORBAR_GRADIENT | PL_COLORBAR_SHADE_LABEL,
             PL_POSITION_RIGHT | PL_POSITION_OUTSIDE, 0.05, 0.0, 0.04, 0.7, kPageColour, kInkColour,
             1, 0.0, 1.0, 0, 0.0, 1, labelOptions, labels, 1, axisOptions, ticks, subTicks, counts,
             values);
}

void drawTitle(const Chart& chart) {
  plvpor(0, 1, 0, 1);
  plwind(0, 1, 0, 1);
  plcol0(kInkColour);
  plschr(0, 1.35 * kTextScale);
  plptex(0.5, 0.945, 1, 0, 0.5, plainText(chart.title).c_str());
  if (!chart.subtitle.empty()) {
    plschr(0, 0.95 * kTextScale);
    plptex(0.5, 0.905, 1, 0, 0.5, plainText(chart.subtitle).c_str());
  }
  plschr(0, kTextScale);
}

void drawChart(const Chart& chart, const std::filesystem::path& file, ChartFormat format) {
  {
    // PLplot ends the process when it cannot open its file: make sure it can.
    std::ofstream probe(file, std::ios::binary | std::ios::trunc);
    if (!probe) throw std::runtime_error("cannot write the chart " + file.string());
  }
  const PageSize page = pageSizeOf(format);
  const double dpi = dotsPerInch(format);
  const double lineWidth = lineWidthFor(dpi);
  plsdev(deviceOf(format));
  plsfnam(file.string().c_str());
  plspage(dpi, dpi, page.width, page.height, 0, 0);
  setPalette(chart.rampSize);
  plscolbg(255, 255, 255);
  plinit();
  pladv(0);
  plschr(0, kTextScale);

  drawTitle(chart);
  // Margins follow the character height (mm) and the width of the tick labels.
  PLFLT defaultHeight = 0, charHeight = 0;
  plgchr(&defaultHeight, &charHeight);
  PLFLT pageLeft = 0, pageRight = 0, pageBottom = 0, pageTop = 0;
  plgspa(&pageLeft, &pageRight, &pageBottom, &pageTop);   // mm, as PLplot measures the page
  const double em = charHeight / (pageRight - pageLeft);  // a character height, page widths
  const bool sideLegend = chart.legend != LegendKind::none;
  const double left = chart.panels.empty() ? 0.1 : (tickLabelRoom(chart.panels.front()) + 2.6) * em;
  const double right = sideLegend ? 0.73 : 0.95;
  const double bottom = 0.12;
  const double top = 0.85;
  double gap = 0;
  for (std::size_t i = 1; i < chart.panels.size(); ++i) {
    gap = std::max(gap, (tickLabelRoom(chart.panels[i]) + 1.5) * em);
  }
  const auto panels = static_cast<double>(chart.panels.size());
  const double width = (right - left - gap * (panels - 1)) / panels;
  for (std::size_t i = 0; i < chart.panels.size(); ++i) {
    const double panelLeft = left + static_cast<double>(i) * (width + gap);
    // Side-by-side panels share their vertical axis: one label, on the left.
    drawPanel(chart.panels[i], panelLeft, panelLeft + width, bottom, top, i == 0, lineWidth);
  }
  if (chart.legend == LegendKind::entries && !chart.panels.empty() &&
      !chart.panels.front().series.empty()) {
    drawLegend(chart, lineWidth);
  } else if (chart.legend == LegendKind::colourBar) {
    drawColourBar(chart);
  }
  plend();
}

}  // namespace

namespace graphics {

std::vector<std::filesystem::path> drawChartFiles(const std::vector<Chart>& charts,
                                                  const std::filesystem::path& folder,
                                                  ChartFormat format) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw std::runtime_error("cannot create the folder " + folder.string());
  std::vector<std::filesystem::path> written;
  for (const Chart& chart : charts) {
    const std::filesystem::path file = folder / (chart.name + extensionOf(format));
    drawChart(chart, file, format);
    written.push_back(file);
  }
  return written;
}

}  // namespace graphics

}  // namespace quarn::tools
