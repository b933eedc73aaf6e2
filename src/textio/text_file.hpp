// Line-oriented text files of a run.
//
// Every file the engine touches is sequential text made of lines. OutputFile collects what is
// written in memory and hands it to the operating system in large blocks (never one line at a
// time); InputFile reads a whole file at once and then hands it out line by line. Each file carries
// the fixed unit number by which the run's diagnostics name it (FileUnit below), and its name as
// given, trailing blanks included; the blanks are removed wherever the name is used to open a file
// or appears in a message.
//
// Lines end with '\n' when written. On reading, a '\r' directly before a '\n' (or at the very end
// of the file) is dropped, so files written on either kind of system read alike. Lines are bytes:
// no character set is assumed.

#ifndef QUARN_TEXTIO_TEXT_FILE_HPP
#define QUARN_TEXTIO_TEXT_FILE_HPP

#include <cstddef>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace quarn {

// The unit numbers of the files of a run.
struct FileUnit {
  static constexpr int console = 0;
  static constexpr int runControl = 2;
  static constexpr int auxiliary = 4;
  static constexpr int plot = 6;
  static constexpr int input = 7;
  static constexpr int report = 8;
};

// Thrown inside the engine to end a run early; the run sequence catches it, closes the files and
// returns `status`. `message` is the diagnostic that names the cause.
struct RunStopped {
  int status;
  std::string message;
};

// Status of a run ended by a failed read or open (end of file, syntax or conversion error, file not
// found).
inline constexpr int fileFailureStatus = 3;

// `text` without its trailing blanks.
std::string_view trimTrailingBlanks(std::string_view text);

// Diagnostics; `name` is shown without its trailing blanks.
std::string fileNotFound(int unit, std::string_view name);  // file not found, unit %d, file %s
std::string openFailure(int unit, std::string_view name);   // open failure, unit %d, file %s
std::string writeFailure(int unit, std::string_view name);  // write failure, unit %d, file %s
std::string endOfFileDuringRead(int unit, std::string_view name);  // end-of-file during read, ...
std::string listDirectedSyntaxError(int unit,
                                    std::string_view name);  // list-directed I/O syntax error, ...
std::string inputConversionError(int unit, std::string_view name);  // input conversion error, ...

// Appends to `out` what `render` writes into room for `room` bytes at its end (`render` as for
// OutputFile::writeInPlace); if `render` throws, `out` is left as it was.
template <class Render>
void appendInPlace(std::string& out, std::size_t room, Render&& render) {
  const std::size_t start = out.size();
  out.resize(start + room);
  try {
    char* const first = out.data() + start;
    out.resize(start + static_cast<std::size_t>(render(first) - first));
  } catch (...) {
    out.resize(start);
    throw;
  }
}

// A text sink: a file written from its beginning, the console, an in-memory buffer, or nothing.
class OutputFile {
 public:
  OutputFile(int unit, std::string name);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;

  // Creates or truncates the named file (trailing blanks of the name removed). False when the file
  // cannot be created; openFailureMessage() then gives the diagnostic.
  bool open();
  // Writes to standard output; every write reaches the console at once (prompts come before the
  // answer is read).
  void openConsole();
  // Writes to `out` (the console of a host program, say), flushed at every write; `out` must
  // outlive the writes.
  void openStream(std::ostream& out);
  // Collects everything written in buffer().
  void openBuffer();
  // Takes every write and keeps nothing: writeWith does not even call its renderer, so a run
  // whose report is not wanted formats none of it.
  void openDiscard();

  bool isOpen() const;
  bool discards() const { return sink_ == Sink::discard; }
  // Hands the remaining text to the file and closes it. The console stays open for others; a buffer
  // keeps its contents until the next open.
  void close();

  // Appends raw bytes; the caller supplies the '\n' line ends. Writing to a closed file is a
  // programming error (std::logic_error).
  void write(std::string_view text);

  // Appends what `render` appends to the std::string it is given (whole lines, the caller
  // supplying the '\n' line ends, as for write). For a buffer the text goes straight into the
  // collected text, without a copy. If `render` throws, it must leave the string as it was (what
  // it appended is then not written).
  template <class Render>
  void writeWith(Render&& render) {
    if (sink_ == Sink::discard) return;
    if (sink_ == Sink::buffer) {
      render(pending_);
      return;
    }
    std::string text;
    render(text);
    write(text);
  }

  // Writes lines in place: `render` is given room for `room` bytes, writes its text into it and
  // returns the end of what it wrote, at most `room` bytes on. For a file the room lies in the
  // block of text waiting to be handed to the system: nothing is copied per line. If `render`
  // throws, nothing of it is written.
  template <class Render>
  void writeInPlace(std::size_t room, Render&& render) {
    if (sink_ == Sink::file && room <= kBlockSize - kFlushThreshold) {
      char* const start = block_.get() + blockUsed_;
      blockUsed_ = static_cast<std::size_t>(render(start) - block_.get());
      if (blockUsed_ >= kFlushThreshold) flushPending();
      return;
    }
    if (sink_ == Sink::discard) return;
    writeWith([&](std::string& out) { appendInPlace(out, room, render); });
  }

  // Everything written since openBuffer(); empty for the other sinks.
  const std::string& buffer() const;

  int unit() const { return unit_; }
  const std::string& name() const { return name_; }
  std::string openFailureMessage() const;
  // True when the system refused part of what was written to the file since it was opened (a full
  // disk, say), found at the latest when the file is closed; the file is then incomplete.
  bool writeFailed() const { return writeFailed_; }

 private:
  enum class Sink { closed, file, console, stream, buffer, discard };
  // Written text is handed to the system once this much has gathered, and at close: few large
  // writes, from a block small enough to stay in the processor's cache and to be reused from run
  // to run without new pages. The block holds twice that: a line that crosses the mark still
  // fits.
  static constexpr std::size_t kFlushThreshold = std::size_t{1} << 16;
  static constexpr std::size_t kBlockSize = 2 * kFlushThreshold;

  void flushPending();

  int unit_;
  std::string name_;
  Sink sink_ = Sink::closed;
  std::FILE* handle_ = nullptr;
  std::ostream* stream_ = nullptr;
  std::string pending_;            // buffer: the whole contents
  std::unique_ptr<char[]> block_;  // file: text not yet handed to the system
  std::size_t blockUsed_ = 0;      // file: bytes of text at the start of block_
  bool writeFailed_ = false;
};

// A text source read line by line: a whole file read at open, a string, or a stream read lazily
// (the console).
class InputFile {
 public:
  InputFile(int unit, std::string name);
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  InputFile(InputFile&&) noexcept = default;
  InputFile& operator=(InputFile&&) noexcept = default;

  // Reads the named file (trailing blanks of the name removed) into memory. False when it does not
  // exist or cannot be read; openFailureMessage() then tells which.
  bool open();
  void openText(std::string text);
  // Reads from `in` one line at a time, as the lines are asked for; `in` must outlive the reads.
  void openStream(std::istream& in);

  bool isOpen() const;
  void close();

  // The next unread line without its line end; false at the end of the file. Reading a closed file
  // is a programming error (std::logic_error).
  bool nextLine(std::string& line);
  // The same without a copy: `line` views the file's text (or, for a stream, a line kept here)
  // and stays valid until the next read or the close.
  bool nextLine(std::string_view& line);
  // The number of lines handed out by nextLine since the file was opened: the line number of the
  // last line read (0 before the first).
  std::size_t lineNumber() const { return lineNumber_; }

  int unit() const { return unit_; }
  const std::string& name() const { return name_; }
  // The whole text of a file or string opened (empty for a stream or a closed file).
  std::string_view text() const { return source_ == Source::text ? text_ : std::string_view(); }
  // "file not found, ..." when the last open() found no file, otherwise "open failure, ...".
  std::string openFailureMessage() const;

 private:
  enum class Source { closed, text, stream };

  int unit_;
  std::string name_;
  Source source_ = Source::closed;
  std::string text_;
  std::size_t cursor_ = 0;
  std::size_t lineNumber_ = 0;
  std::istream* stream_ = nullptr;
  std::string streamLine_;  // the last line read from a stream
  bool missing_ = false;
};

}  // namespace quarn

#endif  // QUARN_TEXTIO_TEXT_FILE_HPP
