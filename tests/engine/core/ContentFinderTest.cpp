#include "engine/core/ContentFinder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A tree with an installed layout (prefix/bin, prefix/share/game/{data,fonts}), a build tree
// holding a binary, a source tree and a folder a variable may name.
struct Trees {
  testing_support::TempDir dir;
  fs::path prefix = dir / "prefix", build = dir / "build", source = dir / "source",
           named = dir / "named";
  Trees() {
    for (const fs::path& p : {prefix / "bin", prefix / "share/game/data", build / "tests",
                              source / "data", source / "fonts", named / "data"})
      fs::create_directories(p);
  }
  ContentSearch Search() const {
    ContentSearch s;
    s.variable = "MR_TEST_CONTENT";
    s.installed = "../share/game";
    s.buildTree = build;
    s.sourceTree = {source / "data", source / "fonts", "source"};
    return s;
  }
};

TEST(ContentFinder, SearchesTheVariableThenBesideTheBinaryThenTheSourceTreeOfItsBuild) {
  Trees t;
  struct Case {
    const char* name;
    const char* variable;  // relative to the trees, or null for unset
    fs::path binary;       // relative to the trees
    const char* expected;  // data folder relative to the trees, or null for none found
    const char* error;
  } cases[] = {
      {"named", "named", "build/tests/suite", "named/data", ""},
      {"named but empty", "nowhere", "prefix/bin/game", nullptr, "$MR_TEST_CONTENT names "},
      {"installed", nullptr, "prefix/bin/game", "prefix/share/game/data", ""},
      {"developer build", nullptr, "build/tests/suite", "source/data", ""},
      {"copied away", nullptr, "elsewhere/bin/game", nullptr, "elsewhere/share/game has no data"},
      {"beside the build", nullptr, "build-copy/game", nullptr, "$MR_TEST_CONTENT is not set"},
  };
  for (const Case& c : cases) {
    if (c.variable)
      setenv("MR_TEST_CONTENT", (t.dir / c.variable).c_str(), 1);
    else
      unsetenv("MR_TEST_CONTENT");
    std::string error;
    const auto found = FindContent(t.Search(), t.dir / c.binary, error);
    if (c.expected) {
      ASSERT_TRUE(found) << c.name << ": " << error;
      EXPECT_EQ(fs::weakly_canonical(found->data), fs::weakly_canonical(t.dir / c.expected))
          << c.name;
      EXPECT_EQ(found->fonts.parent_path(), found->data.parent_path()) << c.name;
    } else {
      EXPECT_FALSE(found) << c.name;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
  }
  unsetenv("MR_TEST_CONTENT");
}

TEST(ContentFinder, AnUnsetLocationIsThisBuildsSourceTree) {
  EXPECT_TRUE(fs::is_regular_file(ContentLocation::DataFile("levels.json")));
  EXPECT_TRUE(fs::is_regular_file(ContentLocation::FontFile("DejaVuSans-Bold.ttf")));
}

}  // namespace
}  // namespace engine
