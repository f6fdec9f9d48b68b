#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <thread>

#include "engine/core/WorkAhead.h"
#include "engine/render/Font.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/UiAtlas.h"

namespace {
using namespace engine;

// What a backend does after its upload: the copy goes, and any later read brings the same image.
TEST(TextureRelease, ARegistryTextureIsRemadeAsItWas) {
  for (const char* name : {"BuildingBrick", "Road", "ui/circle"}) {
    SCOPED_TRACE(name);
    TextureRef t = Textures::Get(name);
    ASSERT_TRUE(t);
    const std::vector<uint8_t> before = t->pixels();
    const Color corner = t->GetPixel(3, 5);
    t->ReleasePixels();
    EXPECT_FALSE(t->pixelsHeld());
    EXPECT_EQ(t->GetPixel(3, 5), corner);
    EXPECT_TRUE(t->pixelsHeld());
    t->ReleasePixels();
    EXPECT_EQ(t->pixels(), before);
    EXPECT_EQ(Textures::Get(name), t);  // still the one shared texture
  }
}

TEST(TextureRelease, ATextureThatCannotBeRemadeKeepsItsPixels) {
  Texture t(2, 1, {1, 2, 3, 4, 5, 6, 7, 8}, "made by hand");
  t.ReleasePixels();
  EXPECT_TRUE(t.pixelsHeld());
  EXPECT_EQ(t.pixels(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(TextureRelease, ARemakerOfTheWrongSizeStillGivesAWholeImage) {
  Texture t(2, 2, std::vector<uint8_t>(16, 9), "shrinking",
            [] { return std::vector<uint8_t>(4, 9); });
  t.ReleasePixels();
  EXPECT_EQ(t.pixels().size(), 16u);
  EXPECT_EQ(t.GetPixel(1, 1).a, 1.0f);
}

// The UI page is remade from the atlas' own images: what it showed keeps its place.
TEST(TextureRelease, AReleasedUiPageShowsItsImagesAgain) {
  UiAtlas atlas;
  TextureRef circle = Textures::Get("ui/circle");
  ASSERT_TRUE(circle);
  const UiAtlas::Place* place = atlas.Find(*circle);
  ASSERT_TRUE(place);
  const Texture* page = atlas.Commit();
  ASSERT_TRUE(page);
  auto atCentre = [&](const Texture& t) {
    const Vector2 uv = place->Map({0.5f, 0.5f});
    return t.GetPixel(static_cast<int>(uv.x * t.width()), static_cast<int>(uv.y * t.height()));
  };
  const Color shown = atCentre(*page);
  EXPECT_EQ(shown, circle->GetPixel(circle->width() / 2, circle->height() / 2));
  page->ReleasePixels();
  EXPECT_FALSE(page->pixelsHeld());
  EXPECT_EQ(atCentre(*page), shown);
}

// Every UI image is on the page from its first upload: a screen that draws another shape later
// must not make the page, and upload it, again.
TEST(UiAtlasPage, HoldsEveryUiImageFromTheFirstCommit) {
  UiAtlas atlas;
  ASSERT_TRUE(atlas.Find(*Textures::White()));
  const Texture* page = atlas.Commit();
  ASSERT_TRUE(page);
  for (std::string_view shape : ProceduralTextures::kUiShapes) {
    TextureRef t = Textures::Get(shape);
    ASSERT_TRUE(t) << shape;
    EXPECT_TRUE(atlas.Find(*t)) << shape;
  }
  if (TextureRef font = Font::Atlas()) {
    EXPECT_TRUE(atlas.Find(*font));
  }
  EXPECT_EQ(atlas.Commit(), page);
  EXPECT_FALSE(atlas.Find(*Textures::Get("Road"))) << "not a UI image";
}

// Filtering at an image's border must see the image itself: its edge texels repeat into the
// padding around it, the corners into the corners. The page keeps coverage alone, so an image
// with colour is left to its own texture.
TEST(UiAtlasPage, RepeatsEachImagesEdgesIntoItsPaddingAndKeepsOnlyWhiteImages) {
  auto white = [](uint8_t a) { return std::vector<uint8_t>{255, 255, 255, a}; };
  std::vector<uint8_t> rgba;
  for (uint8_t a : {10, 20, 30, 40}) {
    const auto texel = white(a);
    rgba.insert(rgba.end(), texel.begin(), texel.end());
  }
  Texture image(2, 2, rgba, "ui/edges");
  UiAtlas atlas;
  const UiAtlas::Place* place = atlas.Find(image);
  ASSERT_TRUE(place);
  const Texture* page = atlas.Commit();
  EXPECT_TRUE(page->coverageOnly());
  const int x0 = static_cast<int>(std::lround(place->uv0.x * UiAtlas::kWidth));
  const int y0 = static_cast<int>(std::lround(place->uv0.y * UiAtlas::kHeight));
  const int p = UiAtlas::kPadding;
  struct Case {
    int x, y;
    uint8_t alpha;
  };
  for (const Case& c : {Case{0, 0, 10}, Case{1, 1, 40}, Case{-p, -p, 10}, Case{1 + p, -1, 20},
                        Case{-1, 1 + p, 30}, Case{1 + p, 1 + p, 40}, Case{-p, 0, 10},
                        Case{1 + p, 1, 40}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(
        page->pixels()[(static_cast<size_t>(y0 + c.y) * UiAtlas::kWidth + x0 + c.x) * 4 + 3],
        c.alpha);
  }
  Texture coloured(2, 2, std::vector<uint8_t>(16, 128), "ui/coloured");
  EXPECT_FALSE(atlas.Find(coloured));
}

// The menu's looks are made on a worker while the main thread may already ask for them: a name
// being made is waited for and made once, and every thread gets the same texture.
TEST(TexturesMadeAhead, ANameBeingMadeIsWaitedForNotMadeTwice) {
  std::atomic<int> runs{0};
  std::promise<void> started, release;
  std::shared_future<void> released = release.get_future().share();
  Textures::Register("SlowToMake", [&](std::string_view name) {
    if (runs++ == 0) started.set_value();
    released.wait();
    return TextureCanvas(4, 4).Finish(std::string(name));
  });
  TextureRef ahead;
  WorkAhead::Run([&] { ahead = Textures::Get("SlowToMake"); });
  started.get_future().wait();
  std::promise<void> asking;
  std::thread asker([&] {
    asking.set_value();
    EXPECT_TRUE(Textures::Get("SlowToMake"));
  });
  asking.get_future().wait();
  // Time for the asker to reach the registry while the worker is still making the name; a
  // correct registry passes however long it takes.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  release.set_value();
  asker.join();
  WorkAhead::Wait();
  EXPECT_EQ(runs, 1);
  ASSERT_TRUE(ahead);
  EXPECT_EQ(Textures::Get("SlowToMake"), ahead);
}

}  // namespace
