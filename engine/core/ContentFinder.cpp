/*
 * Picks the folders for shipped data and fonts from an ordered list of candidates, then builds
 * file paths from one process-wide choice. FindContent only computes a result; it takes effect
 * once passed to ContentLocation::Use. Until then the paths lead into the build's source tree, so
 * Use belongs before the first file is read.
 */
#include "engine/core/ContentFinder.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace fs = std::filesystem;
namespace {

bool IsFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

ContentDirs InRoot(const fs::path& root, std::string origin) {
  return {root / "data", root / "fonts", std::move(origin)};
}

// Whether `path` lies inside `folder`, after resolving links and dot segments.
bool Inside(const fs::path& path, const fs::path& folder) {
  // An empty folder has no components that could differ, so it would seem to contain every path.
  if (folder.empty()) return false;
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  const fs::path f = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  // Whole components are compared: /a/build contains /a/build/bin/app but not /a/build2/app, which
  // a plain string prefix test would accept.
  auto [end, _] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return end == f.end();
}

ContentDirs& InUse() {
  static ContentDirs dirs = ContentSearch::ForThisBuild("", "").sourceTree;
  return dirs;
}

}  // namespace

ContentSearch ContentSearch::ForThisBuild(std::string variable, fs::path installed) {
  ContentSearch s;
  s.variable = std::move(variable);
  s.installed = std::move(installed);
  s.buildTree = MR_BUILD_TREE;
  s.sourceTree = {MR_SOURCE_DATA, MR_SOURCE_FONTS, "the source tree " MR_SOURCE_TREE};
  return s;
}

std::optional<ContentDirs> FindContent(const ContentSearch& search, const fs::path& binary,
                                       std::string& error) {
  if (!search.variable.empty()) {
    // A variable that is set but names a wrong folder ends the search, so a later candidate can't
    // hide the mistake. An empty value counts as not set.
    if (const char* env = std::getenv(search.variable.c_str()); env && *env) {
      ContentDirs dirs = InRoot(env, "$" + search.variable + " (" + env + ")");
      if (IsFolder(dirs.data)) return dirs;
      error = "$" + search.variable + " names " + env + ", which has no data folder";
      return std::nullopt;
    }
  }
  std::string tried = search.variable.empty() ? "" : "$" + search.variable + " is not set; ";
  if (!search.installed.empty()) {
    // Dot segments are folded in the text alone: /opt/game/bin/app with ../share gives
    // /opt/game/share.
    const fs::path root = (binary.parent_path() / search.installed).lexically_normal();
    ContentDirs dirs = InRoot(root, root.string());
    if (IsFolder(dirs.data)) return dirs;
    tried += root.string() + " has no data folder";
  }
  if (Inside(binary, search.buildTree) && IsFolder(search.sourceTree.data))
    return search.sourceTree;
  error = "the game's data files were not found (" + tried + ")";
  return std::nullopt;
}

fs::path RunningBinary() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

void ContentLocation::Use(ContentDirs dirs) {
  InUse() = std::move(dirs);
}
const ContentDirs& ContentLocation::Current() {
  return InUse();
}
fs::path ContentLocation::DataFile(std::string_view name) {
  // Existence is not checked here, and an absolute name would replace the folder.
  return InUse().data / name;
}
fs::path ContentLocation::FontFile(std::string_view name) {
  return InUse().fonts / name;
}

}  // namespace engine
