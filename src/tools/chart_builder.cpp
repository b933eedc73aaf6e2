// Which charts a run gets, with their lines, labels and ranges in the run's units.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "tools/charts.hpp"

namespace quarn::tools {

namespace {

// Stands for an absent number in a series. The point is still pushed, so x and y keep equal
// lengths, and widenTo passes over it when the axis ranges are found.
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// Labels of the run's unit system. Movements are shown in inches or millimetres (the plot file
// holds metres in SI, which would give axis ticks of a few thousandths).
struct ChartUnits {
  const char* length;
  const char* force;
  const char* movement;
  // 1 for unit system 1; 1000 otherwise, so 0.012 m in the plot file is shown as 12 mm.
  double movementScale;  // plot-file movement to the unit shown
  const char* loadTransfer;
};

// Every value other than 1 gets the SI labels and the factor of 1000; no unit system is rejected
// here.
ChartUnits unitsOf(int unitSystem) {
  if (unitSystem == 1) return {"ft", "kip", "in", 1.0, "psi"};
  return {"m", "kN", "mm", 1000.0, "kPa"};
}

double valueOr(const MaybeNumber& value, double scale = 1.0) {
  return value ? *value * scale : kMissing;
}

// The format must take exactly one double. Text beyond 63 characters is cut off rather than
// overrunning the buffer.
std::string formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string withUnit(const std::string& quantity, const char* unit) {
  return quantity + " (" + unit + ")";
}

// The line style that goes with a method's colour, so that lines stay apart in grey print.
int methodLineStyle(int method) {
  // Entry i belongs to method i + 1. The table has ten entries, so a kMethodCount above ten needs
  // more of them, or the lookup reads past its end.
  static const int kStyles[] = {1, 4, 3, 1, 5, 3, 4, 5, 8, 2};
  return method >= 1 && method <= kMethodCount ? kStyles[method - 1] : 1;
}

// Widens low and high in place, so the caller can run it over several series in turn. NaN gaps and
// infinities are skipped, since one infinite value would make the whole axis unbounded.
void widenTo(double& low, double& high, const std::vector<double>& values) {
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
}

// The extent of the x (or y) values of every series of a panel.
AxisRange extentOf(const std::vector<ChartSeries>& series, bool ofX, bool includeZero) {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  for (const ChartSeries& s : series) widenTo(low, high, ofX ? s.x : s.y);
  // The bounds start crossed at plus and minus infinity and stay so only when no finite value was
  // met. Setting both to 0 makes roundedRange return its 0 to 1 axis instead of working with
  // infinities.
  if (low > high) low = high = 0;  // nothing to show
  return roundedRange(low, high, includeZero);
}

// Call it once all series are in the panel, as later ones would not be counted in the ranges.
void fitRanges(ChartPanel& panel, bool xFromZero, bool yFromZero) {
  panel.x = extentOf(panel.series, true, xFromZero);
  panel.y = extentOf(panel.series, false, yFromZero);
}

// Colours a run of series along the ramp, first to last.
void colourAlongRamp(std::vector<ChartSeries>& series) {
  for (std::size_t i = 0; i < series.size(); ++i) {
    // The colours start again from the first one when there are more series than kMaxRampColours.
    series[i].colour = kSeriesColourBase + static_cast<int>(i % kMaxRampColours);
    series[i].lineStyle = 1;
  }
}

std::vector<Chart> capacityCharts(const PlotData& data, const ReportSummary& report,
                                  const ChartUnits& units) {
  if (data.tables.empty()) return {};
  // Methods are matched to tables by position alone, so names are used only when both lists have
  // the same length. addReportOnlyTables brings them to that state before drawRunCharts builds the
  // charts; otherwise the lines are called "table 1", "table 2" and so on.
  const bool named = report.tableMethods.size() == data.tables.size();
  struct Quantity {
    const char* name;
    const char* title;
    // Pointer to the member of CapacityPoint to plot, which lets one loop build all three charts.
    MaybeNumber CapacityPoint::*field;
  };
  // In tension the endBearing field holds the self weight, so the data source stays the same and
  // only the chart's name and title change.
  const Quantity endBearing =
      report.tension ? Quantity{"capacity_self_weight", "Self weight", &CapacityPoint::endBearing}
                     : Quantity{"capacity_end_bearing", "End bearing", &CapacityPoint::endBearing};
  const Quantity quantities[] = {
      {"capacity_skin_friction", "Skin friction", &CapacityPoint::skinFriction},
      endBearing,
      {"capacity_ultimate", "Ultimate capacity", &CapacityPoint::ultimateCapacity},
  };

  std::vector<Chart> charts;
  for (const Quantity& q : quantities) {
    Chart chart;
    chart.name = q.name;
    chart.title =
        std::string(q.title) + " against pile penetration" + (report.tension ? " (tension)" : "");
    chart.subtitle = report.title;
    chart.legendTitle = "Method";
    ChartPanel panel;
    panel.xLabel = withUnit(q.title, units.force);
    panel.yLabel = withUnit("Pile penetration", units.length);
    panel.yDownward = true;
    panel.layeredWidths = true;
    for (std::size_t t = 0; t < data.tables.size(); ++t) {
      const int method = named ? report.tableMethods[t] : 0;
      ChartSeries s;
      s.label = named ? methodName(method) : "table " + std::to_string(t + 1);
      // A named table takes its method number as its colour; unnamed ones cycle through 1 to
      // kMethodCount by position.
      s.colour = named ? method : 1 + static_cast<int>(t % kMethodCount);
      s.lineStyle = named ? methodLineStyle(method) : 1;
      for (const CapacityPoint& row : data.tables[t].rows) {
        s.x.push_back(valueOr(row.*q.field));
        s.y.push_back(valueOr(row.pileLength));
      }
      panel.series.push_back(std::move(s));
    }
    fitRanges(panel, true, true);
    chart.panels.push_back(std::move(panel));
    charts.push_back(std::move(chart));
  }
  return charts;
}

// Few curves get a legend entry each; many are told apart by a colour bar of their depths.
constexpr std::size_t kMaxLegendCurves = 12;
constexpr std::size_t kCloseUpPoints = 8;

// Serves both the side curves and the verification curves. Each curve becomes one series, in the
// order of the list, and the later steps rely on series i belonging to curves[i].
Chart tzChart(const std::vector<TzCurve>& curves, const char* name, const std::string& title,
              const ReportSummary& report, const ChartUnits& units) {
  Chart chart;
  chart.name = name;
  chart.title = title;
  chart.subtitle = report.title;
  ChartPanel panel;
  panel.xLabel = withUnit("Pile movement z", units.movement);
  panel.yLabel = withUnit("Unit load transfer t", units.loadTransfer);
  double shallowest = std::numeric_limits<double>::infinity();
  double deepest = -shallowest;
  for (const TzCurve& curve : curves) {
    ChartSeries s;
    s.label = curve.depth ? formatted("%.2f ", *curve.depth) + units.length : "depth unknown";
    for (const TzPoint& p : curve.points) {
      s.x.push_back(valueOr(p.z, units.movementScale));
      s.y.push_back(valueOr(p.t));
    }
    if (curve.depth) {
      shallowest = std::min(shallowest, *curve.depth);
      deepest = std::max(deepest, *curve.depth);
    }
    panel.series.push_back(std::move(s));
  }
  colourAlongRamp(panel.series);
  // Set for both kinds of legend, because the colour bar branch below scales its colours by it.
  chart.rampSize = static_cast<int>(std::min<std::size_t>(curves.size(), kMaxRampColours));
  if (curves.size() <= kMaxLegendCurves) {
    chart.legend = LegendKind::entries;
    chart.legendTitle = "Depth below ground";
  } else {
    chart.legend = LegendKind::colourBar;
    chart.legendTitle = withUnit("Depth", units.length);
    // With no known depth the two bounds are still infinite and crossed, so the bar falls back to
    // 0 to 1.
    chart.colourBarRange = shallowest <= deepest ? AxisRange{shallowest, deepest} : AxisRange{0, 1};
    // Many curves share the ramp by depth rather than by position in the list.
    for (std::size_t i = 0; i < curves.size(); ++i) {
      // A curve of unknown depth is coloured like the shallowest one. If no depth is known, span
      // is not positive and every fraction becomes 0, which keeps infinities out of lround.
      const double depth = curves[i].depth.value_or(shallowest);
      const double span = deepest - shallowest;
      const double fraction = span > 0 ? (depth - shallowest) / span : 0.0;
      // Replaces the colour given by colourAlongRamp. With depths from 10 to 30 and a rampSize of
      // 13, a curve at 15 has the fraction 0.25 and gets kSeriesColourBase + 3. The factor
      // rampSize - 1 keeps the deepest curve on the last colour.
      panel.series[i].colour =
          kSeriesColourBase + static_cast<int>(std::lround(fraction * (chart.rampSize - 1)));
    }
  }
  fitRanges(panel, true, true);
  // The curves rise within the first few points and then run flat to many times their peak
  // movement: a close-up of the rise up to the eighth point beside the whole curves.
  ChartPanel closeUp = panel;
  closeUp.xLabel = panel.xLabel + ", close-up";
  double riseEnd = 0;
  for (const TzCurve& curve : curves) {
    // Curves with fewer than eight points, or without a movement at the eighth, have no say in the
    // close-up's extent. If that holds for all of them, riseEnd stays 0 and there is no close-up.
    if (curve.points.size() >= kCloseUpPoints && curve.points[kCloseUpPoints - 1].z) {
      riseEnd = std::max(riseEnd, *curve.points[kCloseUpPoints - 1].z * units.movementScale);
    }
  }
  // A close-up is worth its space only if the rise ends in the first half of the full axis. With
  // an axis to 5 and riseEnd 1.2, 1.2 is below 2.5, and the close-up runs from 0 to 1.5 in steps
  // of 0.5. Its y range stays that of the whole panel.
  if (riseEnd > 0 && riseEnd < 0.5 * panel.x.high) {
    closeUp.x = roundedRange(0, riseEnd, true);
    chart.panels.push_back(std::move(closeUp));
  }
  // The whole curves go in last, so a close-up, when there is one, is the first panel.
  chart.panels.push_back(std::move(panel));
  return chart;
}

Chart tipChart(const PlotData& data, const ReportSummary& report, const ChartUnits& units) {
  Chart chart;
  chart.name = "tip_curve";
  chart.title = "Tip load-transfer (q-w) curve";
  chart.subtitle = report.title;
  chart.legend = LegendKind::none;
  ChartPanel panel;
  panel.xLabel = withUnit("Tip movement", units.movement);
  panel.yLabel = withUnit("Tip load", units.force);
  ChartSeries s;
  s.label = "tip curve";
  s.colour = 1;
  s.markers = true;
  for (const TipPoint& p : data.tipCurve) {
    s.x.push_back(valueOr(p.movement, units.movementScale));
    s.y.push_back(valueOr(p.load));
  }
  panel.series.push_back(std::move(s));
  fitRanges(panel, true, true);
  chart.panels.push_back(std::move(panel));
  return chart;
}

std::string tipMovementLabel(const PlotData& data, std::size_t j, const ChartUnits& units) {
  // Distribution j is taken to belong to load-settlement row j. Without such a row, or without its
  // tip movement, the label is just the position: "movement 3" for j = 2.
  if (j < data.loadSettlement.size() && data.loadSettlement[j].tipMovement) {
    return formatted("%.4g ", *data.loadSettlement[j].tipMovement * units.movementScale) +
           units.movement;
  }
  return "movement " + std::to_string(j + 1);
}

Chart distributionChart(const PlotData& data, const ReportSummary& report,
                        const ChartUnits& units) {
  Chart chart;
  chart.name = "load_distribution";
  chart.title = "Load and movement along the pile";
  chart.subtitle = report.title;
  chart.legendTitle = "Assumed tip movement";
  ChartPanel load;
  load.xLabel = withUnit("Axial load", units.force);
  load.yLabel = withUnit("Distance from pile top", units.length);
  load.yDownward = true;
  // Copied while load has no series yet, so that it takes over only the distance axis and its
  // downward direction; the x label is then replaced.
  ChartPanel movement = load;
  movement.xLabel = withUnit("Pile movement", units.movement);
  for (std::size_t j = 0; j < data.distributions.size(); ++j) {
    ChartSeries byLoad;
    byLoad.label = tipMovementLabel(data, j, units);
    ChartSeries byMovement = byLoad;
    for (const DistributionPoint& p : data.distributions[j].points) {
      byLoad.x.push_back(valueOr(p.load));
      byLoad.y.push_back(valueOr(p.distanceFromTop));
      byMovement.x.push_back(valueOr(p.movement, units.movementScale));
      byMovement.y.push_back(valueOr(p.distanceFromTop));
    }
    load.series.push_back(std::move(byLoad));
    movement.series.push_back(std::move(byMovement));
  }
  colourAlongRamp(load.series);
  colourAlongRamp(movement.series);
  // Must come before load is moved into the chart. Both panels hold one series per distribution,
  // so one ramp size fits both.
  chart.rampSize = static_cast<int>(std::min<std::size_t>(load.series.size(), kMaxRampColours));
  fitRanges(load, true, true);
  fitRanges(movement, true, true);
  chart.panels.push_back(std::move(load));
  chart.panels.push_back(std::move(movement));
  return chart;
}

Chart loadSettlementChart(const PlotData& data, const ReportSummary& report,
                          const ChartUnits& units) {
  Chart chart;
  chart.name = "load_settlement";
  chart.title = "Load-settlement curve";
  chart.subtitle = report.title;
  ChartPanel panel;
  panel.xLabel = withUnit("Load", units.force);
  panel.yLabel = withUnit("Movement", units.movement);
  panel.yDownward = true;
  ChartSeries top;
  top.label = "pile top";
  top.colour = 1;
  top.markers = true;
  ChartSeries tip;
  tip.label = "pile tip";
  tip.colour = 2;
  tip.lineStyle = 2;
  tip.markers = true;
  // Top and tip each pair their own load with their own movement. Both lines share one panel, so
  // the ranges cover the larger of the two.
  for (const LoadSettlementPoint& p : data.loadSettlement) {
    top.x.push_back(valueOr(p.topLoad));
    top.y.push_back(valueOr(p.topMovement, units.movementScale));
    tip.x.push_back(valueOr(p.tipLoad));
    tip.y.push_back(valueOr(p.tipMovement, units.movementScale));
  }
  panel.series.push_back(std::move(top));
  panel.series.push_back(std::move(tip));
  fitRanges(panel, true, true);
  chart.panels.push_back(std::move(panel));
  return chart;
}

// Returns the smallest of 1, 2, 5 or 10 times a power of ten that is not below rough: 34 has the
// magnitude 10, 10 and 20 are too small, so the step is 50. rough must be positive and finite
// because its logarithm is taken.
double niceStep(double rough) {
  const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0}) {
    if (factor * magnitude >= rough) return factor * magnitude;
  }
  return 10.0 * magnitude;
}

}  // namespace

ChartFormat chartFormatFromName(const std::string& name) {
  // Names are matched exactly, so "PNG" is refused with the exception below.
  if (name == "png") return ChartFormat::png;
  if (name == "svg") return ChartFormat::svg;
  if (name == "pdf") return ChartFormat::pdf;
  throw std::invalid_argument("unknown chart format \"" + name + "\" (png, svg or pdf)");
}

const char* extensionOf(ChartFormat format) {
  switch (format) {
    case ChartFormat::png:
      return ".png";
    case ChartFormat::svg:
      return ".svg";
    case ChartFormat::pdf:
      return ".pdf";
  }
  return "";
}

// Widens the range outwards to whole multiples of a step chosen for about five intervals. For 0 to
// 87 the rough step 17.4 becomes 20 and the result is 0 to 100.
AxisRange roundedRange(double low, double high, bool includeZero) {
  if (includeZero) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
  }
  const double span = high - low;
  const double size = std::max(std::fabs(low), std::fabs(high));
  // The span is compared with the size of the values, so a difference that is only rounding noise
  // counts as a single value. The 1.0e-30 floor keeps the threshold above zero when both ends are
  // 0.
  if (!(span > 1.0e-9 * std::max(size, 1.0e-30))) {
    // A single value: a step either side of it (or a unit above it when it is 0).
    if (size == 0) return {0.0, 1.0, 0.2};
    // With low and high both 50 the step is 10 and the range 40 to 60, so the value does not sit
    // on the frame.
    const double step = niceStep(size / 5);
    return {std::floor(low / step) * step - step, std::ceil(high / step) * step + step, step};
  }
  const double step = niceStep(span / 5);
  // The small shifts keep an end that already lies on a multiple from gaining a step through
  // rounding: 0.3 / 0.1 comes out just below 3 in doubles, and a plain floor would start the axis
  // at 0.2.
  return {std::floor(low / step + 1.0e-9) * step, std::ceil(high / step - 1.0e-9) * step, step};
}

// Capacity charts come first. The others need hasLoadSettlement, and each is added only if its own
// data is there, so the number of charts varies from run to run.
std::vector<Chart> buildCharts(const PlotData& data, const ReportSummary& report) {
  const ChartUnits units = unitsOf(data.header.unitSystem);
  std::vector<Chart> charts = capacityCharts(data, report, units);
  if (!data.hasLoadSettlement) return charts;
  if (!data.tzCurves.empty()) {
    charts.push_back(
        tzChart(data.tzCurves, "tz_curves", "Side load-transfer (t-z) curves", report, units));
  }
  if (!data.tipCurve.empty()) charts.push_back(tipChart(data, report, units));
  if (!data.distributions.empty()) charts.push_back(distributionChart(data, report, units));
  if (!data.loadSettlement.empty()) charts.push_back(loadSettlementChart(data, report, units));
  if (!data.verificationCurves.empty()) {
    charts.push_back(tzChart(data.verificationCurves, "tz_verification",
                             "T-z curves at the listed depths (verification)", report, units));
  }
  return charts;
}

namespace {

const char* unitSystemName(int unitSystem) {
  return unitSystem == 1 ? "English" : unitSystem == 2 ? "SI" : "unknown";
}

// The plot file's value rounds to what the report printed (both written from the same number).
bool samePrinted(const std::optional<double>& printed, int decimals, const MaybeNumber& plotted) {
  // Two absent values agree; one absent beside one present is a difference.
  if (!printed || !plotted) return printed.has_value() == plotted.has_value();
  // Half a unit of the last printed decimal. With one decimal it is 0.05, so a printed 12.3 agrees
  // with 12.34 but not with 12.36. The slight slack in the comparison lets exact halves through
  // despite rounding error.
  const double halfUnit = 0.5 * std::pow(10.0, -decimals);
  return std::fabs(*printed - *plotted) <= halfUnit * (1.0 + 1.0E-9);
}

}  // namespace

// Returns the first difference found as text for a message, or an empty string when there is none.
// The coarse checks on the header come first, so that a wrong file is explained by its units or
// method rather than by some cell. Run it before addReportOnlyTables, which changes the positions
// of the plot tables that are compared here.
std::string reportPlotMismatch(const ReportSummary& report, const PlotData& plot) {
  const PlotHeader& header = plot.header;
  const auto count = [](std::size_t n) { return std::to_string(n); };
  // The report's tables that have rows in the plot data file, in order.
  std::vector<std::size_t> plotted;
  for (std::size_t t = 0; t < report.tableMethods.size(); ++t) {
    if (isPlottedMethod(report.tableMethods[t])) plotted.push_back(t);
  }
  if (static_cast<std::size_t>(header.tableCount) != plotted.size()) {
    return "the plot data file holds " + std::to_string(header.tableCount) +
           " capacity tables, the report " + count(plotted.size());
  }
  // A 0 in the report's summary switches this check off, and likewise the one for the load
  // transfer method.
  if (report.unitSystem != 0 && header.unitSystem != report.unitSystem) {
    return std::string("the plot data file is in ") + unitSystemName(header.unitSystem) +
           " units, the report in " + unitSystemName(report.unitSystem) + " units";
  }
  if (report.loadTransferMethod != 0 && header.loadTransferMethod != report.loadTransferMethod) {
    return "the plot data file's method for unit load transfers is " +
           methodName(header.loadTransferMethod) + ", the report's " +
           methodName(report.loadTransferMethod);
  }
  const char* const columns[] = {"pile length", "skin friction", "end bearing",
                                 "ultimate capacity"};
  // plotted[i] is the position in the report of the plot file's table i, which skips the report's
  // tables that the plot file does not carry.
  for (std::size_t i = 0; i < plotted.size() && i < plot.tables.size(); ++i) {
    const std::size_t t = plotted[i];
    if (t >= report.tableRows.size()) break;
    const std::vector<ReportRow>& printed = report.tableRows[t];
    const std::vector<CapacityPoint>& rows = plot.tables[i].rows;
    const std::string table = methodName(report.tableMethods[t]) + " table";
    if (printed.size() != rows.size()) {
      return "the plot data file's " + table + " has " + count(rows.size()) +
             " rows, the report's " + count(printed.size());
    }
    for (std::size_t r = 0; r < printed.size(); ++r) {
      const CapacityPoint& p = rows[r];
      const MaybeNumber values[] = {p.pileLength, p.skinFriction, p.endBearing, p.ultimateCapacity};
      // The values, the printed cells and the column names must keep the same order, as k indexes
      // all of them.
      for (std::size_t k = 0; k < 4; ++k) {
        if (!samePrinted(printed[r].values[k], printed[r].decimals[k], values[k])) {
          return "row " + count(r + 1) + " of the " + table + " differs in its " + columns[k];
        }
      }
    }
  }
  return {};
}

// Rebuilds plot.tables in the report's order. If the report lists a plotted, an unplotted and a
// plotted method, the result is plot table 0, a table made from the report's rows, then plot table
// 1. Plot tables are moved, not copied, and any left over go at the end. header.tableCount is not
// updated.
void addReportOnlyTables(PlotData& plot, const ReportSummary& report) {
  std::vector<CapacityTable> tables;
  std::size_t next = 0;  // the plot data file's next table
  for (std::size_t t = 0; t < report.tableMethods.size(); ++t) {
    if (isPlottedMethod(report.tableMethods[t])) {
      if (next < plot.tables.size()) tables.push_back(std::move(plot.tables[next++]));
      continue;
    }
    CapacityTable table;
    if (t < report.tableRows.size()) {
      for (const ReportRow& row : report.tableRows[t]) {
        // The report's four columns fill the point's first four members in order; the fifth stays
        // empty.
        table.rows.push_back({row.values[0], row.values[1], row.values[2], row.values[3], {}});
      }
    }
    // Pushed even without rows, because leaving it out would shift the later tables against
    // tableMethods.
    tables.push_back(std::move(table));
  }
  while (next < plot.tables.size()) tables.push_back(std::move(plot.tables[next++]));
  plot.tables = std::move(tables);
}

// PNG sizes are pixels at 150 to the inch (297 / 25.4 × 150 is about 1754); the other formats use
// units of 1/72 inch, which gives 842 by 595.
PageSize pageSizeOf(ChartFormat format) {
  // A4 landscape: 297 mm by 210 mm.
  if (format == ChartFormat::png) return {1754, 1240};
  return {842, 595};
}

// The order matters: the two files are compared as read, then the report-only tables are merged
// in, then the charts are drawn. A mismatch throws before drawCharts is called, so no chart is
// made from files of different runs.
std::vector<std::filesystem::path> drawRunCharts(const std::string& reportPath,
                                                 const std::string& plotPath,
                                                 const std::filesystem::path& folder,
                                                 ChartFormat format) {
  PlotData data = readPlotFile(plotPath);
  const ReportSummary report = readReportSummary(reportPath);
  const std::string mismatch = reportPlotMismatch(report, data);
  if (!mismatch.empty()) {
    throw std::runtime_error("the report " + reportPath + " and the plot data file " + plotPath +
                             " are not of the same run: " + mismatch);
  }
  addReportOnlyTables(data, report);
  return drawCharts(buildCharts(data, report), folder, format);
}

}  // namespace quarn::tools
