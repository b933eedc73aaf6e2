// Warnings of likely mistakes in an input and of values no sound run produces.
#include "tools/run_warnings.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

#include "tools/report_reader.hpp"

namespace quarn::tools {

namespace {

constexpr double kSameDepth = 1.0E-6;    // rows closer than this are at one depth
constexpr double kMillimetreLike = 0.5;  // m: an SI tip movement above this was likely mm

// A value as a stream shows it by default (six significant digits, %g), written without a
// stream: a warning per soil row made building a stream the costliest part of a large run's
// warnings. The C form always, whatever the host program's locale.
std::string number(double value) {
  std::array<char, 32> text;
  const std::to_chars_result end =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 6);
  return std::string(text.data(), end.ptr);
}

const char* lengthUnit(const RunInput& input) { return input.unitSystem == 1 ? "ft" : "m"; }

// Rows are layer tops and bottoms in pairs (1, 2), (3, 4), ...: a bottom row (even, counted
// from 1) above the next layer's top row leaves a gap that the values are interpolated across.
void warnOfLayerGaps(RunResults& results) {
  const RunInput& input = results.input;
  const std::vector<RunInput::SoilRow>& rows = input.soilRows;
  for (std::size_t bottom = 1; bottom + 1 < rows.size(); bottom += 2) {
    const double from = rows[bottom].depth;
    const double to = rows[bottom + 1].depth;
    if (to - from <= kSameDepth) continue;
    const std::size_t layer = bottom / 2 + 1;
    results.warnings.push_back(
        "soil rows " + std::to_string(bottom + 1) + " and " + std::to_string(bottom + 2) +
        ": a gap from " + number(from) + " to " + number(to) + ' ' + lengthUnit(input) +
        " between layer " + std::to_string(layer) + " and layer " + std::to_string(layer + 1) +
        "; the soil values are interpolated across it from the one row to the other");
  }
}

// A maximum unit friction or bearing of 0 means "no limit" and is held as 9,999,999. A layer
// that gives the limit on one of its rows and not on the other has its limit interpolated between
// 9,999,999 and the given value; where it falls to the bottom row, a segment whose midpoint lies
// below that row takes the line extended, which goes far below 0.
void warnOfHalfGivenLimits(RunResults& results) {
  constexpr double kNoLimit = 9999999.0;
  struct Limit {
    std::size_t index;
    const char* name;
  };
  const Limit limits[] = {{5, "maximum unit friction (property 6)"},
                          {6, "maximum unit bearing (property 7)"}};
  const std::vector<RunInput::SoilRow>& rows = results.input.soilRows;
  for (std::size_t top = 0; top + 1 < rows.size(); top += 2) {
    for (const Limit& l : limits) {
      const bool topFree = rows[top].property[l.index] == kNoLimit;
      const bool bottomFree = rows[top + 1].property[l.index] == kNoLimit;
      if (topFree == bottomFree) continue;
      const std::size_t given = (topFree ? top + 1 : top) + 1;
      const std::size_t free = (topFree ? top : top + 1) + 1;
      results.warnings.push_back(
          "soil rows " + std::to_string(top + 1) + " and " + std::to_string(top + 2) + " (layer " +
          std::to_string(top / 2 + 1) + "): the " + l.name + " is given on row " +
          std::to_string(given) + " and 0 (no limit) on row " + std::to_string(free) +
          ", so the limit is interpolated between 9,999,999 and the given value" +
          (topFree ? " and falls below 0 just under the layer's bottom row" : "") +
          "; give it on both rows or on neither");
    }
  }
}

// A K of 0 stands for 0.8, but only once the rows are interpolated: a sand layer that gives K on
// one row and 0 on the other has its K run from or towards 0; falling to a bottom row of 0, it
// goes below 0 just under that row.
void warnOfHalfGivenK(RunResults& results) {
  const std::vector<RunInput::SoilRow>& rows = results.input.soilRows;
  for (std::size_t top = 0; top + 1 < rows.size(); top += 2) {
    if (rows[top].property[0] != 1.0) continue;  // K is used in sand only
    const bool topDefault = rows[top].property[1] == 0.0;
    const bool bottomDefault = rows[top + 1].property[1] == 0.0;
    if (topDefault == bottomDefault) continue;
    const std::size_t given = (topDefault ? top + 1 : top) + 1;
    const std::size_t zero = (topDefault ? top : top + 1) + 1;
    results.warnings.push_back(
        "soil rows " + std::to_string(top + 1) + " and " + std::to_string(top + 2) + " (layer " +
        std::to_string(top / 2 + 1) + "): K (property 2) is given on row " + std::to_string(given) +
        " and 0 (for 0.8) on row " + std::to_string(zero) +
        ", so K is interpolated between 0, not 0.8, and the given value" +
        (bottomDefault ? " and falls below 0 just under the layer's bottom row" : "") +
        "; give it on both rows or on neither");
  }
}

// An LRFD factor of 0 on every soil row makes every value of its column 0 in the tables; almost
// always a forgotten value.
void warnOfZeroLrfdFactors(RunResults& results) {
  const std::vector<RunInput::SoilRow>& rows = results.input.soilRows;
  if (rows.empty()) return;
  struct Factor {
    int property;
    const char* name;
    const char* effect;
  };
  const Factor factors[] = {
      {15, "on unit friction (property 15)", "every skin friction"},
      {16, "on unit bearing (property 16)", "every end bearing"},
  };
  for (const Factor& f : factors) {
    const bool allZero = std::all_of(rows.begin(), rows.end(), [&](const RunInput::SoilRow& row) {
      return row.property[static_cast<std::size_t>(f.property - 1)] == 0.0;
    });
    if (allZero) {
      results.warnings.push_back(std::string("the LRFD factor ") + f.name +
                                 " is 0 on every soil row, so " + f.effect +
                                 " in the tables is 0; write 1.0 for unfactored values");
    }
  }
}

// Assumed tip movements are in inches (English) or metres (SI), while the diameter is in inches
// or millimetres: a movement beyond the diameter, or an SI movement above 0.5 m, is most likely
// written in the wrong unit.
void warnOfTipMovements(RunResults& results) {
  const RunInput& input = results.input;
  if (!input.tipMovementsGiven) return;
  const bool english = input.unitSystem == 1;
  const double diameter = english ? input.outsideDiameter : input.outsideDiameter / 1000.0;
  const char* unit = english ? "in" : "m";
  for (std::size_t i = 0; i < input.tipMovements.size(); ++i) {
    const double w = input.tipMovements[i];
    const std::string which =
        "assumed tip movement " + std::to_string(i + 1) + " (" + number(w) + ' ' + unit + ")";
    if (!english && w > kMillimetreLike) {
      results.warnings.push_back(which +
                                 " is larger than 0.5 m: SI tip movements are in metres,"
                                 " not millimetres");
    } else if (w > diameter) {
      results.warnings.push_back(which + " is larger than the pile diameter (" + number(diameter) +
                                 ' ' + unit + ")");
    }
  }
}

bool falls(double previous, double next) {
  return previous - next > 1.0E-9 * std::max(1.0, std::fabs(previous));
}

std::string rowName(const CapacityTable& table, const CapacityTableRow& row, const char* unit) {
  return methodName(table.method) + " table, step " + std::to_string(row.step) + " (pile length " +
         number(row.pileLength) + ' ' + unit + ")";
}

void warnOfTable(RunResults& results, const CapacityTable& table, const char* unit) {
  const std::vector<CapacityTableRow>& rows = table.rows;
  const auto first = [&](auto bad) { return std::find_if(rows.begin(), rows.end(), bad); };
  const auto report = [&](std::vector<CapacityTableRow>::const_iterator at,
                          const std::string& what) {
    if (at == rows.end()) return;
    results.warnings.push_back(rowName(table, *at, unit) + ": " + what +
                               "; no sound analysis gives this, so the table is not to be trusted");
  };
  // A value that is not a number or is infinite shows as asterisks in the report.
  auto at = first([](const CapacityTableRow& r) {
    return !std::isfinite(r.skinFriction) || !std::isfinite(r.endBearing) ||
           !std::isfinite(r.ultimateCapacity);
  });
  if (at != rows.end()) report(at, "a skin friction, end bearing or capacity that is not a number");
  at = first([](const CapacityTableRow& r) { return r.skinFriction < 0.0; });
  if (at != rows.end()) report(at, "negative skin friction " + number(at->skinFriction));
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (!falls(rows[i - 1].skinFriction, rows[i].skinFriction)) continue;
    report(rows.begin() + static_cast<std::ptrdiff_t>(i),
           "the skin friction falls from " + number(rows[i - 1].skinFriction) + " to " +
               number(rows[i].skinFriction) + " as the pile gets longer");
    break;
  }
  if (table.tension) return;  // a self weight or a tension capacity may be below 0
  at = first([](const CapacityTableRow& r) { return r.endBearing < 0.0; });
  if (at != rows.end()) report(at, "negative end bearing " + number(at->endBearing));
  at = first([](const CapacityTableRow& r) { return r.ultimateCapacity < 0.0; });
  if (at != rows.end()) report(at, "negative ultimate capacity " + number(at->ultimateCapacity));
}

// `name()` gives the curve's name; it is built only for a curve that is warned of (a large run has
// hundreds of sound curves).
template <class Name>
void warnOfCurve(RunResults& results, const std::vector<CurvePoint>& points, const Name& name) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!std::isfinite(points[i].load)) {
      results.warnings.push_back(name() + ", point " + std::to_string(i + 1) +
                                 ": a load that is not a number");
      return;
    }
    if (!(points[i].load < 0.0)) continue;
    results.warnings.push_back(name() + ", point " + std::to_string(i + 1) + ": negative load " +
                               number(points[i].load) + " in compression at movement " +
                               number(points[i].movement));
    return;
  }
}

}  // namespace

void addInputWarnings(RunResults& results) {
  if (!results.inputRead) return;
  warnOfLayerGaps(results);
  warnOfHalfGivenLimits(results);
  warnOfHalfGivenK(results);
  warnOfZeroLrfdFactors(results);
  warnOfTipMovements(results);
}

void addResultWarnings(RunResults& results) {
  const char* unit = lengthUnit(results.input);
  for (const CapacityTable& table : results.tables) warnOfTable(results, table, unit);
  if (results.input.loadingType == 1) return;
  for (const TzCurve& curve : results.tzCurves) {
    warnOfCurve(results, curve.points,
                [&] { return "t-z curve at " + number(curve.depth) + ' ' + unit; });
  }
  warnOfCurve(results, results.tipCurve, [] { return std::string("tip curve"); });
  for (const TzCurve& curve : results.verificationCurves) {
    warnOfCurve(results, curve.points,
                [&] { return "verification t-z curve at " + number(curve.depth) + ' ' + unit; });
  }
}

}  // namespace quarn::tools
