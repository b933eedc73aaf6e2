// File names of a run as the front end writes them: blank-padded, with a drive letter and either
// kind of separator.

#ifndef QUARN_TEXTIO_FILE_NAMES_HPP
#define QUARN_TEXTIO_FILE_NAMES_HPP

#include <string>

namespace quarn {

struct PathParts {
  std::string drive;      // "C:" or empty
  std::string directory;  // with its trailing separator, or empty
  std::string baseName;
  std::string extension;  // with its leading point, at most 5 characters, or empty
};

// Splits a file name (trailing blanks ignored) into drive, directory, base name and extension.
// Separators are '/' and '\'; a drive is a letter and a colon at the very start. Every part is
// returned without its trailing blanks.
PathParts splitPath(const std::string& fileName);

// A file name with its trailing blanks removed.
std::string trimmedName(const std::string& name);

}  // namespace quarn

#endif  // QUARN_TEXTIO_FILE_NAMES_HPP
