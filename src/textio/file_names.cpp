// File names of a run: trailing blanks and the parts of a path (see file_names.hpp).

#include "textio/file_names.hpp"

namespace quarn {

std::string trimmedName(const std::string& name) {
  const auto end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

PathParts splitPath(const std::string& fileName) {
  const std::string name = trimmedName(fileName);
  PathParts parts;
  std::size_t start = 0;
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    parts.drive = name.substr(0, 2);
    start = 2;
  }
  const std::size_t lastSeparator = name.find_last_of("/\\");
  std::string file;
  if (lastSeparator != std::string::npos && lastSeparator >= start) {
    parts.directory = name.substr(start, lastSeparator + 1 - start);
    file = name.substr(lastSeparator + 1);
  } else {
    file = name.substr(start);
  }
  const std::size_t point = file.find_last_of('.');
  if (point != std::string::npos) {
    parts.baseName = file.substr(0, point);
    parts.extension = file.substr(point, 5);
  } else {
    parts.baseName = file;
  }
  if (parts.directory.size() > 256) parts.directory.resize(256);
  if (parts.baseName.size() > 256) parts.baseName.resize(256);
  // Each part is shown without its trailing blanks ("pile .dat" is shown as "pile.dat").
  parts.directory = trimmedName(parts.directory);
  parts.baseName = trimmedName(parts.baseName);
  parts.extension = trimmedName(parts.extension);
  return parts;
}

}  // namespace quarn
