// Line-oriented text files: buffered sinks and whole-file sources (see text_file.hpp).

#include "textio/text_file.hpp"

#include <cstring>
#include <filesystem>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace quarn {

namespace {

// Shared builder behind the six public message functions, which differ in the condition text
// alone. For example, condition "open failure", unit 7 and name "a.dat  " give "open failure, unit
// 7, file a.dat".
std::string diagnostic(std::string_view condition, int unit, std::string_view name) {
  std::string message(condition);
  message += ", unit ";
  message += std::to_string(unit);
  message += ", file ";
  message += trimTrailingBlanks(name);
  return message;
}

}  // namespace

// The result is a view into the caller's characters, so it must not outlive them. Tabs are not
// blanks here. A text that is empty or all blanks has no last character to keep and gives an empty
// view.
std::string_view trimTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string fileNotFound(int unit, std::string_view name) {
  return diagnostic("file not found", unit, name);
}

std::string openFailure(int unit, std::string_view name) {
  return diagnostic("open failure", unit, name);
}

std::string writeFailure(int unit, std::string_view name) {
  return diagnostic("write failure", unit, name);
}

std::string endOfFileDuringRead(int unit, std::string_view name) {
  return diagnostic("end-of-file during read", unit, name);
}

std::string listDirectedSyntaxError(int unit, std::string_view name) {
  return diagnostic("list-directed I/O syntax error", unit, name);
}

std::string inputConversionError(int unit, std::string_view name) {
  return diagnostic("input conversion error", unit, name);
}

// ---------------------------------------------------------------------------------------------
// OutputFile

OutputFile::OutputFile(int unit, std::string name) : unit_(unit), name_(std::move(name)) {}

OutputFile::~OutputFile() { close(); }

// The source is left with a closed sink and no handle, so its destructor does not close the file
// that now belongs to the new object. The block moves along with its used count, because text
// still waiting in it belongs to the same file.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : unit_(other.unit_),
      name_(std::move(other.name_)),
      sink_(std::exchange(other.sink_, Sink::closed)),
      handle_(std::exchange(other.handle_, nullptr)),
      stream_(std::exchange(other.stream_, nullptr)),
      pending_(std::move(other.pending_)),
      block_(std::move(other.block_)),
      blockUsed_(std::exchange(other.blockUsed_, 0)),
      writeFailed_(other.writeFailed_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    // Closing first hands this object's own waiting text to its old file. Overwriting handle_ and
    // block_ before that would lose the text and leak the handle. The self-assignment test above
    // keeps a file from being closed by assigning it to itself.
    close();
    unit_ = other.unit_;
    name_ = std::move(other.name_);
    sink_ = std::exchange(other.sink_, Sink::closed);
    handle_ = std::exchange(other.handle_, nullptr);
    stream_ = std::exchange(other.stream_, nullptr);
    pending_ = std::move(other.pending_);
    block_ = std::move(other.block_);
    blockUsed_ = std::exchange(other.blockUsed_, 0);
    writeFailed_ = other.writeFailed_;
  }
  return *this;
}

bool OutputFile::open() {
  close();
  pending_.clear();
  writeFailed_ = false;
  const std::string path(trimTrailingBlanks(name_));
  // A name of nothing but blanks is refused before any file is touched; close() has already run,
  // so the sink stays closed.
  if (path.empty()) return false;
  // Binary mode: lines end with '\n' on every system.
  handle_ = std::fopen(path.c_str(), "wb");
  if (handle_ == nullptr) return false;
  sink_ = Sink::file;
  // The block survives close() and is reused by the next open. It is created without being zeroed,
  // as only the first blockUsed_ bytes are ever handed to the system.
  if (!block_) block_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
  blockUsed_ = 0;
  return true;
}

void OutputFile::openConsole() {
  close();
  pending_.clear();
  sink_ = Sink::console;
}

void OutputFile::openStream(std::ostream& out) {
  close();
  pending_.clear();
  stream_ = &out;
  sink_ = Sink::stream;
}

void OutputFile::openBuffer() {
  close();
  pending_.clear();
  sink_ = Sink::buffer;
}

void OutputFile::openDiscard() {
  close();
  pending_.clear();
  sink_ = Sink::discard;
}

bool OutputFile::isOpen() const { return sink_ != Sink::closed; }

void OutputFile::close() {
  if (sink_ == Sink::file) {
    // The waiting text has to go out while handle_ is still valid. The result of fclose matters
    // too: the C library may hold bytes of its own, and a full disk can show up only when they are
    // written.
    flushPending();
    if (std::fclose(handle_) != 0) writeFailed_ = true;
    handle_ = nullptr;
  }
  // The stream belongs to the caller, so it is forgotten and not closed. pending_ is left alone,
  // which lets buffer() still return the collected text after a close.
  stream_ = nullptr;
  sink_ = Sink::closed;
}

void OutputFile::write(std::string_view text) {
  switch (sink_) {
    case Sink::closed:
      throw std::logic_error(diagnostic("write to a closed file", unit_, name_));
    case Sink::console:
      std::fwrite(text.data(), 1, text.size(), stdout);
      std::fflush(stdout);
      return;
    case Sink::stream:
      stream_->write(text.data(), static_cast<std::streamsize>(text.size()));
      stream_->flush();
      return;
    case Sink::buffer:
      pending_.append(text);
      return;
    case Sink::discard:
      return;
    case Sink::file:
      // Waiting text goes out first so that the bytes keep their order. With 65,000 bytes waiting,
      // 66,072 are free; a text of 70,000 forces a flush and is then copied to the start of the
      // block. A text larger than the whole block of 131,072 bytes bypasses it and is written
      // directly.
      if (text.size() > kBlockSize - blockUsed_) {
        flushPending();
        if (text.size() > kBlockSize) {
          if (std::fwrite(text.data(), 1, text.size(), handle_) != text.size()) {
            writeFailed_ = true;
          }
          return;
        }
      }
      std::memcpy(block_.get() + blockUsed_, text.data(), text.size());
      blockUsed_ += text.size();
      // Flushing at the mark keeps blockUsed_ below kFlushThreshold between calls. writeInPlace
      // relies on this: it hands out room of up to kBlockSize - kFlushThreshold bytes without
      // checking what is free.
      if (blockUsed_ >= kFlushThreshold) flushPending();
      return;
  }
}

const std::string& OutputFile::buffer() const {
  // The function returns a reference, so the other sinks need an empty string that outlives the
  // call.
  static const std::string empty;
  return sink_ == Sink::buffer || sink_ == Sink::closed ? pending_ : empty;
}

std::string OutputFile::openFailureMessage() const { return openFailure(unit_, name_); }

void OutputFile::flushPending() {
  if (blockUsed_ == 0) return;
  if (std::fwrite(block_.get(), 1, blockUsed_, handle_) != blockUsed_) writeFailed_ = true;
  blockUsed_ = 0;
}

// ---------------------------------------------------------------------------------------------
// InputFile

InputFile::InputFile(int unit, std::string name) : unit_(unit), name_(std::move(name)) {}

bool InputFile::open() {
  close();
  const std::string path(trimTrailingBlanks(name_));
  std::error_code error;
  // The error_code overload reports trouble through its argument instead of throwing. missing_ is
  // kept for openFailureMessage(), which picks its wording from it.
  missing_ = path.empty() || !std::filesystem::exists(path, error);
  if (missing_) return false;
  // Only a regular file has an end: a device or a pipe (/dev/zero, a FIFO) could be read forever.
  if (!std::filesystem::is_regular_file(path, error)) return false;

  std::FILE* handle = std::fopen(path.c_str(), "rb");
  if (handle == nullptr) return false;
  std::string text;
  char block[65536];
  std::size_t count = 0;
  while ((count = std::fread(block, 1, sizeof block, handle)) > 0) text.append(block, count);
  // fread returns 0 both at the end of the file and on an error, so ferror has to tell them apart,
  // and it must be asked before the handle is closed.
  const bool failed = std::ferror(handle) != 0;  // a directory, for instance
  std::fclose(handle);
  if (failed) return false;

  openText(std::move(text));
  return true;
}

void InputFile::openText(std::string text) {
  // The text was taken by value, so clearing text_ here cannot destroy it. The close also sets the
  // line count back to 0.
  close();
  text_ = std::move(text);
  cursor_ = 0;
  source_ = Source::text;
}

void InputFile::openStream(std::istream& in) {
  close();
  stream_ = &in;
  source_ = Source::stream;
}

bool InputFile::isOpen() const { return source_ != Source::closed; }

void InputFile::close() {
  source_ = Source::closed;
  text_.clear();
  text_.shrink_to_fit();
  cursor_ = 0;
  lineNumber_ = 0;
  stream_ = nullptr;
}

bool InputFile::nextLine(std::string& line) {
  std::string_view view;
  if (!nextLine(view)) return false;
  // The copy stays valid after later reads, unlike the view. At the end of the file `line` keeps
  // its old contents.
  line.assign(view);
  return true;
}

bool InputFile::nextLine(std::string_view& line) {
  switch (source_) {
    case Source::closed:
      throw std::logic_error(diagnostic("read from a closed file", unit_, name_));
    case Source::stream:
      if (!std::getline(*stream_, streamLine_)) return false;
      line = streamLine_;
      break;
    case Source::text: {
      // A final '\n' does not produce an extra empty line: "a\nb\n" gives "a" and "b", after which
      // the cursor equals the size. An empty line in the middle is still handed out, and a last
      // line without '\n' is read up to the end of the text.
      if (cursor_ >= text_.size()) return false;
      const std::size_t end = text_.find('\n', cursor_);
      const std::size_t stop = end == std::string::npos ? text_.size() : end;
      line = std::string_view(text_).substr(cursor_, stop - cursor_);
      cursor_ = end == std::string::npos ? text_.size() : end + 1;
      break;
    }
  }
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Reached only when a line is really handed out, so the count stays at the last line after the
  // end of the file is met.
  ++lineNumber_;
  return true;
}

std::string InputFile::openFailureMessage() const {
  return missing_ ? fileNotFound(unit_, name_) : openFailure(unit_, name_);
}

}  // namespace quarn
