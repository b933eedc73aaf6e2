/*
 * Converts between an InputDeck and its labelled text, TOML or JSON. Reading turns either format
 * into one toml tree, which readDeck checks against tables of keys, kinds and defaults; writing
 * builds one ordered JSON tree from the same tables, then dumps it as JSON or prints it as TOML
 * with units in comments. A refused value throws Refusal, which parseLabelledInput turns into a
 * message, a fresh deck and status 3. The unit system is read before anything else, since a CPT
 * file's readings are brought into it, and readDeck finds two of the groups by their position.
 */
#include "tools/labelled_input.hpp"

#include <toml++/toml.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tools/cpt_import.hpp"

namespace quarn::tools {

namespace {

using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------------------------------------
// The schema.

enum class Kind {
  text,     // a string
  real,     // a number (an integer is taken as the same real)
  integer,  // an integer
  flag,     // true (1) or false (0), or any integer as the deck types it
  choice,   // one of the names, or any integer as the deck types it
};

// One number of the deck and the word the labelled form uses for it. Reading searches by name and
// writing by value, so both must be unique within a list.
struct Name {
  int value;
  const char* name;
};

// One key of a group. Just one of the three accessors is set, and it must fit the kind: flag and
// choice store through `integer`, as integer itself does. readField calls the accessor the kind
// implies without testing it for null.
struct Field {
  const char* key;
  Kind kind;
  double* (*real)(InputDeck&) = nullptr;
  std::int32_t* (*integer)(InputDeck&) = nullptr;
  std::string* (*text)(InputDeck&) = nullptr;
  // Held as a double for integer fields too, which cast it back in setDefault and isDefault. Text
  // fields don't use it: their default is the empty text.
  double defaultValue = 0;
  // A required key is refused when missing, and isDefault keeps it in the written form whatever
  // its value.
  bool required = false;
  std::vector<Name> names = {};
  // The units only feed the comments of the written TOML; no value is converted by them.
  const char* englishUnit = "";
  const char* siUnit = "";
};

// Each of these macros fills the three accessor slots by position, in the order real, integer,
// text, so the members of Field can't be reordered without them. The lambdas capture nothing,
// which lets them become plain function pointers.
#define QUARN_REAL(member) [](InputDeck& d) { return &d.member; }, nullptr, nullptr
#define QUARN_INT(member) nullptr, [](InputDeck& d) { return &d.member; }, nullptr
#define QUARN_TEXT(member) nullptr, nullptr, [](InputDeck& d) { return &d.member; }
// The index counts from 0 while kMethods counts from 1: `fhwa` under [methods] is
// methodSelected[0], but as a load_transfer_method it is 1.
#define QUARN_METHOD(i) nullptr, [](InputDeck& d) { return &d.methodSelected[i]; }, nullptr

// The same numbers are tested directly elsewhere: readCptFileKeys takes 1 for English units and
// formatLabelledInput takes 2 for SI.
const std::vector<Name> kUnitNames{{1, "english"}, {2, "si"}};
const std::vector<Name> kPileTypes{{1, "steel_pipe"},
                                   {2, "timber"},
                                   {3, "precast_concrete"},
                                   {4, "raymond_step_taper"},
                                   {5, "raymond_uniform_taper"},
                                   {6, "h_pile"},
                                   {7, "monotube_taper"}};
const std::vector<Name> kPileEnds{{0, "open"}, {1, "closed"}};
const std::vector<Name> kSectionOptions{{0, "computed"}, {1, "single_area"}, {2, "table"}};
const std::vector<Name> kLoadings{{0, "compression"}, {1, "tension"}};
const std::vector<Name> kClayConditions{{0, "undrained"}, {1, "drained"}};
const std::vector<Name> kPlugConditions{{0, "engine"}, {1, "plugged"}, {2, "unplugged"}};
const std::vector<Name> kCriticalDepthMethods{
    {0, "density"}, {1, "effective_stress"}, {2, "given"}};
const std::vector<Name> kMethods{{1, "fhwa"}, {2, "usace"}, {3, "revised_lambda"},
                                 {4, "api"},  {5, "user"},  {6, "ngi"},
                                 {7, "icp"},  {8, "fugro"}, {9, "uwa"}};
// Soil types are stored as doubles in the soil rows, so readSoilLayer and soilValue look them up
// here themselves instead of going through readChoice and choiceValue.
const std::vector<Name> kSoilTypes{{1, "sand"}, {2, "clay"}, {3, "silt"}};

// One table of the labelled form. The order of its fields is the order in which they are read and
// written.
struct Group {
  const char* name;
  std::vector<Field> fields;
};

// The whole schema of the plain tables, built on the first call and shared by reader and writer.
// Positions matter: readDeck takes index 1 for pile and index 4 for load_settlement, so a new
// group goes at the end, or those indices change with it. Lists such as pile.sections are no
// fields and are handled apart.
const std::vector<Group>& groups() {
  static const std::vector<Group> all{
      {"project",
       {{"title", Kind::text, QUARN_TEXT(projectTitle)},
        {"designer", Kind::text, QUARN_TEXT(designer)},
        {"job_number", Kind::text, QUARN_TEXT(jobNumber)}}},
      {"pile",
       {{"type", Kind::choice, QUARN_INT(pileType), 0, true, kPileTypes},
        {"end", Kind::choice, QUARN_INT(pileEnd), 0, false, kPileEnds},
        {"outside_diameter", Kind::real, QUARN_REAL(outsideDiameter), 0, false, {}, "in", "mm"},
        {"inside_diameter", Kind::real, QUARN_REAL(insideDiameter), 0, false, {}, "in", "mm"},
        {"perimeter", Kind::real, QUARN_REAL(perimeter), 0, false, {}, "in", "mm"},
        {"tip_area", Kind::real, QUARN_REAL(tipArea), 0, false, {}, "in2", "m2"},
        {"modulus_of_elasticity",
         Kind::real,
         QUARN_REAL(modulusOfElasticity),
         0,
         true,
         {},
         "psi",
         "kPa"},
        {"total_length", Kind::real, QUARN_REAL(totalPileLength), 0, true, {}, "ft", "m"},
        {"stick_up_length", Kind::real, QUARN_REAL(stickUpLength), 0, false, {}, "ft", "m"},
        {"enhanced_end_length", Kind::real, QUARN_REAL(enhancedEndLength), 0, false, {}, "ft", "m"},
        {"enhanced_end_inside_diameter",
         Kind::real,
         QUARN_REAL(enhancedEndInsideDiameter),
         0,
         false,
         {},
         "in",
         "mm"},
        {"batter_angle", Kind::real, QUARN_REAL(batterAngle), 0, false, {}, "degrees", "degrees"},
        {"taper_angle", Kind::real, QUARN_REAL(taperAngle), 0, false, {}, "degrees", "degrees"},
        {"zero_friction_length",
         Kind::real,
         QUARN_REAL(zeroFrictionLength),
         0,
         false,
         {},
         "ft",
         "m"},
        {"cross_section_area", Kind::real, QUARN_REAL(crossSectionArea), 0, false, {}, "in2", "m2"},
        {"section_option", Kind::choice, QUARN_INT(sectionOption), 0, false, kSectionOptions}}},
      {"analysis",
       {{"length_increment", Kind::real, QUARN_REAL(lengthIncrement), 0, true, {}, "ft", "m"},
        {"profile_bottom_depth",
         Kind::real,
         QUARN_REAL(profileBottomDepth),
         0,
         true,
         {},
         "ft",
         "m"},
        {"output_interval", Kind::integer, QUARN_INT(outputInterval), 1},
        {"cpt_data", Kind::flag, QUARN_INT(cptSwitch)},
        {"loading", Kind::choice, QUARN_INT(loadingType), 0, false, kLoadings},
        {"tension_reduction_factor", Kind::real, QUARN_REAL(tensionReductionFactor), 1.0},
        {"icp_clay_condition", Kind::choice, QUARN_INT(icpClayCondition), 0, false,
         kClayConditions},
        {"plug_condition", Kind::choice, QUARN_INT(plugCondition), 0, false, kPlugConditions},
        {"usace_long_pile", Kind::flag, QUARN_INT(usaceLongPileOption)},
        {"critical_depth_method", Kind::choice, QUARN_INT(criticalDepthMethod), 0, false,
         kCriticalDepthMethods},
        {"critical_depth", Kind::real, QUARN_REAL(criticalDepth), 0, false, {}, "ft", "m"}}},
      {"methods",
       {{"fhwa", Kind::flag, QUARN_METHOD(0)},
        {"usace", Kind::flag, QUARN_METHOD(1)},
        {"revised_lambda", Kind::flag, QUARN_METHOD(2)},
        {"api", Kind::flag, QUARN_METHOD(3)},
        {"user", Kind::flag, QUARN_METHOD(4)},
        {"ngi", Kind::flag, QUARN_METHOD(5)},
        {"icp", Kind::flag, QUARN_METHOD(6)},
        {"fugro", Kind::flag, QUARN_METHOD(7)},
        {"uwa", Kind::flag, QUARN_METHOD(8)},
        {"unified", Kind::flag, QUARN_INT(unifiedMethod)}}},
      {"load_settlement",
       {{"load_transfer_method", Kind::choice, QUARN_INT(loadTransferMethod), 0, true, kMethods},
        {"reduced_resistance", Kind::flag, QUARN_INT(reducedResistanceSwitch)}}},
  };
  return all;
}

#undef QUARN_REAL
#undef QUARN_INT
#undef QUARN_TEXT
#undef QUARN_METHOD

// One property of a soil layer. The pointer to member lets a single loop fill or read the same
// property in the top row and in the bottom row.
struct SoilProperty {
  const char* key;
  double SoilRowInput::*member;
  double defaultValue = 0;
  bool required = false;
  const char* englishUnit = "";
  const char* siUnit = "";
};

// The soil type first: it is a choice (or a number as the deck types it), handled apart.
const std::vector<SoilProperty>& soilProperties() {
  // Also the order of the keys in a written layer. An omitted property takes its default in both
  // rows, so the two LRFD factors and unified_fst become 1 when left out, not 0.
  static const std::vector<SoilProperty> all{
      {"type", &SoilRowInput::soilType, 0, true},
      {"k", &SoilRowInput::k},
      {"effective_unit_weight", &SoilRowInput::effectiveUnitWeight, 0, false, "pcf", "kN/m3"},
      {"friction_angle", &SoilRowInput::frictionAngle, 0, false, "degrees", "degrees"},
      {"nq", &SoilRowInput::nq},
      {"maximum_unit_friction", &SoilRowInput::maximumUnitFriction, 0, false, "psf", "kPa"},
      {"maximum_unit_bearing", &SoilRowInput::maximumUnitBearing, 0, false, "psf", "kPa"},
      {"undrained_shear_strength", &SoilRowInput::undrainedShearStrength, 0, false, "psf", "kPa"},
      {"remolded_shear_strength_or_blow_count", &SoilRowInput::remoldedShearStrengthOrBlowCount, 0,
       false, "psf; sand: blows", "kPa; sand: blows"},
      {"blow_count_or_yield_stress_ratio", &SoilRowInput::blowCountOrYieldStressRatio},
      {"plasticity_index", &SoilRowInput::property11},
      {"cone_resistance", &SoilRowInput::property12, 0, false, "psf", "kPa"},
      {"user_unit_skin_friction", &SoilRowInput::userUnitSkinFriction, 0, false, "psf", "kPa"},
      {"user_unit_end_bearing", &SoilRowInput::userUnitEndBearing, 0, false, "psf", "kPa"},
      {"lrfd_factor_on_unit_friction", &SoilRowInput::lrfdFactorOnUnitFriction, 1.0},
      {"lrfd_factor_on_unit_bearing", &SoilRowInput::lrfdFactorOnUnitBearing, 1.0},
      {"tip_reference_displacement", &SoilRowInput::tipReferenceDisplacement, 0, false, "in", "mm"},
      {"peak_displacement", &SoilRowInput::peakDisplacement, 0, false, "in", "mm"},
      {"residual_ratio", &SoilRowInput::residualRatio},
      {"unified_fst", &SoilRowInput::unifiedFst, 1.0},
  };
  return all;
}

// ---------------------------------------------------------------------------------------------
// Reading.

// A refused value: the message without the file name, and the line of the node it is about (0:
// unknown, as for JSON).
struct Refusal {
  std::string text;
  std::uint32_t line;
};

// A null node gives 0, and the final message then carries no line number.
std::uint32_t lineOf(const toml::node* node) {
  return node == nullptr ? 0 : node->source().begin.line;
}

// Declared ahead because the messages of the reader quote strings with the same function the TOML
// writer uses.
std::string tomlString(const std::string& text);

// A value as the message shows it: a string quoted as TOML writes it, a number or a boolean as is.
std::string shown(const toml::node& node) {
  // Tables and arrays are named by kind only, so that a long list doesn't fill the message.
  if (node.is_table()) return "a table";
  if (node.is_array()) return "an array";
  if (const auto* text = node.as_string()) return tomlString(text->get());
  std::ostringstream out;
  // visit hands over the node as its concrete type; the compile-time test lets only single values
  // be printed.
  node.visit([&](const auto& value) {
    if constexpr (toml::is_value<decltype(value)>) out << value;
  });
  return out.str();
}

// Ends the reading with the offending value in the message: for output_interval = 2.5 the text is
// "analysis.output_interval: expected an integer, got 2.5". Being noreturn, it lets the readers
// below end on it without a return value.
[[noreturn]] void refuse(const std::string& where, const std::string& what,
                         const toml::node& node) {
  throw Refusal{where + ": " + what + ", got " + shown(node), lineOf(&node)};
}

// The form for a key that is missing or has no place, where there is no value worth showing. For a
// missing key the callers pass the enclosing table, so the message points at the line of that
// table; null gives no line.
[[noreturn]] void refuseAt(const std::string& where, const std::string& what,
                           const toml::node* node) {
  throw Refusal{where + ": " + what, lineOf(node)};
}

// An integer is widened, so `12` and `12.0` read alike. The TOML values nan and inf are
// floating-point nodes and pass; readCptPoints tests for nan itself where it matters.
double readReal(const toml::node& node, const std::string& where) {
  if (const auto* real = node.as_floating_point()) return real->get();
  if (const auto* integer = node.as_integer()) return static_cast<double>(integer->get());
  refuse(where, "expected a number", node);
}

// A real is refused even when it is whole: 2.0 is no integer node.
std::int32_t readInteger(const toml::node& node, const std::string& where) {
  const auto* integer = node.as_integer();
  if (integer == nullptr) refuse(where, "expected an integer", node);
  const std::int64_t value = integer->get();
  // The bounds are compared in 64 bits, before the cast: 2147483647 is kept, while 2147483648 is
  // refused instead of changing its value on narrowing.
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    refuse(where, "expected an integer of at most 10 digits", node);
  }
  return static_cast<std::int32_t>(value);
}

// The trailing comma is wanted: callers append the last alternative, giving `"english", "si", or
// an integer`.
std::string namesList(const std::vector<Name>& names) {
  std::string list;
  for (const Name& name : names) list += "\"" + std::string(name.name) + "\", ";
  return list;
}

// Names must match exactly, case included. A string that matches none leaves the loop and reaches
// the refusal at the end, as does a node that is neither string nor integer.
std::int32_t readChoice(const toml::node& node, const std::vector<Name>& names,
                        const std::string& where) {
  if (const auto* text = node.as_string()) {
    for (const Name& name : names) {
      if (text->get() == name.name) return name.value;
    }
  } else if (node.is_integer()) {
    // The number isn't held against the names, so one without a name is kept as typed; choiceValue
    // writes such a number back as a number.
    return readInteger(node, where);
  }
  refuse(where, "expected one of " + namesList(names) + "or an integer", node);
}

// Integers other than 0 and 1 are kept as typed, and fieldValue writes them back as integers, so
// such a deck survives a round trip.
std::int32_t readFlag(const toml::node& node, const std::string& where) {
  if (const auto* flag = node.as_boolean()) return flag->get() ? 1 : 0;
  if (node.is_integer()) return readInteger(node, where);
  refuse(where, "expected true or false", node);
}

// The reference points into the tree and is good only as long as the tree is. arrayAt below works
// the same way.
const toml::table& tableAt(const toml::node& node, const std::string& where) {
  const auto* table = node.as_table();
  if (table == nullptr) refuse(where, "expected a table", node);
  return *table;
}

const toml::array& arrayAt(const toml::node& node, const std::string& where) {
  const auto* array = node.as_array();
  if (array == nullptr) refuse(where, "expected an array", node);
  return *array;
}

// The kind picks both the check and the accessor. readGroup calls this only for keys that are
// present; absent ones go to setDefault.
void readField(const Field& field, const toml::node& node, const std::string& where,
               InputDeck& deck) {
  switch (field.kind) {
    case Kind::text: {
      const auto* text = node.as_string();
      if (text == nullptr) refuse(where, "expected a string", node);
      *field.text(deck) = text->get();
      return;
    }
    case Kind::real:
      *field.real(deck) = readReal(node, where);
      return;
    case Kind::integer:
      *field.integer(deck) = readInteger(node, where);
      return;
    case Kind::flag:
      *field.integer(deck) = readFlag(node, where);
      return;
    case Kind::choice:
      *field.integer(deck) = readChoice(node, field.names, where);
      return;
  }
}

// Text fields are left alone, since readDeck has just put a fresh InputDeck in place. Of the rest,
// exactly one accessor is set: a missing output_interval becomes 1, a missing
// tension_reduction_factor 1.0.
void setDefault(const Field& field, InputDeck& deck) {
  if (field.real != nullptr) *field.real(deck) = field.defaultValue;
  if (field.integer != nullptr)
    *field.integer(deck) = static_cast<std::int32_t>(field.defaultValue);
}

// Positions in messages count from 1, as "load_settlement.tz_depths 3" for the third value. An
// empty array gives an empty list and is no error.
std::vector<double> readList(const toml::node& node, const std::string& where) {
  std::vector<double> values;
  const toml::array& array = arrayAt(node, where);
  for (std::size_t i = 0; i < array.size(); ++i) {
    values.push_back(readReal(*array.get(i), where + " " + std::to_string(i + 1)));
  }
  return values;
}

// The keys of a row table ([[pile.sections]], [[load_settlement.tz_multipliers]]).
template <typename Row>
std::vector<Row> readRows(const toml::node& node, const std::string& where, const char* rowName,
                          const std::vector<std::pair<const char*, double Row::*>>& keys) {
  // Each row must hold all of `keys` and nothing else. The pairs of key and pointer to member let
  // one function serve pile sections and t-z multipliers; an empty array gives no rows.
  std::vector<Row> rows;
  const toml::array& array = arrayAt(node, where);
  for (std::size_t i = 0; i < array.size(); ++i) {
    // The row is named in words rather than by path, as in "pile section 2, distance".
    const std::string rowWhere = std::string(rowName) + " " + std::to_string(i + 1);
    const toml::table& table = tableAt(*array.get(i), rowWhere);
    Row row;
    for (const auto& [key, member] : keys) {
      const toml::node* value = table.get(key);
      if (value == nullptr) refuseAt(rowWhere + ", " + key, "missing required value", &table);
      row.*member = readReal(*value, rowWhere + ", " + key);
    }
    // Unknown keys are looked for after the required ones, so a misspelt `distanc` is reported as
    // a missing distance first.
    for (const auto& [key, value] : table) {
      bool known = false;
      // str() gives a string view, so this compares the characters and not the pointers.
      for (const auto& entry : keys) known = known || key.str() == entry.first;
      if (!known) refuseAt(rowWhere + ", " + std::string(key.str()), "unknown key", &value);
    }
    rows.push_back(row);
  }
  return rows;
}

// Fills every field of the group, from the table or with its default. An absent group comes here
// as an empty table, so it gets its defaults or is refused for its first required key. Unknown
// keys are not noticed here; readDeck looks for them afterwards.
void readGroup(const Group& group, const toml::table& table, InputDeck& deck) {
  for (const Field& field : group.fields) {
    const std::string where = std::string(group.name) + "." + field.key;
    if (const toml::node* node = table.get(field.key)) {
      readField(field, *node, where, deck);
    } else if (field.required) {
      refuseAt(where, "missing required value", &table);
    } else {
      setDefault(field, deck);
    }
  }
}

// True only for the plain fields. Lists such as `sections` or `tz_depths` give false, so callers
// have to let those through themselves.
bool isGroupField(const Group& group, std::string_view key) {
  for (const Field& field : group.fields) {
    if (key == field.key) return true;
  }
  return false;
}

// One layer becomes two soil rows, one for its top and one for its bottom. A property given as a
// single value goes into both rows; one given as a table with top and bottom varies over the
// layer.
void readSoilLayer(const toml::table& table, const std::string& where, InputDeck& deck) {
  SoilRowInput top;
  SoilRowInput bottom;
  for (const char* key : {"top", "bottom"}) {
    const toml::node* node = table.get(key);
    if (node == nullptr) refuseAt(where + ", " + key, "missing required value", &table);
    // The key is made a string so that the characters are compared, not two pointers.
    SoilRowInput& row = std::string(key) == "top" ? top : bottom;
    row.depth = readReal(*node, where + ", " + key);
  }
  for (const SoilProperty& property : soilProperties()) {
    const std::string propertyWhere = where + ", " + property.key;
    const toml::node* node = table.get(property.key);
    // The soil type is recognised by its member, not by its position in the list.
    const bool isType = property.member == &SoilRowInput::soilType;
    // Reads one end's value. A known soil name becomes its number, so "clay" gives 2.0; the cast
    // to double is needed because both return statements must agree on the deduced type.
    auto readOne = [&](const toml::node& value, const std::string& valueWhere) {
      if (isType && value.is_string()) {
        for (const Name& name : kSoilTypes) {
          if (value.as_string()->get() == name.name) return double(name.value);
        }
      }
      // A soil name that matched nothing above arrives here too and is refused with the list of
      // names. Any number passes, whole or not.
      if (isType && !value.is_number()) {
        refuse(valueWhere, "expected one of " + namesList(kSoilTypes) + "or a number", value);
      }
      return readReal(value, valueWhere);
    };
    if (node == nullptr) {
      if (property.required) refuseAt(propertyWhere, "missing required value", &table);
      // Both rows get the default, which is what lets labelledTree leave such a property out.
      top.*property.member = bottom.*property.member = property.defaultValue;
    } else if (const auto* pair = node->as_table()) {
      // Once a property is a table both of its ends are required; one end alone isn't carried over
      // to the other.
      for (const char* key : {"top", "bottom"}) {
        const toml::node* value = pair->get(key);
        if (value == nullptr) {
          refuseAt(propertyWhere + "." + key, "missing required value", node);
        }
        SoilRowInput& row = std::string(key) == "top" ? top : bottom;
        row.*property.member = readOne(*value, propertyWhere + "." + key);
      }
      for (const auto& [key, value] : *pair) {
        if (key.str() != "top" && key.str() != "bottom") {
          refuseAt(propertyWhere + "." + std::string(key.str()), "unknown key", &value);
        }
      }
    } else {
      top.*property.member = bottom.*property.member = readOne(*node, propertyWhere);
    }
  }
  // Without this pass a misspelt optional property would go unnoticed and the layer would run with
  // its default.
  for (const auto& [key, value] : table) {
    bool known = key.str() == "top" || key.str() == "bottom";
    for (const SoilProperty& property : soilProperties())
      known = known || key.str() == property.key;
    if (!known) refuseAt(where + ", " + std::string(key.str()), "unknown key", &value);
  }
  // The bottom has to follow its top directly: the writer takes the rows two by two.
  deck.soilRows.push_back(top);
  deck.soilRows.push_back(bottom);
}

// What reading a labelled input needs besides its text: the folder a CPT file it names is found
// in (the labelled file's own), and where to put the note of a CPT file's readings averaged.
struct ReadContext {
  // Empty when the labelled file was named without a folder; a relative CPT path then stays as it
  // is.
  std::filesystem::path folder;
  // May be null, and then the note about averaged readings is dropped.
  std::string* note = nullptr;
};

// `[cpt] file = "site.gef"` (with `test = "LOCA_ID"` or `"LOCA_ID/TESN"` for a file holding
// several tests): the file's readings as the run's CPT points, in the run's units, with the
// sleeve friction, u2 and qt beside them where the file has them; more readings than a run takes
// are averaged (the note says so). Nothing happens without `file`.
void readCptFileKeys(const toml::table& cptTable, const ReadContext& context, InputDeck& deck) {
  // The keys are checked against each other before the CPT file is opened, so a contradictory
  // table is refused even when the file isn't there.
  const toml::node* fileNode = cptTable.get("file");
  const toml::node* testNode = cptTable.get("test");
  if (fileNode == nullptr) {
    if (testNode != nullptr) refuseAt("cpt.test", "given without cpt.file", testNode);
    return;
  }
  const auto* fileName = fileNode->as_string();
  if (fileName == nullptr) refuse("cpt.file", "expected the name of a CPT file", *fileNode);
  // Points and file would both fill cptPoints, so only one of them may be given.
  if (const toml::node* points = cptTable.get("points")) {
    refuseAt("cpt.points", "given with cpt.file: give the points or the file, not both", points);
  }
  if (const toml::node* columns = cptTable.get("columns")) {
    refuseAt("cpt.columns", "given with cpt.file: the file names its own columns", columns);
  }
  std::string testId;
  if (testNode != nullptr) {
    const auto* test = testNode->as_string();
    if (test == nullptr) refuse("cpt.test", "expected a test id, as \"CPT01/2\"", *testNode);
    testId = test->get();
  }
  std::filesystem::path path = std::filesystem::path(fileName->get());
  // A relative name is taken from the folder of the labelled file, not from the working directory:
  // `site.gef` named in jobs/a.toml is looked for as jobs/site.gef.
  if (path.is_relative()) path = context.folder / path;
  // Tidied as text only, so jobs/../site.gef becomes site.gef. The same form opens the file and
  // names it in the messages.
  const std::string shownPath = path.lexically_normal().string();
  CptFile file;
  std::string message;
  if (readCptFile(shownPath, file, message) != 0) refuseAt("cpt.file", message, fileNode);
  const CptTest* test = selectCptTest(file, testId, shownPath, message);
  if (test == nullptr) {
    if (testId.empty()) message.replace(message.find("--test"), 6, "cpt.test");
    // The blame goes to the key that made the choice: cpt.test when a test was asked for, else
    // cpt.file.
    refuseAt(testId.empty() ? "cpt.file" : "cpt.test", message,
             testId.empty() ? fileNode : testNode);
  }
  std::string note;
  // This needs deck.unitSystem, which is why readDeck reads `units` before anything else.
  CptRunData data = cptRunData(*test, deck.unitSystem == 1, kCptRunPoints, note);
  // Refused here, as the file was named on purpose and the run would otherwise go on without any
  // CPT point.
  if (data.points.empty()) {
    refuseAt("cpt.file",
             shownPath + ": test " + test->id +
                 " has no reading with both a depth and a cone resistance",
             fileNode);
  }
  // Only a note with text is passed on; parseLabelledInput has cleared the caller's string
  // beforehand, so an empty one means there was nothing to tell.
  if (!note.empty() && context.note != nullptr) {
    *context.note = shownPath + ", test " + test->id + ": " + note;
  }
  deck.cptPoints = std::move(data.points);
  deck.cptSleeveFriction = std::move(data.sleeveFriction);
  deck.cptPorePressure = std::move(data.porePressure);
  deck.cptCorrectedConeResistance = std::move(data.correctedConeResistance);
}

// The columns a CPT point may carry, by the name `columns` gives them; depth and qc always.
enum class CptColumn { depth, qc, fs, u2, qt };
// A column with its key in the labelled form and the wording used for it in messages.
struct CptColumnName {
  CptColumn column;
  const char* name;
  const char* description;
};
// The entries must stand in the order of the enum, since readCptPoints uses the enum's value as
// the index: CptColumn::u2 is 3, and entry 3 has to be "u2".
constexpr CptColumnName kCptColumns[] = {{CptColumn::depth, "depth", "depth"},
                                         {CptColumn::qc, "qc", "cone resistance"},
                                         {CptColumn::fs, "fs", "sleeve friction"},
                                         {CptColumn::u2, "u2", "pore pressure u2"},
                                         {CptColumn::qt, "qt", "corrected cone resistance"}};

bool isCptKey(std::string_view key) {
  return key == "points" || key == "columns" || key == "file" || key == "test";
}

// The columns of the points: `columns` when given (depth and qc among them, each once), else
// depth and qc.
std::vector<CptColumn> readCptColumns(const toml::table& cptTable) {
  // The order given is kept and may be any: ["qc", "depth"] is accepted, and each point then
  // starts with its cone resistance.
  const toml::node* node = cptTable.get("columns");
  if (node == nullptr) return {CptColumn::depth, CptColumn::qc};
  std::vector<CptColumn> columns;
  const toml::array& array = arrayAt(*node, "cpt.columns");
  for (std::size_t i = 0; i < array.size(); ++i) {
    const toml::node& item = *array.get(i);
    const std::string where = "cpt.columns " + std::to_string(i + 1);
    const auto* text = item.as_string();
    const CptColumnName* found = nullptr;
    for (const CptColumnName& c : kCptColumns) {
      // An item that is no string never matches, so it meets the same refusal as an unknown name.
      if (text != nullptr && text->get() == c.name) found = &c;
    }
    if (found == nullptr) {
      refuse(where, "expected one of \"depth\", \"qc\", \"fs\", \"u2\", \"qt\"", item);
    }
    // With a column named twice, the later number of each point would overwrite the earlier one.
    if (std::find(columns.begin(), columns.end(), found->column) != columns.end()) {
      refuse(where, "a column named twice", item);
    }
    columns.push_back(found->column);
  }
  for (const CptColumn required : {CptColumn::depth, CptColumn::qc}) {
    if (std::find(columns.begin(), columns.end(), required) == columns.end()) {
      refuseAt("cpt.columns", "the depth and qc columns are required", node);
    }
  }
  return columns;
}

// The points of `[cpt]`, one list of numbers per point in the order of `columns`; fs, u2 and qt
// go beside the points (nan: a point without that reading).
void readCptPoints(const toml::table& cptTable, InputDeck& deck) {
  // The columns are checked before the points are looked for, so a faulty `columns` is refused
  // even in a table without points.
  const std::vector<CptColumn> columns = readCptColumns(cptTable);
  const toml::node* points = cptTable.get("points");
  if (points == nullptr) return;
  const auto has = [&columns](CptColumn c) {
    return std::find(columns.begin(), columns.end(), c) != columns.end();
  };
  // The shape of a point for the messages, built once for all of them. With the columns depth, qc
  // and fs it reads "expected [depth, cone resistance, sleeve friction]".
  std::string expected = "expected [";
  for (std::size_t j = 0; j < columns.size(); ++j) {
    expected +=
        (j ? ", " : "") + std::string(kCptColumns[static_cast<int>(columns[j])].description);
  }
  expected += "]";
  const toml::array& array = arrayAt(*points, "cpt.points");
  for (std::size_t i = 0; i < array.size(); ++i) {
    const std::string where = "CPT point " + std::to_string(i + 1);
    const toml::node& pointNode = *array.get(i);
    const auto* point = pointNode.as_array();
    // Every point carries a number for each column, no fewer and no more; a reading that is absent
    // is written as nan.
    if (point == nullptr || point->size() != columns.size()) refuse(where, expected, pointNode);
    CptPointInput reading;
    double fs = 0, u2 = 0, qt = 0;
    for (std::size_t j = 0; j < columns.size(); ++j) {
      const CptColumnName& name = kCptColumns[static_cast<int>(columns[j])];
      const double value = readReal(*point->get(j), where + ", " + name.description);
      // nan marks a missing fs, u2 or qt. Depth and cone resistance have no such form, because a
      // point can't do without them.
      if (std::isnan(value) && (columns[j] == CptColumn::depth || columns[j] == CptColumn::qc)) {
        refuse(where + ", " + name.description, "expected a number", *point->get(j));
      }
      switch (columns[j]) {
        case CptColumn::depth:
          reading.depth = value;
          break;
        case CptColumn::qc:
          reading.coneResistance = value;
          break;
        case CptColumn::fs:
          fs = value;
          break;
        case CptColumn::u2:
          u2 = value;
          break;
        case CptColumn::qt:
          qt = value;
          break;
      }
    }
    deck.cptPoints.push_back(reading);
    // Each of the three lists stays empty or grows in step with cptPoints. cptTree relies on that:
    // it writes a list only when its length equals the number of points.
    if (has(CptColumn::fs)) deck.cptSleeveFriction.push_back(fs);
    if (has(CptColumn::u2)) deck.cptPorePressure.push_back(u2);
    if (has(CptColumn::qt)) deck.cptCorrectedConeResistance.push_back(qt);
  }
}

// Reads the deck in a fixed order, whatever the order in the text: units, plain groups, the lists
// of pile and load_settlement, soil, CPT. Unknown keys are looked for after the known ones of each
// group, so one mistake can show up first as a missing value.
void readDeck(const toml::table& root, const ReadContext& context, InputDeck& deck) {
  // The rows below are appended, so what an earlier reading left in the deck has to go first.
  deck = InputDeck{};
  const toml::node* units = root.get("units");
  if (units == nullptr) refuseAt("units", "missing required value", nullptr);
  deck.unitSystem = readChoice(*units, kUnitNames, "units");

  for (const Group& group : groups()) {
    const toml::node* node = root.get(group.name);
    static const toml::table empty;
    readGroup(group, node == nullptr ? empty : tableAt(*node, group.name), deck);
  }

  if (const toml::node* node = root.get("pile")) {
    // No test for null is needed: the loop over the groups has already passed this node through
    // tableAt.
    const toml::table& pile = *node->as_table();
    if (const toml::node* sections = pile.get("sections")) {
      deck.sectionRows =
          readRows<SectionRowInput>(*sections, "pile.sections", "pile section",
                                    {{"distance", &SectionRowInput::distance},
                                     {"cross_section_area", &SectionRowInput::crossSectionArea}});
    }
    for (const auto& [key, value] : pile) {
      // Index 1 is pile. `sections` is let through by name because it is no field.
      if (key.str() != "sections" && !isGroupField(groups()[1], key.str())) {
        refuseAt("pile." + std::string(key.str()), "unknown key", &value);
      }
    }
  }
  if (const toml::node* node = root.get("load_settlement")) {
    const toml::table& settlement = *node->as_table();
    // Only keys that are present are visited, so a list that isn't given leaves its switch as the
    // fresh InputDeck has it.
    for (const auto& [key, value] : settlement) {
      const std::string where = "load_settlement." + std::string(key.str());
      // A list given as an integer other than 1 is the deck's switch as typed ("no"), no list.
      std::int32_t* listSwitch = key.str() == "tz_depths"        ? &deck.tzDepthSwitch
                                 : key.str() == "tip_movements"  ? &deck.tipMovementSwitch
                                 : key.str() == "tz_multipliers" ? &deck.tzMultiplierSwitch
                                 : key.str() == "tip_curve_multipliers"
                                     ? &deck.tipCurveMultiplierSwitch
                                     : nullptr;
      if (listSwitch != nullptr && value.is_integer()) {
        *listSwitch = readInteger(value, where);
        // 1 is the switch of a list that follows, so a bare 1 would announce values that aren't
        // there. `tz_depths = 2`, say, is kept as the switch 2 with no depths.
        if (*listSwitch == 1) refuse(where, "expected a list, or an integer other than 1", value);
        continue;
      }
      if (key.str() == "tz_depths") {
        // Set for an empty list as well, and the writer then gives `tz_depths = []` back.
        deck.tzDepthSwitch = 1;
        deck.tzDepths = readList(value, where);
      } else if (key.str() == "tip_movements") {
        deck.tipMovementSwitch = 1;
        deck.tipMovements = readList(value, where);
      } else if (key.str() == "tz_multipliers") {
        deck.tzMultiplierSwitch = 1;
        deck.tzMultiplierRows = readRows<TzModifierRowInput>(
            value, where, "t-z multiplier row",
            {{"depth", &TzModifierRowInput::depth},
             {"load_transfer_multiplier", &TzModifierRowInput::loadTransferMultiplier},
             {"movement_multiplier", &TzModifierRowInput::movementMultiplier}});
      } else if (key.str() == "tip_curve_multipliers") {
        deck.tipCurveMultiplierSwitch = 1;
        const toml::table& pair = tableAt(value, where);
        // Takes the two multipliers in whatever order they come; the loop after it finds the one
        // that is missing, as neither has a default here.
        for (const auto& [k, v] : pair) {
          if (k.str() == "load") {
            deck.tipLoadMultiplier = readReal(v, where + ".load");
          } else if (k.str() == "movement") {
            deck.tipMovementMultiplier = readReal(v, where + ".movement");
          } else {
            refuseAt(where + "." + std::string(k.str()), "unknown key", &v);
          }
        }
        for (const char* k : {"load", "movement"}) {
          if (!pair.contains(k)) refuseAt(where + "." + k, "missing required value", &value);
        }
      } else if (!isGroupField(groups()[4], key.str())) {
        refuseAt(where, "unknown key", &value);
      }
    }
  }
  for (std::size_t g = 0; g < groups().size(); ++g) {
    if (g == 1 || g == 4) continue;  // pile and load_settlement: checked above with their lists
    const toml::node* node = root.get(groups()[g].name);
    if (node == nullptr) continue;
    // As with pile, the loop over the groups has already made sure that this node is a table.
    for (const auto& [key, value] : *node->as_table()) {
      if (!isGroupField(groups()[g], key.str())) {
        refuseAt(std::string(groups()[g].name) + "." + std::string(key.str()), "unknown key",
                 &value);
      }
    }
  }

  const toml::node* soil = root.get("soil");
  if (soil == nullptr) refuseAt("soil.layers", "missing required value", nullptr);
  const toml::table& soilTable = tableAt(*soil, "soil");
  for (const auto& [key, value] : soilTable) {
    if (key.str() != "layers") refuseAt("soil." + std::string(key.str()), "unknown key", &value);
  }
  const toml::node* layers = soilTable.get("layers");
  // The key must be there, but the list may be empty: `layers = []` gives a deck without soil
  // rows, and the writer produces just that for one.
  if (layers == nullptr) refuseAt("soil.layers", "missing required value", soil);
  const toml::array& layerArray = arrayAt(*layers, "soil.layers");
  for (std::size_t i = 0; i < layerArray.size(); ++i) {
    const std::string where = "soil layer " + std::to_string(i + 1);
    readSoilLayer(tableAt(*layerArray.get(i), where), where, deck);
  }

  if (const toml::node* cpt = root.get("cpt")) {
    const toml::table& cptTable = tableAt(*cpt, "cpt");
    for (const auto& [key, value] : cptTable) {
      if (!isCptKey(key.str())) refuseAt("cpt." + std::string(key.str()), "unknown key", &value);
    }
    // The file goes first. If one was given, `points` and `columns` have been refused by the time
    // readCptPoints runs, so that call returns at its missing points and leaves the file's
    // readings in place.
    readCptFileKeys(cptTable, context, deck);
    readCptPoints(cptTable, deck);
  }

  // This comes last, so a table misspelt as [piles] is reported as a missing pile.type and not as
  // an unknown key.
  for (const auto& [key, value] : root) {
    bool known = key.str() == "units" || key.str() == "soil" || key.str() == "cpt";
    for (const Group& group : groups()) known = known || key.str() == group.name;
    if (!known) refuseAt(std::string(key.str()), "unknown key", &value);
  }
}

// A JSON document as the TOML tree the reader walks (without lines: the JSON parser keeps none).
std::unique_ptr<toml::node> fromJson(const nlohmann::json& json, const std::string& where,
                                     int depth = 0) {
  // The schema nests four deep; far deeper is no input of ours (and would only use up the stack).
  if (depth > 16) refuseAt(where, "nested too deep", nullptr);
  // Each level adds its key or index to `where`, so that a refusal can name the place without a
  // line number, as in soil.layers[0].top.
  switch (json.type()) {
    case nlohmann::json::value_t::object: {
      auto table = std::make_unique<toml::table>();
      for (const auto& [key, value] : json.items()) {
        // The top object has an empty `where`, so its keys start the path without a dot.
        table->insert(key, *fromJson(value, where.empty() ? key : where + "." + key, depth + 1));
      }
      return table;
    }
    case nlohmann::json::value_t::array: {
      auto array = std::make_unique<toml::array>();
      for (std::size_t i = 0; i < json.size(); ++i) {
        array->push_back(*fromJson(json[i], where + "[" + std::to_string(i) + "]", depth + 1));
      }
      return array;
    }
    case nlohmann::json::value_t::string:
      return std::make_unique<toml::value<std::string>>(json.get<std::string>());
    case nlohmann::json::value_t::boolean:
      return std::make_unique<toml::value<bool>>(json.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return std::make_unique<toml::value<std::int64_t>>(json.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
      // The parser gives integers without a minus sign as unsigned, so a plain 5 passes here. TOML
      // integers are signed 64-bit; a larger number becomes a real, which readReal takes and
      // readInteger refuses.
      if (json.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
        return std::make_unique<toml::value<std::int64_t>>(json.get<std::int64_t>());
      }
      return std::make_unique<toml::value<double>>(json.get<double>());
    case nlohmann::json::value_t::number_float:
      return std::make_unique<toml::value<double>>(json.get<double>());
    default:
      // A missing fs, u2 or qt reading of a CPT point (third column on; JSON has no nan and the
      // writer gives null). Depth and qc, always given, are the first two columns it writes.
      if (json.is_null() && where.rfind("cpt.points[", 0) == 0 &&
          where.substr(where.rfind('[')) != "[0]" && where.substr(where.rfind('[')) != "[1]") {
        // For cpt.points[4][2] the last bracket is "[2]", so the null becomes nan. For
        // cpt.points[4][1], a cone resistance, the test fails and the null is refused below.
        return std::make_unique<toml::value<double>>(std::numeric_limits<double>::quiet_NaN());
      }
      refuseAt(where, "expected a value, got null", nullptr);
  }
}

// ---------------------------------------------------------------------------------------------
// Writing: the labelled form as an ordered JSON tree, dumped as JSON or written as TOML.

Json choiceValue(std::int32_t value, const std::vector<Name>& names) {
  // A number without a name is written as the number itself, which readChoice takes back
  // unchanged.
  for (const Name& name : names) {
    if (name.value == value) return name.name;
  }
  return value;
}

// The deck isn't const because the accessors return pointers that the reader writes through;
// nothing is changed here.
Json fieldValue(const Field& field, InputDeck& deck) {
  switch (field.kind) {
    case Kind::text:
      return *field.text(deck);
    case Kind::real:
      return *field.real(deck);
    case Kind::integer:
      return *field.integer(deck);
    case Kind::flag: {
      const std::int32_t value = *field.integer(deck);
      // Only 0 and 1 have a boolean form. A 3, say, stays an integer, as `true` would read back as
      // 1.
      if (value == 0 || value == 1) return value == 1;
      return value;
    }
    case Kind::choice:
      return choiceValue(*field.integer(deck), field.names);
  }
  return nullptr;
}

// The counterpart of setDefault: a field left out of the text must get exactly its present value
// back when it is read.
bool isDefault(const Field& field, InputDeck& deck) {
  if (field.required) return false;
  if (field.text != nullptr) return field.text(deck)->empty();
  // -0.0 compares equal to a default of 0, so the sign is tested too and a negative zero is
  // written out rather than lost.
  if (field.real != nullptr) {
    return *field.real(deck) == field.defaultValue && !std::signbit(*field.real(deck));
  }
  return *field.integer(deck) == static_cast<std::int32_t>(field.defaultValue);
}

// A soil type without a name, such as 4 or 1.5, stays a number, which the reader accepts.
Json soilValue(double value, bool isType) {
  if (isType) {
    for (const Name& name : kSoilTypes) {
      if (value == name.value) return name.name;
    }
  }
  return value;
}

// `[cpt]`: the points, with `columns` when they carry fs, u2 or qt (each list given for every
// point).
Json cptTree(const InputDeck& deck) {
  const std::size_t count = deck.cptPoints.size();
  const std::pair<const char*, const std::vector<double>*> extras[] = {
      {"fs", &deck.cptSleeveFriction},
      {"u2", &deck.cptPorePressure},
      {"qt", &deck.cptCorrectedConeResistance}};
  Json columns = Json::array({"depth", "qc"});
  for (const auto& [name, values] : extras) {
    // A list of another length can't be matched to the points and is left out. The loop over the
    // points uses the same test, so each point has as many numbers as there are columns.
    if (values->size() == count) columns.push_back(name);
  }
  Json points = Json::array();
  for (std::size_t i = 0; i < count; ++i) {
    Json point = Json::array({deck.cptPoints[i].depth, deck.cptPoints[i].coneResistance});
    for (const auto& [name, values] : extras) {
      if (values->size() == count) point.push_back((*values)[i]);
    }
    points.push_back(point);
  }
  // Depth and qc alone are what readCptColumns assumes without `columns`, so the key is omitted.
  if (columns.size() == 2) return {{"points", points}};
  return {{"columns", columns}, {"points", points}};
}

// Builds the tree that both output formats share. Defaults are omitted and the keys keep their
// order of insertion, which makes the schema's order the order of the text.
Json labelledTree(const InputDeck& constDeck) {
  InputDeck& deck = const_cast<InputDeck&>(constDeck);  // read only: the accessors are shared
  Json root = Json::object();
  root["units"] = choiceValue(deck.unitSystem, kUnitNames);
  for (const Group& group : groups()) {
    Json table = Json::object();
    for (const Field& field : group.fields) {
      if (!isDefault(field, deck)) table[field.key] = fieldValue(field, deck);
    }
    const std::string name = group.name;
    if (name == "pile" && !deck.sectionRows.empty()) {
      Json rows = Json::array();
      for (const SectionRowInput& row : deck.sectionRows) {
        rows.push_back({{"distance", row.distance}, {"cross_section_area", row.crossSectionArea}});
      }
      table["sections"] = rows;
    }
    if (name == "load_settlement") {
      // A switch typed as neither 0 nor 1 is kept as the integer, in place of its list.
      const std::pair<const char*, std::int32_t> switches[]{
          {"tz_depths", deck.tzDepthSwitch},
          {"tz_multipliers", deck.tzMultiplierSwitch},
          {"tip_movements", deck.tipMovementSwitch},
          {"tip_curve_multipliers", deck.tipCurveMultiplierSwitch}};
      for (const auto& [key, value] : switches) {
        if (value != 0 && value != 1) table[key] = value;
      }
      // The switch decides, not the list: values held beside a switch of 0 are not written.
      if (deck.tzDepthSwitch == 1) table["tz_depths"] = deck.tzDepths;
      if (deck.tzMultiplierSwitch == 1) {
        Json rows = Json::array();
        for (const TzModifierRowInput& row : deck.tzMultiplierRows) {
          rows.push_back({{"depth", row.depth},
                          {"load_transfer_multiplier", row.loadTransferMultiplier},
                          {"movement_multiplier", row.movementMultiplier}});
        }
        table["tz_multipliers"] = rows;
      }
      if (deck.tipMovementSwitch == 1) table["tip_movements"] = deck.tipMovements;
      if (deck.tipCurveMultiplierSwitch == 1) {
        table["tip_curve_multipliers"] = {{"load", deck.tipLoadMultiplier},
                                          {"movement", deck.tipMovementMultiplier}};
      }
    }
    // A group with nothing but defaults is dropped altogether; reading its absence gives the same
    // defaults.
    if (!table.empty()) root[group.name] = table;
  }
  Json layers = Json::array();
  // Written as i + 1 < size because size() - 1 would wrap around for a deck without rows.
  for (std::size_t i = 0; i + 1 < deck.soilRows.size(); i += 2) {
    const SoilRowInput& top = deck.soilRows[i];
    const SoilRowInput& bottom = deck.soilRows[i + 1];
    Json layer = Json::object();
    layer["top"] = top.depth;
    layer["bottom"] = bottom.depth;
    for (const SoilProperty& property : soilProperties()) {
      const double a = top.*property.member;
      const double b = bottom.*property.member;
      const bool isType = property.member == &SoilRowInput::soilType;
      // 0.0 at the top and -0.0 at the bottom are equal but not the same, and are written as a
      // pair to keep the sign.
      const bool same = a == b && std::signbit(a) == std::signbit(b);
      // Left out only when both ends hold the default, since the reader puts the default into
      // both. The type is required and always written.
      if (same && !property.required && a == property.defaultValue && !std::signbit(a)) continue;
      if (same) {
        layer[property.key] = soilValue(a, isType);
      } else {
        // The two ends differ, so both are written, in the form readSoilLayer reads back: for a
        // type of 1 over 2, top "sand" and bottom "clay".
        layer[property.key] = {{"top", soilValue(a, isType)}, {"bottom", soilValue(b, isType)}};
      }
    }
    layers.push_back(layer);
  }
  // Written even without layers, because the reader refuses an input that lacks soil.layers.
  root["soil"] = {{"layers", layers}};
  if (!deck.cptPoints.empty()) root["cpt"] = cptTree(deck);
  return root;
}

// A real in the shortest form that reads back as the same double, always with a point or an
// exponent so that TOML reads a real.
std::string tomlReal(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Room for any double in plain digits: the largest has 309 digits before the point, and the
  // smallest need over 320 characters.
  char buffer[400];
  // Plain digits while they stay short (29000000.0 rather than 2.9e+07), else the exponent form.
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
  std::string text(buffer, end);
  // 1e20 takes 21 characters in plain digits, so it is converted again and becomes 1e+20.
  if (text.size() > 16) {
    end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    text.assign(buffer, end);
  }
  // 29000000 has neither point nor exponent and becomes 29000000.0; 1e+20 stays as it is.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// A TOML basic string: quotes, backslashes and control characters escaped.
std::string tomlString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // char may be signed, and the bytes of a UTF-8 letter would then be negative and be taken for
    // control characters below 0x20. As unsigned bytes they are copied through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Writes a value on one line, calling itself for the items of arrays and inline tables.
std::string tomlScalar(const Json& value) {
  if (value.is_string()) return tomlString(value.get<std::string>());
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  // Reals are tested before numbers in general, because is_number is true for them too and dump
  // would write nan as null.
  if (value.is_number_float()) return tomlReal(value.get<double>());
  if (value.is_number()) return value.dump();
  if (value.is_array()) {
    std::string text = "[";
    for (std::size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + tomlScalar(value[i]);
    return text + "]";
  }
  // What remains is an object, written as an inline table such as { top = "sand", bottom = "clay"
  // }.
  std::string text = "{ ";
  bool first = true;
  for (const auto& [key, item] : value.items()) {
    text += (first ? "" : ", ") + key + " = " + tomlScalar(item);
    first = false;
  }
  return text + " }";
}

// Finds the unit for the comment beside a value. The group is the dotted path tomlText passes
// down, as "pile.sections"; an empty result means no comment.
const char* unitOf(const std::string& group, const std::string& key, bool si) {
  if (group == "soil.layers") {
    if (key == "top" || key == "bottom") return si ? "m" : "ft";
    for (const SoilProperty& property : soilProperties()) {
      if (key == property.key) return si ? property.siUnit : property.englishUnit;
    }
  }
  if (group == "pile.sections" && key == "distance") return si ? "m" : "ft";
  if (group == "pile.sections" && key == "cross_section_area") return si ? "m2" : "in2";
  if (group == "load_settlement.tz_multipliers" && key == "depth") return si ? "m" : "ft";
  if (group == "load_settlement" && key == "tz_depths") return si ? "m" : "ft";
  if (group == "load_settlement" && key == "tip_movements") return si ? "m" : "in";
  for (const Group& g : groups()) {
    if (group != g.name) continue;
    for (const Field& field : g.fields) {
      if (key == field.key) return si ? field.siUnit : field.englishUnit;
    }
  }
  return "";
}

// Writes the entries that belong directly under the current header. Arrays of tables are passed
// over and left to tomlText: in TOML a key after a [[...]] header would belong to that header, so
// the plain keys have to come first.
void tomlEntries(const Json& table, const std::string& group, bool si, std::string& out) {
  for (const auto& [key, value] : table.items()) {
    // These two kinds of object are written inline: the top and bottom pairs of a soil layer and
    // the tip curve multipliers.
    if (value.is_object() && group != "soil.layers" && key != "tip_curve_multipliers") continue;
    // The test for emptiness comes first, as value[0] needs an element; an empty list is written
    // as [].
    if (value.is_array() && !value.empty() && value[0].is_object()) continue;
    const std::string unit = unitOf(group, key, si);
    std::string line = key + " = " + tomlScalar(value);
    if (value.is_array() && line.size() > 96) {  // ten values a line
      line = key + " = [" + (unit.empty() ? "" : "  # " + unit) + "\n";
      for (std::size_t i = 0; i < value.size(); ++i) {
        // 23 values give lines of ten, ten and three. The comma after the last value is allowed in
        // a TOML array.
        line += (i % 10 == 0 ? "  " : " ") + tomlScalar(value[i]) + ",";
        if (i % 10 == 9 || i + 1 == value.size()) line += "\n";
      }
      out += line + "]\n";
      continue;
    }
    // The units line up from column 40 on. A longer entry gets one blank instead, which also keeps
    // the unsigned subtraction from wrapping.
    if (!unit.empty())
      line += std::string(line.size() < 40 ? 40 - line.size() : 1, ' ') + "# " + unit;
    out += line + "\n";
  }
}

std::string tomlText(const Json& root, bool si) {
  std::string out = "# Quarn labelled input (fields and units: docs/input-format.md)\n";
  // `units` belongs to no table, so it must stand before the first header.
  out += "units = " + tomlScalar(root["units"]) + "\n";
  for (const auto& [group, table] : root.items()) {
    if (group == "units" || group == "soil" || group == "cpt") continue;
    out += "\n[" + group + "]\n";
    tomlEntries(table, group, si, out);
    // The arrays of tables of this group, after its plain entries. Each row gets its own header,
    // such as [[pile.sections]], and unitOf is given the same dotted name.
    for (const auto& [key, rows] : table.items()) {
      if (!rows.is_array() || rows.empty() || !rows[0].is_object()) continue;
      for (const Json& row : rows) {
        out += "\n[[" + group + "." + key + "]]\n";
        tomlEntries(row, group + "." + key, si, out);
      }
    }
  }
  for (const Json& layer : root["soil"]["layers"]) {
    out += "\n[[soil.layers]]\n";
    tomlEntries(layer, "soil.layers", si, out);
  }
  // Without a layer there is no [[soil.layers]] header, and readDeck would refuse the text; the
  // empty list keeps it readable.
  if (root["soil"]["layers"].empty()) out += "\n[soil]\nlayers = []\n";
  if (root.contains("cpt")) {
    const Json& cpt = root["cpt"];
    if (cpt.contains("columns")) {
      // depth, qc, then fs, u2, qt in the stress unit.
      out += "\n[cpt]\ncolumns = " + tomlScalar(cpt["columns"]) + "\n# depth (" +
             (si ? "m" : "ft") + "), the others (" + (si ? "kPa" : "psf") + ")\npoints = [\n";
    } else {
      out += std::string("\n[cpt]\n# depth (") + (si ? "m" : "ft") + "), cone resistance (" +
             (si ? "kPa" : "psf") + ")\npoints = [\n";
    }
    for (const Json& point : root["cpt"]["points"]) out += "  " + tomlScalar(point) + ",\n";
    out += "]\n";
  }
  return out;
}

// Whether `text` is well-formed UTF-8 (as TOML and JSON text must be).
bool isUtf8(const std::string& text) {
  // Walks the text one character at a time: the lead byte gives the length and the first bits,
  // each further byte adds six. For E2 82 AC the code goes 0x02, 0x82, 0x20AC.
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    // The text ends within a character; this also keeps the loop below inside the string.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The smallest code each length may hold, indexed by the length. C0 80 decodes to 0, below the
    // 0x80 that two bytes begin with, and is refused; so are surrogates and codes past 0x10FFFF.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

// Goes by the ending alone, case included: input.TOML is not taken. `format` is set only when the
// result is true.
bool labelledFormatOf(const std::string& path, LabelledFormat& format) {
  auto endsWith = [&](const std::string& end) {
    return path.size() >= end.size() &&
           path.compare(path.size() - end.size(), end.size(), end) == 0;
  };
  if (endsWith(".toml")) {
    format = LabelledFormat::toml;
    return true;
  }
  if (endsWith(".json")) {
    format = LabelledFormat::json;
    return true;
  }
  return false;
}

// Returns 0, or 3 with the reason in `message`. `name` serves both the messages and the search for
// a CPT file. Text that doesn't parse returns before the deck is touched; a refused value leaves a
// fresh one.
int parseLabelledInput(const std::string& text, LabelledFormat format, const std::string& name,
                       InputDeck& deck, std::string& message, std::string* note) {
  const std::string& file = name;
  if (note != nullptr) note->clear();
  const ReadContext context{std::filesystem::path(name).parent_path(), note};
  try {
    if (format == LabelledFormat::toml) {
      toml::table root;
      // A syntax error carries its own line and wording, so it is caught here, apart from the
      // Refusal that readDeck may throw.
      try {
        root = toml::parse(text, name);
      } catch (const toml::parse_error& e) {
        message = file + ":" + std::to_string(e.source().begin.line) + ": " +
                  std::string(e.description());
        return 3;
      }
      readDeck(root, context, deck);
    } else {
      nlohmann::json json;
      try {
        json = nlohmann::json::parse(text);
      } catch (const nlohmann::json::parse_error& e) {
        const std::size_t byte = std::min<std::size_t>(e.byte, text.size());
        const auto line = 1 + std::count(text.begin(), text.begin() + std::ptrdiff_t(byte), '\n');
        message = file + ":" + std::to_string(line) + ": " + e.what();
        return 3;
      }
      // The conversion below yields a table only for an object, and its as_table() result is used
      // without a test.
      if (!json.is_object()) {
        message = file + ": expected an object at the top";
        return 3;
      }
      // A results file of `quarn run --json` holds the labelled input of its run in `input`.
      const auto kind = json.find("format");
      // The comparison is simply false when `format` isn't a string, and such a document goes on
      // to be read as plain input.
      if (kind != json.end() && *kind == "quarn-results") {
        const auto input = json.find("input");
        if (input == json.end() || !input->is_object()) {
          message = file + ": input: a results file without the labelled input of its run";
          return 3;
        }
        // The input lies inside `json` itself, so it is moved out first; assigning it directly
        // would replace the object it is still part of.
        nlohmann::json given = std::move(*input);
        json = std::move(given);
      }
      const auto tree = fromJson(json, "");
      readDeck(*tree->as_table(), context, deck);
    }
  } catch (const Refusal& refusal) {
    // Gives "file:line: text" for TOML and "file: text" where the line is unknown.
    message = file;
    if (refusal.line > 0) message += ":" + std::to_string(refusal.line);
    message += ": " + refusal.text;
    // The refusal may have come halfway through, so the part already read is thrown away.
    deck = InputDeck{};
    return 3;
  }
  return 0;
}

int readLabelledInput(const std::string& path, LabelledFormat format, InputDeck& deck,
                      std::string& message, std::string* note) {
  // Opened as binary so that the parsers see the bytes as they are in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    message = "file not found: " + path;
    return 3;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The path goes along as the name, so a CPT file is looked for beside this one.
  return parseLabelledInput(text.str(), format, path, deck, message, note);
}

int formatLabelledInput(const InputDeck& deck, LabelledFormat format, std::string& text,
                        std::string& message) {
  // labelledTree takes the rows in pairs and would drop an unpaired last one without a word.
  if (deck.soilRows.size() % 2 != 0) {
    message = "an odd number of soil rows (" + std::to_string(deck.soilRows.size()) +
              ") has no labelled form: a layer is a pair of rows";
    return 3;
  }
  for (const auto& [label, value] :
       {std::pair<const char*, const std::string*>{"project title", &deck.projectTitle},
        {"designer", &deck.designer},
        {"job number", &deck.jobNumber}}) {
    // Tested here for both formats, so that the message can say which text is at fault; tomlString
    // copies such bytes through unseen.
    if (!isUtf8(*value)) {
      message = std::string("the ") + label + " is not UTF-8 text, which the labelled form holds";
      return 3;
    }
  }
  try {
    const Json root = labelledTree(deck);
    // The unit system only chooses the units in the TOML comments; the numbers are written as the
    // deck holds them.
    text =
        format == LabelledFormat::json ? root.dump(2) + "\n" : tomlText(root, deck.unitSystem == 2);
  } catch (const std::exception& e) {
    message = std::string("the input has no labelled form: ") + e.what();
    return 3;
  }
  return 0;
}

int writeLabelledInput(const InputDeck& deck, LabelledFormat format, const std::string& path,
                       std::string& message) {
  std::string text;
  // The whole text is made before the file is opened, so a deck without a labelled form leaves an
  // existing file as it was.
  if (const int status = formatLabelledInput(deck, format, text, message); status != 0) {
    return status;
  }
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Closed before the test, since a failure such as a full disk may show only when the last buffer
  // is written. A file that couldn't be opened ends in the same message.
  out.close();
  if (!out) {
    message = "file not written: " + path;
    return 3;
  }
  return 0;
}

}  // namespace quarn::tools
