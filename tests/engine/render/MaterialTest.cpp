#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {
using namespace engine;

// A scene builds its materials ahead; their textures are made only when a frame first asks.
TEST(Material, ItsTextureIsMadeWhenFirstAskedFor) {
  static int made = 0;
  made = 0;
  Textures::Register("test/counted", [](std::string_view name) {
    ++made;
    return TextureCanvas(4, 4, {0.2f, 0.4f, 0.6f, 1}).Finish(std::string(name));
  });
  MaterialRef a = MakeMaterial({1, 1, 1, 1}, "test/counted");
  MaterialRef b = MakeMaterial({1, 0, 0, 1}, "test/counted");
  EXPECT_EQ(made, 0);
  EXPECT_EQ(a->mainTextureName(), "test/counted");
  ASSERT_TRUE(a->mainTexture());
  EXPECT_EQ(a->mainTexture()->width(), 4);
  EXPECT_EQ(b->mainTexture(), a->mainTexture());  // one texture per name
  EXPECT_EQ(made, 1);

  b->SetMainTexture("");
  EXPECT_FALSE(b->mainTexture());
}

TEST(Material, AnUnknownNameIsReportedWhenSetAndDrawsPlain) {
  LogCapture log;
  Material m({1, 1, 1, 1}, "test/nothing makes this");
  EXPECT_EQ(log.Count("nothing makes this"), 1);
  EXPECT_FALSE(m.mainTexture());
  EXPECT_EQ(log.Count("nothing makes this"), 1);
}

}  // namespace
