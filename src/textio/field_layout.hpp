// Fixed-column line layouts.
//
// Every report line and every fixed record of the plot data file is written from a FieldLayout: a
// comma-separated list of items, parsed once from its notation and then rendered with a list of
// values.
//
//   "text" or 'text'   literal text, written unchanged; a doubled delimiter stands for one
//   nX                 n blanks (dropped when nothing follows them on the line)
//   /                  ends the current line (commas around it are optional)
//   Fw.d               a real, fixed point, d decimals, right-aligned in w columns
//   Ew.d               a real as 0.ddd E+xx (a three-digit exponent drops the E: 0.ddd+xxx)
//   Iw, Iw.m           an integer, right-aligned, at least m digits (leading zeros)
//   Aw, A              a text in w columns (right-aligned, or its first w bytes), or as it is
//   n( ... )           the items inside repeated n times
//   nFw.d, nI5, ...    a value item repeated n times
//
// Example: 10X, "- CROSS SECTION AREA        =", F10.2, 1X, A3
//
// Rendering walks the items from the left. Literal text and blanks are written even when no value
// is left; a value item takes the next value, and when the values are used up the walk stops at the
// next value item. Every call ends its last line, so a call always writes at least one line.
//
// Numbers are rounded correctly from their binary value, exact ties going to the even digit (0.125
// in F7.2 is 0.12). A value that rounds to zero never shows a minus sign. A number that does not
// fit its field, or is not finite, fills the field with asterisks.
//
// A malformed notation, a text given for a numeric field, a number given for a text field and more
// values than the layout has value items are programming errors: std::invalid_argument. Integers
// and reals are interchangeable for numeric fields; a real in an I field is rounded to the nearest
// integer.

#ifndef QUARN_TEXTIO_FIELD_LAYOUT_HPP
#define QUARN_TEXTIO_FIELD_LAYOUT_HPP

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quarn {

class OutputFile;

// One value of a line: an integer, a real or a text. A text value only refers to its characters,
// which must stay alive until the line is rendered.
using FieldValue = std::variant<std::int32_t, double, std::string_view>;

class FieldLayout {
 public:
  // One layout item after parsing; repeats and groups are already expanded.
  struct Item {
    enum class Kind { literal, blanks, lineEnd, fixed, exponent, integer, text };
    Kind kind = Kind::literal;
    int width = 0;     // columns of a field (-1 for A without width); count of blanks
    int digits = -1;   // d of Fw.d and Ew.d; m of Iw.m (-1 when absent)
    std::string text;  // literal text
  };

  // An empty layout: it writes one empty line.
  FieldLayout() = default;

  // Parses the notation; std::invalid_argument when it is malformed.
  static FieldLayout parse(std::string_view notation);

  // The lines for `values`, each ended with '\n'. Safe to call from several threads at once.
  std::string render(std::span<const FieldValue> values) const;
  std::string render(std::initializer_list<FieldValue> values = {}) const;
  // The same, appended to `out`; on an error `out` is left as it was.
  void renderInto(std::string& out, std::span<const FieldValue> values) const;

  // The room renderTo needs for `values`: the most bytes their lines can take and a little
  // more; std::invalid_argument when there are more values than value items.
  std::size_t roomFor(std::span<const FieldValue> values) const {
    if (values.size() > valueItemCount_) throwTooManyValues(values.size());
    return hasOpenText_ ? roomWithTexts(values) : room_;
  }
  // The lines for `values` written at `out`, which has roomFor(values) bytes; returns the end of
  // the lines. Bytes past the end within the room may be overwritten. On an error what was
  // written is left behind.
  char* renderTo(char* out, std::span<const FieldValue> values) const;

  const std::vector<Item>& items() const { return items_; }
  std::size_t valueItemCount() const { return valueItemCount_; }

 private:
  // The items as rendering walks them: the blanks before an item folded into it, literal texts
  // gathered in one string.
  struct Step {
    // What the step writes: the item's kind, or for the fields of the report's usual shapes a
    // short path (F with 1 to 3 decimals in at most 10 columns and room for a minus without
    // dropping the zero; E with 3 or 4 digits and room for every finite value).
    enum class Op : std::uint8_t {
      literal,
      lineEnd,
      fixed,
      exponent,
      integer,
      text,
      fixed1,
      fixed2,
      fixed3,
      exponent3,
      exponent4
    };
    Op op = Op::literal;
    int width = 0;                // as in Item
    int digits = -1;              // as in Item
    std::uint32_t blanks = 0;     // blanks written before the item (none before a line end)
    std::uint32_t textStart = 0;  // a literal: its text in texts_
    std::uint32_t textLength = 0;
  };

  static Step::Op opOf(const Item& item);
  [[noreturn]] void throwTooManyValues(std::size_t count) const;
  std::size_t roomWithTexts(std::span<const FieldValue> values) const;

  std::vector<Item> items_;
  std::vector<Step> steps_;
  std::string texts_;
  std::size_t valueItemCount_ = 0;
  std::size_t room_ = 1;      // room the lines need at most, but for the texts of A fields
  bool hasOpenText_ = false;  // an A field without width: its text adds to the room
};

// Renders `layout` with `values` and appends the lines to `file`.
void writeLine(OutputFile& file, const FieldLayout& layout,
               std::initializer_list<FieldValue> values = {});
void writeLine(OutputFile& file, const FieldLayout& layout, std::span<const FieldValue> values);

}  // namespace quarn

#endif  // QUARN_TEXTIO_FIELD_LAYOUT_HPP
