#pragma once
// Where the shipped files of a run are (the data files and the fonts). The app finds them once
// at start and hands them to ContentLocation; everything that reads a shipped file asks it.
// Search order: the folder an environment variable names, an installed layout beside the
// binary, then, only for a binary that sits inside its build tree, the source tree it was
// built from. A copied or installed binary therefore never reads the tree it came from.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ContentDirs {
  std::filesystem::path data;   // the JSON data files
  std::filesystem::path fonts;  // the font files
  std::string origin;           // how they were found, for the log
};

struct ContentSearch {
  std::string variable;  // environment variable naming a folder that holds data/ and fonts/
  std::filesystem::path installed;  // such a folder, relative to the binary's folder
  std::filesystem::path buildTree;  // a binary inside this folder is a developer build ...
  ContentDirs sourceTree;           // ... and reads these folders

  // `variable` and `installed` as given; the build tree and source tree of this build.
  static ContentSearch ForThisBuild(std::string variable, std::filesystem::path installed);
};

// The first candidate of `search` for the binary at `binary`. When none holds the content (or
// the variable names a folder that does not) returns nothing and says in `error` what was tried.
std::optional<ContentDirs> FindContent(const ContentSearch& search,
                                       const std::filesystem::path& binary, std::string& error);

// The running process's own binary (/proc/self/exe).
std::filesystem::path RunningBinary();

class ContentLocation {
 public:
  static void Use(ContentDirs dirs);
  // The folders in use: those given to Use, else this build's source tree (tests, benchmarks).
  static const ContentDirs& Current();
  static std::filesystem::path DataFile(std::string_view name);
  static std::filesystem::path FontFile(std::string_view name);
};

}  // namespace engine
