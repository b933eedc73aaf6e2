// Free-form records and fixed-width text lines (see free_form.hpp for the rules and outcomes).

#include "textio/free_form.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

namespace quarn {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
std::uint64_t digitValue(char c) { return static_cast<std::uint64_t>(c - '0'); }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSeparator(char c) { return isBlank(c) || c == ',' || c == '/'; }

// One value of a record as written, before it is converted for its target.
struct Token {
  long long repeat = 1;  // r of r*c and r*
  bool empty = false;    // r*: r empty values
  bool quoted = false;
  std::string_view text;  // the characters of c, delimiters removed: in the line, or in `unquoted`
};

// Scans the value starting at line[pos] (not a separator) and leaves pos on the character after it;
// a quoted text is gathered in `unquoted`, its delimiters removed. On a syntax error `problem`
// says what is wrong.
ReadStatus scanToken(std::string_view line, std::size_t& pos, Token& token, std::string& unquoted,
                     const char*& problem) {
  token = Token();
  std::size_t digitsEnd = pos;
  while (digitsEnd < line.size() && isDigit(line[digitsEnd])) ++digitsEnd;
  if (digitsEnd > pos && digitsEnd < line.size() && line[digitsEnd] == '*') {
    long long count = 0;
    const auto result = std::from_chars(line.data() + pos, line.data() + digitsEnd, count);
    if (result.ec != std::errc() || count < 1 || count > std::numeric_limits<std::int32_t>::max()) {
      problem = "has a repeat count of zero or beyond 32 bits";
      return ReadStatus::syntaxError;
    }
    token.repeat = count;
    pos = digitsEnd + 1;
    if (pos == line.size() || isSeparator(line[pos])) {
      token.empty = true;
      return ReadStatus::ok;
    }
  }

  const char delimiter = line[pos];
  if (delimiter == '\'' || delimiter == '"') {
    ++pos;
    unquoted.clear();
    for (;;) {
      if (pos >= line.size()) {
        problem = "is a quoted text not closed on its line";
        return ReadStatus::syntaxError;
      }
      const char c = line[pos++];
      if (c == delimiter) {
        if (pos < line.size() && line[pos] == delimiter) {
          ++pos;  // a doubled delimiter stands for one
        } else {
          break;
        }
      }
      unquoted += c;
    }
    token.text = unquoted;
    if (pos < line.size() && !isSeparator(line[pos])) {
      problem = "has something other than a separator after its closing quote";
      return ReadStatus::syntaxError;
    }
    token.quoted = true;
    return ReadStatus::ok;
  }

  const std::size_t start = pos;
  while (pos < line.size() && !isSeparator(line[pos])) ++pos;
  token.text = line.substr(start, pos - start);
  return ReadStatus::ok;
}

// Optional sign and digits, within 32 bits.
bool parseInteger(std::string_view text, std::int32_t& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit)) return false;
  long long magnitude = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (result.ec != std::errc()) return false;
  const long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue < std::numeric_limits<std::int32_t>::min() ||
      signedValue > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

// Optional sign, digits with or without a point, optional exponent introduced by E or D. False when
// the text is not such a number or is beyond the range of double (`outOfRange` then true).
bool parseReal(std::string_view text, double& value, bool& outOfRange) {
  outOfRange = false;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The mantissa's digits are gathered as they are scanned, a point among them ignored; beyond 19
  // of them the gathered value wraps, but then it is not used.
  const std::size_t mantissaStart = i;
  std::uint64_t digits = 0;
  while (i < text.size() && isDigit(text[i])) digits = digits * 10 + digitValue(text[i++]);
  const std::size_t integerDigits = i - mantissaStart;
  std::size_t fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    const std::size_t fractionStart = i;
    while (i < text.size() && isDigit(text[i])) digits = digits * 10 + digitValue(text[i++]);
    fractionDigits = i - fractionStart;
  }
  if (integerDigits + fractionDigits == 0) return false;
  const std::string_view mantissa = text.substr(mantissaStart, i - mantissaStart);

  // The exponent saturates far beyond the range of double, which keeps the result (zero or out of
  // range) and avoids overflow of the count itself.
  constexpr long long kExponentLimit = 1000000;
  long long exponent = 0;
  if (i < text.size()) {
    const char letter = text[i];
    if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return false;
    ++i;
    bool exponentNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
      if (!isDigit(text[i])) return false;
      exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentLimit);
    }
    if (exponentNegative) exponent = -exponent;
  }

  // Digits of at most 15 figures are an exact double, and so are the powers of ten up to 10^22:
  // their product or quotient, rounded once, is the correctly rounded value (Clinger's fast path,
  // "How to read floating point numbers accurately", PLDI 1990), the value from_chars gives.
  constexpr std::size_t kMaxExactDigits = 15;  // 10^15 - 1 < 2^53
  const long long scale = exponent - static_cast<long long>(fractionDigits);
  if (integerDigits + fractionDigits <= kMaxExactDigits && scale >= -22 && scale <= 22) {
    static constexpr std::array<double, 23> kPowersOfTen = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const auto whole = static_cast<double>(digits);
    const double fast = scale >= 0 ? whole * kPowersOfTen[static_cast<std::size_t>(scale)]
                                   : whole / kPowersOfTen[static_cast<std::size_t>(-scale)];
    value = negative ? -fast : fast;
    return true;
  }

  std::string normal(mantissa);
  normal += 'e';
  normal += std::to_string(exponent);
  double magnitude = 0.0;
  const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), magnitude);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond double: too large is an error, too small reads as zero. The value is 0.ddd times
    // 10^(integer digits - leading zeros + exponent).
    const std::size_t firstSignificant = mantissa.find_first_not_of("0.");
    if (firstSignificant == std::string_view::npos) {
      value = negative ? -0.0 : 0.0;
      return true;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const long long placeOfFirst = firstSignificant < point
                                       ? static_cast<long long>(point - firstSignificant)
                                       : -static_cast<long long>(firstSignificant - point - 1);
    if (placeOfFirst + exponent > 0) {
      outOfRange = true;
      return false;
    }
    magnitude = 0.0;
  } else if (result.ec != std::errc() || result.ptr != normal.data() + normal.size()) {
    return false;
  }
  if (!std::isfinite(magnitude)) {
    outOfRange = true;
    return false;
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

// Why `token` is no integer.
const char* integerProblem(const Token& token) {
  if (token.quoted) return "is a quoted text, not a number";
  std::string_view digits = token.text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (!digits.empty() && std::all_of(digits.begin(), digits.end(), isDigit)) {
    return "is out of range (an integer lies between -2147483648 and 2147483647)";
  }
  double real = 0.0;
  bool outOfRange = false;
  return parseReal(token.text, real, outOfRange) || outOfRange ? "is not an integer"
                                                               : "is not a number";
}

// Gives one target its value from `token` (not empty); `problem` says why it could not.
ReadStatus store(const FreeFormTarget& target, const Token& token, const char*& problem) {
  if (const auto* integer = std::get_if<std::int32_t*>(&target)) {
    std::int32_t value = 0;
    if (token.quoted || !parseInteger(token.text, value)) {
      problem = integerProblem(token);
      return ReadStatus::conversionError;
    }
    **integer = value;
  } else if (const auto* real = std::get_if<double*>(&target)) {
    double value = 0.0;
    bool outOfRange = false;
    if (token.quoted || !parseReal(token.text, value, outOfRange)) {
      problem = token.quoted ? "is a quoted text, not a number"
                : outOfRange ? "is out of range (beyond 1.8E308)"
                             : "is not a number";
      return ReadStatus::conversionError;
    }
    **real = value;
  } else {
    const TextTarget& text = std::get<TextTarget>(target);
    text.text->assign(token.text.substr(0, std::min(token.text.size(), text.width)));
    text.text->resize(text.width, ' ');
  }
  return ReadStatus::ok;
}

}  // namespace

ReadStatus readFreeFormStatus(InputFile& file, std::span<const FreeFormTarget> targets,
                              ReadFailure* failure, std::vector<ValuePlace>* places) {
  if (places) {
    // The places' strings are kept from record to record: no allocation once they have room.
    places->resize(targets.size());
    for (ValuePlace& place : *places) {
      place.line = 0;
      place.text.clear();
    }
  }
  std::size_t next = 0;  // the next target to fill
  const auto fail = [&](ReadStatus status, std::string_view text, const char* problem) {
    if (failure) {
      failure->status = status;
      failure->line = file.lineNumber();
      failure->value = next + 1;
      failure->text.assign(text);
      failure->problem = problem;
    }
    return status;
  };
  std::string_view line;
  if (!file.nextLine(line)) return fail(ReadStatus::endOfFile, {}, "is missing");
  if (targets.empty()) return ReadStatus::ok;

  bool valueExpected = true;  // a comma here closes an empty value
  std::size_t pos = 0;
  Token token;
  std::string unquoted;
  const char* problem = "";
  for (;;) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    if (pos == line.size()) {
      if (!file.nextLine(line)) return fail(ReadStatus::endOfFile, {}, "is missing");
      pos = 0;
      continue;
    }
    const char c = line[pos];
    if (c == '/') return ReadStatus::ok;
    if (c == ',') {
      ++pos;
      if (valueExpected && ++next == targets.size()) return ReadStatus::ok;
      valueExpected = true;
      continue;
    }
    const std::size_t start = pos;
    const ReadStatus scanned = scanToken(line, pos, token, unquoted, problem);
    if (scanned != ReadStatus::ok) return fail(scanned, line.substr(start, pos - start), problem);
    for (long long r = 0; r < token.repeat && next < targets.size(); ++r, ++next) {
      if (token.empty) continue;
      const ReadStatus stored = store(targets[next], token, problem);
      if (stored != ReadStatus::ok) return fail(stored, token.text, problem);
      if (places) {
        ValuePlace& place = (*places)[next];
        place.line = file.lineNumber();
        place.text.assign(token.text);
      }
    }
    if (next == targets.size()) return ReadStatus::ok;  // the rest of the line is passed over
    valueExpected = false;
  }
}

ReadStatus readFreeFormStatus(InputFile& file, std::initializer_list<FreeFormTarget> targets) {
  return readFreeFormStatus(file, std::span<const FreeFormTarget>(targets.begin(), targets.size()));
}

void readFreeForm(InputFile& file, std::span<const FreeFormTarget> targets) {
  const ReadStatus status = readFreeFormStatus(file, targets);
  if (status != ReadStatus::ok) {
    throw RunStopped{fileFailureStatus, readFailureMessage(status, file)};
  }
}

void readFreeForm(InputFile& file, std::initializer_list<FreeFormTarget> targets) {
  readFreeForm(file, std::span<const FreeFormTarget>(targets.begin(), targets.size()));
}

void readFreeForm(InputFile& file, const RecordName& name,
                  std::initializer_list<FreeFormTarget> targets) {
  ReadFailure failure;
  const ReadStatus status = readFreeFormStatus(
      file, std::span<const FreeFormTarget>(targets.begin(), targets.size()), &failure);
  if (status != ReadStatus::ok) {
    throw RunStopped{fileFailureStatus, readFailureMessage(failure, file, name)};
  }
}

ReadStatus readTextLineStatus(InputFile& file, std::size_t width, std::string& text) {
  std::string line;
  if (!file.nextLine(line)) return ReadStatus::endOfFile;
  line.resize(width, ' ');
  text = std::move(line);
  return ReadStatus::ok;
}

std::string readTextLine(InputFile& file, std::size_t width) {
  std::string text;
  const ReadStatus status = readTextLineStatus(file, width, text);
  if (status != ReadStatus::ok) {
    throw RunStopped{fileFailureStatus, readFailureMessage(status, file)};
  }
  return text;
}

std::string readTextLine(InputFile& file, std::size_t width, const RecordName& name) {
  std::string text;
  if (readTextLineStatus(file, width, text) != ReadStatus::ok) {
    ReadFailure failure;
    failure.status = ReadStatus::endOfFile;
    failure.line = file.lineNumber();
    failure.problem = "is missing";
    throw RunStopped{fileFailureStatus, readFailureMessage(failure, file, name)};
  }
  return text;
}

namespace {

// "soil row 3, record 11" or "record 4".
void appendRecord(std::string& out, const RecordName& name) {
  if (!name.item.empty()) {
    out += name.item;
    out += ' ';
    out += std::to_string(name.itemNumber);
    out += ", ";
  }
  out += name.record;
}

// "value 3 (soil row count)"; a record of one named value without a number: "(designer)".
void appendValue(std::string& out, const RecordName& name, std::size_t value) {
  if (value == 0) {
    if (!name.fields.empty()) {
      out += " (";
      out += name.fields.front();
      out += ')';
    }
    return;
  }
  out += ", value ";
  out += std::to_string(value);
  if (value <= name.fields.size()) {
    out += " (";
    out += name.fields[value - 1];
    out += ')';
  }
}

// A value as written, shown in double quotes; a long one is cut, and a control byte is shown as
// its code (\x01) so that the message stays one printable line.
void appendText(std::string& out, std::string_view text) {
  constexpr std::size_t kShown = 40;
  constexpr char kHex[] = "0123456789ABCDEF";
  out += " \"";
  for (const char c : text.substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  if (text.size() > kShown) out += "...";
  out += '"';
}

}  // namespace

std::string recordPlace(const RecordName& name, std::size_t value) {
  std::string out;
  appendRecord(out, name);
  appendValue(out, name, value);
  return out;
}

std::string valueLocation(const InputFile& file, const RecordName& name, std::size_t value) {
  std::string out = "unit " + std::to_string(file.unit()) + ", file ";
  out += trimTrailingBlanks(file.name());
  out += ", line " + std::to_string(file.lineNumber()) + ": ";
  appendRecord(out, name);
  appendValue(out, name, value);
  return out;
}

std::string readFailureMessage(const ReadFailure& failure, const InputFile& file,
                               const RecordName& name) {
  std::string out = readFailureMessage(failure.status, file);
  if (failure.status == ReadStatus::ok) return out;
  if (failure.status == ReadStatus::endOfFile) {
    out += failure.line == 0 ? ", an empty file: "
                             : ", after line " + std::to_string(failure.line) + ": ";
  } else {
    out += ", line " + std::to_string(failure.line) + ": ";
  }
  appendRecord(out, name);
  appendValue(out, name, failure.value);
  if (failure.status != ReadStatus::endOfFile) appendText(out, failure.text);
  out += ' ';
  out += failure.problem;
  return out;
}

std::string readFailureMessage(ReadStatus status, const InputFile& file) {
  switch (status) {
    case ReadStatus::ok:
      return std::string();
    case ReadStatus::endOfFile:
      return endOfFileDuringRead(file.unit(), file.name());
    case ReadStatus::syntaxError:
      return listDirectedSyntaxError(file.unit(), file.name());
    case ReadStatus::conversionError:
      return inputConversionError(file.unit(), file.name());
  }
  return std::string();
}

void writeFreeForm(OutputFile& file, std::span<const FieldValue> values) {
  if (file.discards()) return;
  std::string line;
  char buffer[64];
  for (const FieldValue& value : values) {
    line += ' ';
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
      line.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, *integer).ptr);
    } else if (const auto* real = std::get_if<double>(&value)) {
      // Shortest text that reads back as the same double.
      line.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, *real).ptr);
    } else {
      line += std::get<std::string_view>(value);
    }
  }
  if (values.empty()) line += ' ';
  line += '\n';
  file.write(line);
}

void writeFreeForm(OutputFile& file, std::initializer_list<FieldValue> values) {
  writeFreeForm(file, std::span<const FieldValue>(values.begin(), values.size()));
}

}  // namespace quarn
