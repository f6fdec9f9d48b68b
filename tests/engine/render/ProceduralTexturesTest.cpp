#include "engine/render/ProceduralTextures.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

// Each UI shape's coverage where it matters, at fractions of the image (0,0 top left).
TEST(ProceduralTextures, UiShapesCoverWhatTheirNamesPromise) {
  struct Probe {
    float u, v;
    float minAlpha, maxAlpha;
  };
  struct Case {
    const char* name;
    std::vector<Probe> probes;
  } cases[] = {
      {"ui/circle", {{0.5f, 0.5f, 1, 1}, {0.01f, 0.01f, 0, 0}}},
      {"ui/rounded", {{0.5f, 0.5f, 1, 1}, {0.5f, 0.01f, 1, 1}, {0.01f, 0.01f, 0, 0}}},
      {"ui/gradient", {{0.5f, 0.01f, 0.95f, 1}, {0.5f, 0.99f, 0, 0.05f}}},
      // The low-health glow: a band along the edges reddens, the rest of the screen stays clear.
      {"ui/vignette",
       {{0.5f, 0.5f, 0, 0},
        {0.3f, 0.4f, 0, 0},
        {0.15f, 0.5f, 0, 0.02f},
        {0.5f, 0.84f, 0, 0.02f},
        {0.5f, 0.01f, 0.3f, 0.8f},
        {0.01f, 0.5f, 0.3f, 0.8f},
        {0.01f, 0.01f, 0.95f, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextureRef t = Textures::Get(c.name);
    ASSERT_TRUE(t);
    for (const Probe& p : c.probes) {
      const float a =
          t->GetPixel(static_cast<int>(p.u * t->width()), static_cast<int>(p.v * t->height())).a;
      EXPECT_GE(a, p.minAlpha) << p.u << "," << p.v;
      EXPECT_LE(a, p.maxAlpha) << p.u << "," << p.v;
    }
  }
}

}  // namespace
