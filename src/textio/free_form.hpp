// Free-form records and fixed-width text lines.
//
// The run-control, input and auxiliary files are read as free-form records: values separated by
// blanks, tabs or commas, read into a list of targets.
//
//   - Every read starts at the beginning of the next unread line. When the targets are all filled,
//     the rest of that line is passed over (it may hold comments or values nobody asked for); when
//     the line ends first, reading goes on with the following lines, blank lines included.
//   - A separator is one or more blanks or tabs, or a comma with optional blanks around it. The end
//     of a line counts as a blank.
//   - An empty value (two commas in a row, or a comma before the first value of the read) leaves
//   its
//     target unchanged. A slash ends the read at once: targets not yet filled keep their values.
//   - r*c stands for r copies of c, r* for r empty values.
//   - Integers: optional sign and digits, within 32 bits. Reals: optional sign, digits with or
//     without a decimal point, optional exponent introduced by E or D (either case). An integer is
//     accepted for a real.
//   - Text: in apostrophes or double quotes (a doubled delimiter stands for one), or undelimited up
//     to the next separator; cut on the right or padded with blanks to the width of its target.
//
// Outcomes:
//   endOfFile        the file ended before every target had a value (targets filled so far keep
//                    their new values);
//   syntaxError      the record cannot be split into values: a quoted text not closed on its line,
//                    a closing quote followed by something other than a separator, a repeat count
//                    of zero or beyond 32 bits;
//   conversionError  a value is well delimited but is not a number of its target's kind: not a
//                    number at all (including NaN and Inf), a real in an integer target, an integer
//                    outside 32 bits, a real beyond the range of double, a quoted text in a numeric
//                    target. Reals too small for double read as zero.
// The read stops at the first failure; the targets before it keep their new values.
//
// A read given the name of its record (RecordName) says where it failed: the diagnostic adds the
// line, the record, the value and its text to the condition, as in
//   input conversion error, unit 7, file typo.dat, line 12: soil row 1, record 11, value 3
//   (undrained shear strength) "3O" is not a number

#ifndef QUARN_TEXTIO_FREE_FORM_HPP
#define QUARN_TEXTIO_FREE_FORM_HPP

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "textio/field_layout.hpp"
#include "textio/text_file.hpp"

namespace quarn {

enum class ReadStatus { ok, endOfFile, syntaxError, conversionError };

// A text target: receives exactly `width` bytes.
struct TextTarget {
  std::string* text;
  std::size_t width;
};

using FreeFormTarget = std::variant<std::int32_t*, double*, TextTarget>;

// The name of a record in diagnostics ("soil row 3, record 11") and of its values.
struct RecordName {
  std::string_view record;                        // "record 11"
  std::string_view item = {};                     // a repeated record's row ("soil row"), or empty
  int itemNumber = 0;                             // which one, counted from 1
  std::span<const std::string_view> fields = {};  // the values' names, in order; may be shorter
};

// "soil row 3, record 11, value 2 (soil type)": a record and one of its values, as the
// diagnostics name them (value 0: the record of one named value, "(designer)").
std::string recordPlace(const RecordName& name, std::size_t value);

// Where and why a read failed.
struct ReadFailure {
  ReadStatus status = ReadStatus::ok;
  std::size_t line = 0;      // the line of the failed value; at the end of the file, its last line
  std::size_t value = 0;     // the failed value (or the first one missing), counted from 1
  std::string text;          // the failed value as written, its delimiters removed
  const char* problem = "";  // what is wrong with it: "is not a number", "is missing", ...
};

// Where a value of a record was read: its line and its text as written. Line 0: the read gave the
// value none (an empty value, or a slash before it).
struct ValuePlace {
  std::size_t line = 0;
  std::string text;
};

// Reads one free-form record into `targets`. With no targets, one line is passed over. When the
// read fails and `failure` is given, it receives where and why. With `places`, it receives one
// place per target.
ReadStatus readFreeFormStatus(InputFile& file, std::span<const FreeFormTarget> targets,
                              ReadFailure* failure = nullptr,
                              std::vector<ValuePlace>* places = nullptr);
ReadStatus readFreeFormStatus(InputFile& file, std::initializer_list<FreeFormTarget> targets);

// The same; any outcome but ok ends the run: RunStopped{fileFailureStatus, diagnostic}.
void readFreeForm(InputFile& file, std::span<const FreeFormTarget> targets);
void readFreeForm(InputFile& file, std::initializer_list<FreeFormTarget> targets);
// The same for a named record: the diagnostic says where the read failed.
void readFreeForm(InputFile& file, const RecordName& name,
                  std::initializer_list<FreeFormTarget> targets);

// Reads the next whole line as a text of `width` bytes: longer lines are cut, shorter ones padded
// with blanks. ok or endOfFile (`text` is then unchanged).
ReadStatus readTextLineStatus(InputFile& file, std::size_t width, std::string& text);

// The same; the end of the file ends the run: RunStopped{fileFailureStatus, "end-of-file ..."}.
std::string readTextLine(InputFile& file, std::size_t width);
// The same for a named record: "end-of-file during read, unit 7, file x, after line 1: record 2
// (designer) is missing".
std::string readTextLine(InputFile& file, std::size_t width, const RecordName& name);

// The diagnostic that names a failed read of `file` ("end-of-file during read, unit 7, file x").
std::string readFailureMessage(ReadStatus status, const InputFile& file);
// The same with the place: "input conversion error, unit 7, file x, line 12: soil row 1, record
// 11, value 3 (undrained shear strength) "3O" is not a number".
std::string readFailureMessage(const ReadFailure& failure, const InputFile& file,
                               const RecordName& name);

// The place of value `value` of a record, for a diagnostic that follows a read: "unit 7, file x,
// line 4: record 4, value 3 (soil row count)"; the line is the last one read.
std::string valueLocation(const InputFile& file, const RecordName& name, std::size_t value);

// Writes one free-form line: a blank before each value; integers plain, reals in the shortest form
// that reads back as the same double, text unchanged. With no values the line is a single blank.
void writeFreeForm(OutputFile& file, std::span<const FieldValue> values);
void writeFreeForm(OutputFile& file, std::initializer_list<FieldValue> values);

}  // namespace quarn

#endif  // QUARN_TEXTIO_FREE_FORM_HPP
