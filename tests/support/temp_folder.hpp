// A temporary folder for a test's files, removed when the test ends, and small file helpers.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace quarn::testing {

// Gives each test its own folder under the system temporary directory and deletes it with
// everything in it on destruction. Declare it before a WorkingDirectory that enters it, so that
// reverse destruction leaves the folder before removing it.
class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    // The process id separates test programs running at once, the counter the folders within one:
    // process 812 gets quarn-test-812-1, then quarn-test-812-2.
    path_ = std::filesystem::temp_directory_path() /
            ("quarn-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // An ended process with the same id may have left this folder behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

  void write(const std::string& name, const std::string& text) const {
    // Replaces an existing file; binary mode keeps line ends as given.
    std::ofstream out(path_ / name, std::ios::binary);
    out << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

// Changes the working directory for the lifetime of the object.
class WorkingDirectory {
 public:
  // The old directory is saved before the change, for the destructor to restore.
  explicit WorkingDirectory(const std::filesystem::path& p)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(p);
  }
  ~WorkingDirectory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

}  // namespace quarn::testing
