// Fuzz target: whole runs of well-formed input files with fuzzed values.
//
// The bytes choose every value of an input data file (and of a CPT file) through the deck builder
// of the tests, so that nearly every run gets past the reader and the checks into the capacity
// methods and the load-settlement analysis: values mostly in the ranges a pile and its soil can
// have, now and then zero, negative, tiny, at a threshold or very large; layers of zero
// thickness, rows out of order, every option and table at its limits. The run must keep to the
// rules of run_checks.hpp.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "run_checks.hpp"
#include "support/input_deck.hpp"

namespace {

using quarn::testing::InputDeck;
using quarn::testing::SoilRowInput;

constexpr std::array<double, 14> kSpecialReals = {0.0,      -1.0,      1.0E-10, 1.0E-5, 1.0E-7,
                                                  1.0E-300, 0.5,       1.0,     75.0,   12.0,
                                                  90.0,     9999999.0, 1.0E15,  -1.0E15};

class Values {
 public:
  explicit Values(FuzzedDataProvider& p) : p_(p) {}

  // Mostly within [lo, hi]; now and then a value of kSpecialReals.
  double real(double lo, double hi) {
    // (The provider gives the lower end of every range once its bytes are used up, so the
    // special values and the rare branches sit at the upper end.)
    if (p_.ConsumeIntegralInRange<int>(0, 15) == 15) return p_.PickValueInArray(kSpecialReals);
    if (!std::isfinite(lo) || !std::isfinite(hi)) return 0.0;
    if (hi < lo) std::swap(lo, hi);  // a range from values drawn before
    return p_.ConsumeFloatingPointInRange(lo, hi);
  }
  // Zero in most runs, otherwise within [lo, hi].
  double rarely(double lo, double hi) {
    return p_.ConsumeIntegralInRange<int>(0, 3) == 3 ? real(lo, hi) : 0.0;
  }
  int integer(int lo, int hi) { return p_.ConsumeIntegralInRange<int>(lo, hi); }
  bool flag() { return p_.ConsumeBool(); }

 private:
  FuzzedDataProvider& p_;
};

SoilRowInput soilRow(Values& v, double depth, bool english) {
  const double stress = english ? 5000.0 : 250.0;  // psf or kPa
  SoilRowInput row;
  row.depth = depth;
  const int type = v.integer(0, 40);  // sand, clay or silt; now and then a code of none
  row.property[1] = type < 39 ? 1 + type / 13 : (type == 39 ? 0 : 4);
  row.property[2] = v.rarely(0.0, 2.0);
  row.property[3] = english ? v.real(-10.0, 150.0) : v.real(-2.0, 24.0);
  row.property[4] = v.real(0.0, 50.0);
  row.property[5] = v.rarely(0.0, 120.0);
  row.property[6] = v.rarely(0.0, stress);
  row.property[7] = v.rarely(0.0, 40 * stress);
  row.property[8] = v.real(0.0, stress);
  row.property[9] = row.property[1] == 1 ? v.real(0.0, 100.0) : v.real(0.0, stress);
  row.property[10] = v.real(0.0, 60.0);
  row.property[11] = v.real(0.0, 100.0);
  row.property[12] = v.real(0.0, english ? 600.0 : 30000.0);
  row.property[13] = v.rarely(0.0, stress);
  row.property[14] = v.rarely(0.0, 40 * stress);
  row.property[15] = v.real(0.0, 1.5);
  row.property[16] = v.real(0.0, 1.5);
  row.property[17] = v.rarely(0.0, english ? 2.0 : 50.0);
  row.property[18] = v.rarely(0.0, english ? 2.0 : 50.0);
  row.property[19] = v.rarely(0.0, 1.5);
  return row;
}

InputDeck fuzzedDeck(Values& v) {
  InputDeck d;
  const int system = v.integer(0, 20);
  d.unitSystem = system < 10 ? 1 : system < 20 ? 2 : 3;
  const bool english = d.unitSystem == 1;
  const double foot = english ? 1.0 : 0.3048;  // lengths
  const double inch = english ? 1.0 : 25.4;    // diameters

  d.outputInterval = v.integer(1, 26) % 26;
  d.pileEnd = v.integer(0, 1);
  d.pileType = v.integer(1, 7);
  d.perimeter = v.rarely(0.0, 200.0 * inch);
  d.tipArea = v.rarely(0.0, english ? 2000.0 : 1.0);
  d.outsideDiameter = v.real(12.0 * inch, 80.0 * inch);
  d.insideDiameter = v.flag() ? d.outsideDiameter * v.real(0.0, 1.0) : 0.0;
  d.elasticModulus = english ? v.real(1.0e6, 3.0e7) : v.real(1.0e7, 2.1e8);
  d.totalLength = v.real(30.0 * foot, 200.0 * foot);
  d.stickup = v.rarely(-1.0, 20.0 * foot);
  d.enhancedEndLength = v.rarely(0.0, 20.0 * foot);
  d.enhancedEndInsideDiameter = v.rarely(0.0, d.outsideDiameter);
  d.batterAngle = v.rarely(-45.0, 45.0);
  d.zeroFrictionLength = v.rarely(0.0, 30.0 * foot);
  d.taperAngle = v.rarely(0.0, 2.0);
  d.cptDataSwitch = v.integer(0, 2);
  d.loadTransferMethod = d.cptDataSwitch == 1 ? v.integer(1, 9) : v.integer(1, 5);
  d.reducedResistanceSwitch = v.integer(0, 1);
  for (int& selected : d.methodSelected) selected = v.integer(0, 1);

  const double embedded = d.totalLength - d.stickup;
  const double needed = embedded + 2.0 * d.outsideDiameter / (english ? 12.0 : 1000.0);
  d.profileBottomDepth = needed + v.real(0.0, 30.0 * foot);
  // Mostly no more than 500 segments (and so no more than 501 steps); a fine grid in some runs
  // only, as its runs are slow.
  const double segments = v.flag() ? 480.0 : 60.0;
  d.lengthIncrement = v.real(std::max(0.05 * foot, d.profileBottomDepth / segments), 5.0 * foot);
  d.crossSectionArea = v.rarely(0.0, english ? 500.0 : 0.3);

  const int layers = v.integer(1, v.flag() ? 40 : 6);
  d.soil.clear();
  double depth = v.rarely(-2.0, 5.0);
  const double layerThickness = d.profileBottomDepth / layers;
  for (int layer = 0; layer < layers; ++layer) {
    d.soil.push_back(soilRow(v, depth, english));
    depth += v.flag() ? layerThickness : v.real(-1.0, 2.0 * layerThickness);
    d.soil.push_back(soilRow(v, depth, english));
    if (v.integer(0, 7) == 0) depth += v.real(0.0, 2.0);  // a gap before the next layer
  }

  d.tzDepthSwitch = v.integer(0, 1);
  if (d.tzDepthSwitch == 1) {
    const int count = v.integer(0, v.flag() ? 100 : 5);
    for (int k = 0; k < count; ++k) d.tzDepths.push_back(v.real(-5.0, embedded + 10.0));
  }
  d.loadingType = v.integer(0, 1);
  d.tensionReductionFactor = v.real(0.0, 1.5);
  d.icpClayDrained = v.integer(0, 1);
  d.plugCondition = v.integer(0, 2);
  d.usaceLongPile = v.integer(0, 1);
  d.sectionOption = v.integer(0, 3);
  const int sections = v.integer(0, v.flag() ? 100 : 5);
  for (int k = 0; k < sections; ++k) {
    d.sections.push_back({v.real(0.0, d.totalLength), v.real(0.0, english ? 500.0 : 0.3)});
  }
  d.usaceCriticalDepthMethod = v.integer(0, 2);
  d.usaceCriticalDepth = v.real(0.0, 60.0 * foot);
  d.tzModifierSwitch = v.integer(0, 1);
  if (d.tzModifierSwitch == 1) {
    const int rows = v.integer(0, v.flag() ? 100 : 5);
    for (int k = 0; k < rows; ++k) {
      d.tzModifiers.push_back(
          {v.real(-5.0, d.profileBottomDepth), v.real(0.0, 3.0), v.real(0.0, 3.0)});
    }
  }
  d.tipMovementSwitch = v.integer(0, 1);
  if (d.tipMovementSwitch == 1) {
    const int count = v.integer(0, 20);
    for (int k = 0; k < count; ++k) d.tipMovements.push_back(v.real(0.0, english ? 5.0 : 0.1));
  }
  d.tipModifierSwitch = v.integer(0, 1);
  d.tipLoadMultiplier = v.real(0.0, 3.0);
  d.tipMovementMultiplier = v.real(0.0, 3.0);
  return d;
}

std::optional<std::string> fuzzedCpt(Values& v, double bottom) {
  if (v.integer(0, 5) == 0) return std::nullopt;
  const int points = v.integer(0, v.integer(0, 9) == 0 ? 1000 : 40);
  std::string text = "0 " + std::to_string(points) + "\n";
  double depth = v.rarely(-1.0, 2.0);
  for (int k = 0; k < points; ++k) {
    char line[64];
    std::snprintf(line, sizeof line, "%.9g %.9g\n", depth, v.real(0.0, 40000.0));
    text += line;
    depth += v.flag() ? bottom / (points + 1) : v.real(-0.5, 3.0);
  }
  return text;
}

// With QUARN_FUZZ_STATUSES set, the count of runs by status and the commonest messages are
// printed at the end: most runs should complete (status 0), or the values are too wild to reach
// the methods.
std::array<long, 4> statusCounts{};
std::map<std::string, long> messageCounts;

void printStatusCounts() {
  std::fprintf(stderr, "statuses: 0: %ld, 1: %ld, 3: %ld\n", statusCounts[0], statusCounts[1],
               statusCounts[3]);
  std::vector<std::pair<long, std::string>> common;
  for (const auto& [message, count] : messageCounts) common.emplace_back(count, message);
  std::sort(common.rbegin(), common.rend());
  for (std::size_t i = 0; i < common.size() && i < 12; ++i) {
    std::fprintf(stderr, "%8ld %s\n", common[i].first, common[i].second.c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (std::getenv("QUARN_FUZZ_STATUSES")) std::atexit(printStatusCounts);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  Values values(provider);
  const InputDeck deck = fuzzedDeck(values);
  const std::optional<std::string> cpt = fuzzedCpt(values, deck.profileBottomDepth);
  std::string message;
  const int status = quarn::fuzz::runAndCheck(quarn::testing::renderInputDeck(deck), cpt, &message);
  ++statusCounts[static_cast<std::size_t>(status)];
  ++messageCounts[message.substr(0, 60)];
  return 0;
}
