// A small plot data file and its report, written out by hand in the engine's column layouts, for
// the tests of the tools that read them back.
#pragma once

#include <string>

namespace quarn::testing {

// `text` right-aligned in `width` columns.
inline std::string right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Capacity row: 2X, F7.2, 2X, F8.1, 2X, F8.1, 2X, F9.1, 2X, F9.3
inline std::string capacityRow(const char* length, const char* skin, const char* end,
                               const char* ultimate, const char* unitFriction) {
  return "  " + right(length, 7) + "  " + right(skin, 8) + "  " + right(end, 8) + "  " +
         right(ultimate, 9) + "  " + right(unitFriction, 9) + "\n";
}

// Curve node: 8X, I5, I11, E16.4
inline std::string curveNode(const char* number, const char* points, const char* depth) {
  return std::string(8, ' ') + right(number, 5) + right(points, 11) + right(depth, 16) + "\n";
}

// Curve point: 40X, E17.4, E16.4
inline std::string curvePoint(const char* t, const char* z) {
  return std::string(40, ' ') + right(t, 17) + right(z, 16) + "\n";
}

// Ten points of a curve whose t rises as 0, 1, ... 9 (times `scale`) with z = 0.01 * point.
inline std::string tenPoints(int scale) {
  static const char* kZ[] = {"0.0000E+00", "0.1000E-01", "0.2000E-01", "0.3000E-01", "0.4000E-01",
                             "0.5000E-01", "0.6000E-01", "0.7000E-01", "0.8000E-01", "0.9000E-01"};
  static const char* kT1[] = {"0.0000E+00", "0.1000E+01", "0.2000E+01", "0.3000E+01", "0.4000E+01",
                              "0.5000E+01", "0.6000E+01", "0.7000E+01", "0.8000E+01", "0.9000E+01"};
  static const char* kT2[] = {"0.0000E+00", "0.2000E+01", "0.4000E+01", "0.6000E+01", "0.8000E+01",
                              "0.1000E+02", "0.1200E+02", "0.1400E+02", "0.1600E+02", "0.1800E+02"};
  std::string text;
  for (int p = 0; p < 10; ++p) text += curvePoint(scale == 1 ? kT1[p] : kT2[p], kZ[p]);
  return text;
}

// Tip curve point: E18.4, E19.4
inline std::string tipPoint(const char* load, const char* movement) {
  return right(load, 18) + right(movement, 19) + "\n";
}

// Load distribution: 3X, E10.3, 3X, E10.3, 3X, E10.3
inline std::string distributionPoint(const char* distance, const char* load, const char* movement) {
  return "   " + right(distance, 10) + "   " + right(load, 10) + "   " + right(movement, 10) + "\n";
}

// Load-settlement row: E17.4, 3E16.4
inline std::string settlementRow(const char* topLoad, const char* topMove, const char* tipLoad,
                                 const char* tipMove) {
  return right(topLoad, 17) + right(topMove, 16) + right(tipLoad, 16) + right(tipMove, 16) + "\n";
}

// The capacity part: English, two tables (FHWA, API) of three rows, API feeding the t-z curves.
// FHWA's last end bearing overflowed its field (asterisks), and so did its ultimate capacity.
inline std::string sampleCapacityPart() {
  return std::string(" 2 3 1 4\n") + capacityRow("0.00", "0.0", "10.0", "10.0", "0.000") +
         capacityRow("5.00", "12.5", "20.0", "32.5", "0.250") +
         capacityRow("10.00", "40.0", "********", "*********", "0.500") +
         capacityRow("0.00", "0.0", "8.0", "8.0", "0.000") +
         capacityRow("5.00", "10.0", "16.0", "26.0", "0.200") +
         capacityRow("10.00", "30.0", "-4.5", "25.5", "0.400");
}

// The load-settlement part: two t-z curves, the tip curve, two tip movements over three segments
// and the load-settlement curve. The second load-settlement row has a top movement too wide for
// its field, touching its neighbours.
inline std::string sampleLoadSettlementPart() {
  std::string text = " 2\n";
  text += curveNode("1", "10", "0.0000E+00") + tenPoints(1);
  text += curveNode("2", "10", "0.1000E+02") + tenPoints(2);
  static const char* kLoad[] = {"0.0000E+00", "0.6250E+00", "0.1250E+01", "0.2500E+01",
                                "0.5000E+01", "0.7500E+01", "0.9000E+01", "0.1000E+02",
                                "0.1000E+02", "0.1000E+02"};
  static const char* kMove[] = {"0.0000E+00", "0.1200E-01", "0.2400E-01", "0.4800E-01",
                                "0.3120E+00", "0.1008E+01", "0.1752E+01", "0.2400E+01",
                                "0.3600E+01", "0.4800E+01"};
  for (int p = 0; p < 10; ++p) text += tipPoint(kLoad[p], kMove[p]);
  text += " 2\n";
  text += distributionPoint("0.833E+01", "0.125E+01", "0.100E-03");
  text += distributionPoint("0.500E+01", "0.300E+01", "0.110E-03");
  text += distributionPoint("0.167E+01", "0.500E+01", "0.120E-03");
  text += distributionPoint("0.833E+01", "0.250E+01", "0.100E-02");
  text += distributionPoint("0.500E+01", "0.600E+01", "0.110E-02");
  text += distributionPoint("0.167E+01", "0.100E+02", "0.120E-02");
  text += settlementRow("0.6000E+01", "0.1250E-03", "0.6250E-01", "0.1000E-03");
  text += settlementRow("0.1200E+02", "****************", "0.1250E+00", "0.1000E-02");
  return text;
}

// One verification curve, the second of the listed depths (the first lay outside the soil).
inline std::string sampleVerificationPart() {
  return " 1\n" + curveNode("2", "10", "0.2000E+02") + tenPoints(1);
}

inline std::string samplePlotFile() {
  return sampleCapacityPart() + sampleLoadSettlementPart() + sampleVerificationPart();
}

// The lines of a report that name its tables, in the layouts of the title boxes and headings.
inline std::string sampleReport(bool tension = false) {
  std::string text =
      "     =========================================================================\n"
      "\n\n\n1\n"
      "          *********************\n"
      "          * INPUT INFORMATION *\n"
      "          *********************\n"
      "\n\n\n"
      "          Sample pile #1                                                        \n"
      "\n"
      "          DESIGNER   : A. Engineer\n"
      "\n\n\n"
      "                            **********************\n"
      "                            *  FED. HWY. METHOD  *\n"
      "                            **********************\n"
      "\n";
  text += tension ? "          BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY\n"
                  : "          BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY\n";
  text +=
      "\n\n\n"
      "                            **********************\n"
      "                            *  API RP-2A (2010)  *\n"
      "                            **********************\n";
  return text;
}

}  // namespace quarn::testing
