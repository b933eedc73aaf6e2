// Fuzz target: the free-form reader over arbitrary bytes.
//
// The first byte chooses how many values each read asks for (0 to 7) and whether whole text lines
// are read in between; the next bytes choose the kind of each value (integer, real, text of a
// width); the rest is the file. The file is read record by record to its end. Checked on every
// read: no crash, no sanitizer report, text values always exactly their width, reals always
// finite, and every record read in full writes back (writeFreeForm) and reads back to the same
// numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "textio/free_form.hpp"
#include "textio/text_file.hpp"

namespace {

using quarn::FieldValue;
using quarn::FreeFormTarget;
using quarn::InputFile;
using quarn::OutputFile;
using quarn::ReadStatus;
using quarn::TextTarget;

constexpr std::size_t kSchemaBytes = 8;
constexpr int kMaxReads = 10000;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "free-form reader: %s\n", what);
  std::abort();
}

enum class Kind { integer, real, text };

struct Value {
  Kind kind = Kind::integer;
  std::int32_t integer = 0;
  double real = 0.0;
  std::string text;
  std::size_t width = 0;
};

std::vector<FreeFormTarget> targetsOf(std::vector<Value>& values) {
  std::vector<FreeFormTarget> targets;
  for (Value& v : values) {
    switch (v.kind) {
      case Kind::integer:
        targets.emplace_back(&v.integer);
        break;
      case Kind::real:
        targets.emplace_back(&v.real);
        break;
      case Kind::text:
        targets.emplace_back(TextTarget{&v.text, v.width});
        break;
    }
  }
  return targets;
}

// Fresh values of the kinds the schema gives; a text keeps the width of its target.
std::vector<Value> freshValues(const std::vector<std::uint8_t>& kinds, std::size_t count) {
  std::vector<Value> values(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t code = kinds[i % kinds.size()];
    values[i].kind = code % 3 == 0 ? Kind::integer : code % 3 == 1 ? Kind::real : Kind::text;
    values[i].width = code / 3 % 8;  // 0 to 7 characters
    values[i].text.assign(values[i].width, '#');
  }
  return values;
}

void checkValues(const std::vector<Value>& values) {
  for (const Value& v : values) {
    if (v.kind == Kind::text && v.text.size() != v.width) fail("text not of its width");
    if (v.kind == Kind::real && !std::isfinite(v.real)) fail("non-finite real stored");
  }
}

// The numbers of a record written in free form read back as the same numbers.
void checkRoundTrip(const std::vector<Value>& values) {
  std::vector<FieldValue> written;
  std::vector<Value> numbers;
  for (const Value& v : values) {
    if (v.kind == Kind::integer) written.emplace_back(v.integer);
    if (v.kind == Kind::real) written.emplace_back(v.real);
    if (v.kind != Kind::text) numbers.push_back(v);
  }
  if (numbers.empty()) return;
  OutputFile out(6, "round trip");
  out.openBuffer();
  quarn::writeFreeForm(out, written);
  InputFile in(6, "round trip");
  in.openText(out.buffer());
  std::vector<Value> back = numbers;
  for (Value& v : back) {
    v.integer = 0;
    v.real = 0.0;
  }
  const auto targets = targetsOf(back);
  if (quarn::readFreeFormStatus(in, targets) != ReadStatus::ok) fail("written record unreadable");
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i].integer != back[i].integer) fail("integer changed by a round trip");
    if (numbers[i].real != back[i].real ||
        std::signbit(numbers[i].real) != std::signbit(back[i].real)) {
      fail("real changed by a round trip");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kSchemaBytes) return 0;
  const std::uint8_t mode = data[0];
  const std::size_t count = mode & 7u;
  const bool textLines = (mode & 8u) != 0;
  const std::vector<std::uint8_t> kinds(data + 1, data + kSchemaBytes);
  InputFile file(7, "fuzz.dat");
  file.openText(
      std::string(reinterpret_cast<const char*>(data + kSchemaBytes), size - kSchemaBytes));

  for (int read = 0; read < kMaxReads; ++read) {
    if (textLines && read % 3 == 2) {
      std::string line;
      const std::size_t width = kinds[static_cast<std::size_t>(read) % kinds.size()];
      if (quarn::readTextLineStatus(file, width, line) == ReadStatus::endOfFile) return 0;
      if (line.size() != width) fail("text line not of its width");
      continue;
    }
    std::vector<Value> values = freshValues(kinds, count);
    const auto targets = targetsOf(values);
    quarn::ReadFailure failure;
    const ReadStatus status = quarn::readFreeFormStatus(file, targets, &failure);
    checkValues(values);
    if (status != ReadStatus::ok) {
      // The diagnostic names the failed value, one printable line.
      if (failure.status != status || failure.value < 1 || failure.value > count + 1) {
        fail("failure place not given");
      }
      const std::string message =
          quarn::readFailureMessage(failure, file, quarn::RecordName{"record 4"});
      for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) fail("control byte in a diagnostic");
      }
    }
    if (status == ReadStatus::endOfFile) return 0;
    if (status == ReadStatus::ok) checkRoundTrip(values);
  }
  return 0;
}
