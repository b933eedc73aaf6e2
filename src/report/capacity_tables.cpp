// The capacity table of each method: the title box and headings of the table's variant and the
// rows the capacity stage formed, shown at the output interval with their plot records; and the
// closing notes of the tables.
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "capacity/methods.hpp"
#include "model/codes.hpp"
#include "report/report.hpp"
#include "textio/field_layout.hpp"

namespace quarn {

namespace {

// ---- Variants --------------------------------------------------------------------------------

struct TableShape {
  bool tension = false;     // SELF WEIGHT in place of END BEARING
  bool plugColumn = false;  // plug length column and unplugged marker
  bool depthForm = false;   // PILE LENGTH and DEPTH columns (battered pile)
};

TableShape tableShape(const AnalysisInput& input, int selection) {
  TableShape shape;
  shape.tension = input.loadingType == kLoadTension;
  shape.plugColumn = !shape.tension && selection != kUser && methodInfo(selection).deckFlag &&
                     !(input.pile.insideDiameter < 1.0E-10) && input.pile.pileEnd == kOpenEnded &&
                     input.plugCondition == kPlugComputed;
  shape.depthForm = input.pile.batterAngle != 0.0;
  return shape;
}

std::string titleBoxNotation(const MethodInfo& method) {
  const std::string margin = std::to_string(method.titleMargin) + "X, ";
  const std::string stars = std::to_string(method.title.size()) + "(\"*\")";
  return "/, /, /, " + margin + stars + ", /, " + margin + "\"" + std::string(method.title) +
         "\", /, " + margin + stars + ", /, /, ";
}

std::string headingNotation(int selection, const TableShape& shape) {
  std::string line1, line2, labels;
  if (shape.depthForm) {
    line1 = shape.tension ? "PILE LENGTH      DEPTH         SKIN          SELF      ULTIMATE"
                          : "PILE LENGTH      DEPTH         SKIN          END       ULTIMATE";
    if (shape.tension) {
      line2 = "BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY";
    } else if (selection == kUser) {
      line2 = "BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY";
    } else {
      line2 = "BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY";
    }
    labels = "10X, 4X, A3, 10X, A3, 10X, A3, 11X, A3, 10X, A3";
  } else {
    line1 = shape.tension ? "   PILE          SKIN          SELF      ULTIMATE"
                          : "   PILE          SKIN          END       ULTIMATE";
    line2 = shape.tension ? "PENETRATION   FRICTION        WEIGHT     CAPACITY"
                          : "PENETRATION   FRICTION       BEARING     CAPACITY";
    labels = "10X, 4X, A3, 10X, A3, 11X, A3, 10X, A3";
  }
  std::string notation = "10X, \"" + line1 + "\"";
  if (shape.plugColumn) notation += ", 8X, \"PLUG\"";
  notation += ", /, 10X, \"" + line2 + "\"";
  if (shape.plugColumn) notation += ", 7X, \"LENGTH\"";
  notation += ", /, " + labels;
  if (shape.plugColumn) notation += ", 10X, A3";
  return notation;
}

int shapeIndex(const TableShape& shape) {
  return (shape.tension ? 4 : 0) + (shape.plugColumn ? 2 : 0) + (shape.depthForm ? 1 : 0);
}

// Title box and headings of a member and variant, each parsed once on its first use: a run
// shows a few of the eighty, and parsing them all cost more than a small run's whole analysis.
// The once-flags make the first use safe when runs go on in several threads.
const FieldLayout& headingLayout(int selection, const TableShape& shape) {
  constexpr std::size_t kCount = (kMethodCount + 1) * 8;
  static std::array<std::once_flag, kCount> parsed;
  static std::array<FieldLayout, kCount> layouts;
  const auto slot = static_cast<std::size_t>(selection * 8 + shapeIndex(shape));
  std::call_once(parsed[slot], [&] {
    layouts[slot] = FieldLayout::parse(titleBoxNotation(methodInfo(selection)) +
                                       headingNotation(selection, shape));
  });
  return layouts[slot];
}

void writeHeading(OutputFile& report, const UnitLabels& labels, int selection,
                  const TableShape& shape) {
  const std::string_view length = labels.lengthLabel;
  const std::string_view force = labels.forceLabel;
  const FieldLayout& layout = headingLayout(selection, shape);
  if (shape.depthForm && shape.plugColumn) {
    writeLine(report, layout, {length, length, force, force, force, length});
  } else if (shape.depthForm) {
    writeLine(report, layout, {length, length, force, force, force});
  } else if (shape.plugColumn) {
    writeLine(report, layout, {length, force, force, force, length});
  } else {
    writeLine(report, layout, {length, force, force, force});
  }
}

void writeRow(OutputFile& report, const TableShape& shape, const CapacityRow& row) {
  static const FieldLayout kDepthRow =
      FieldLayout::parse("11X, F7.2, 6X, F7.2, 6X, F8.1, 6X, F8.1, 4X, F9.1");
  static const FieldLayout kDepthPlugRow =
      FieldLayout::parse("11X, F7.2, 6X, F7.2, 6X, F8.1, 6X, F8.1, A1, 3X, F9.1, 3X, F9.2");
  static const FieldLayout kPenetrationRow =
      FieldLayout::parse("11X, F7.2, 6X, F8.1, 6X, F8.1, 4X, F9.1");
  static const FieldLayout kPenetrationPlugRow =
      FieldLayout::parse("11X, F7.2, 6X, F8.1, 6X, F8.1, A1, 3X, F9.1, 3X, F9.2");
  // The marker: the tip is governed by the friction of the soil plug (unplugged).
  const std::string_view marker = row.plugState == 2 ? "*" : " ";
  if (shape.depthForm && shape.plugColumn) {
    writeLine(report, kDepthPlugRow,
              {row.pileLength, row.depth, row.skinFriction, row.endBearing, marker,
               row.ultimateCapacity, row.plugLength});
  } else if (shape.depthForm) {
    writeLine(report, kDepthRow,
              {row.pileLength, row.depth, row.skinFriction, row.endBearing, row.ultimateCapacity});
  } else if (shape.plugColumn) {
    writeLine(report, kPenetrationPlugRow,
              {row.pileLength, row.skinFriction, row.endBearing, marker, row.ultimateCapacity,
               row.plugLength});
  } else {
    writeLine(report, kPenetrationRow,
              {row.pileLength, row.skinFriction, row.endBearing, row.ultimateCapacity});
  }
}

void writePlotRow(OutputFile& plot, const CapacityRow& row) {
  static const FieldLayout kPlotRow =
      FieldLayout::parse("2X, F7.2, 2X, F8.1, 2X, F8.1, 2X, F9.1, 2X, F9.3");
  writeLine(plot, kPlotRow,
            {row.pileLength, row.skinFriction, row.endBearing, row.ultimateCapacity,
             row.unitSideFriction});
}

}  // namespace

bool isStepShown(int step, int stepCount, int interval, int& counter) {
  ++counter;
  if (counter == interval) {
    counter = 0;
    return true;
  }
  return step == stepCount;
}

// A row of the table for a caller that asked for the run's numbers: every step goes to the
// table's full list, a shown one also to the rows the report shows.
void captureTableRow(RunResults& results, int step, const CapacityRow& row, bool shown) {
  const CapacityTableRow captured{step,
                                  row.pileLength,
                                  row.depth,
                                  row.skinFriction,
                                  row.endBearing,
                                  row.ultimateCapacity,
                                  row.plugState,
                                  row.plugLength,
                                  row.unitSideFriction};
  CapacityTable& table = results.tables.back();
  table.allRows.push_back(captured);
  if (shown) table.rows.push_back(captured);
}

void writeCapacityTable(const AnalysisInput& input, const UnitLabels& labels,
                        const SegmentGrid& grid, CapacityTables& tables, RunControl& run,
                        int selection) {
  const TableShape shape = tableShape(input, selection);
  writeHeading(run.report, labels, selection, shape);
  if (run.results) {
    run.results->tables.push_back(
        {selection, shape.tension, shape.plugColumn, shape.depthForm, {}, {}});
    run.results->tables.back().allRows.reserve(static_cast<std::size_t>(grid.stepCount));
  }
  // A method outside the input file's flags has no place in the plot data file.
  const bool plotted = methodInfo(selection).deckFlag;
  int counter = input.outputInterval - 1;
  for (int i = 1; i <= grid.stepCount; ++i) {
    const bool shown = isStepShown(i, grid.stepCount, input.outputInterval, counter);
    if (run.results) captureTableRow(*run.results, i, tables.capacityRows(i), shown);
    if (!shown) continue;
    writeRow(run.report, shape, tables.capacityRows(i));
    if (plotted) writePlotRow(run.plot, tables.capacityRows(i));
  }
  ++tables.tablesWritten;
}

void reportMethodResults(const AnalysisInput& input, const UnitLabels& labels,
                         const SegmentGrid& grid, CapacityTables& tables, RunControl& run,
                         int selectionNumber) {
  if (!isMethod(selectionNumber)) return;
  const bool written = input.methodSelected(selectionNumber) == 1 &&
                       (!methodInfo(selectionNumber).coneBased || input.cptDataSwitch == 1);
  if (written) writeCapacityTable(input, labels, grid, tables, run, selectionNumber);
}

void writeCapacityNotes(const AnalysisInput& input, OutputFile& report) {
  static const FieldLayout kNotes = FieldLayout::parse(
      R"(/, /, 12X, "NOTES:", /, 12X, "- AN ASTERISK IS PLACED IN THE END-BEARING COLUMN", /, )"
      R"(12X, "  IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION", /, )"
      R"(12X, "  OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.", /)");
  static const FieldLayout kTensionNote = FieldLayout::parse(
      R"(/, 12X, "- A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE", /, 12X, "  BOUYANCY EFFECT.", /)");
  writeLine(report, kNotes);
  if (input.loadingType == kLoadTension) writeLine(report, kTensionNote);
}

}  // namespace quarn
