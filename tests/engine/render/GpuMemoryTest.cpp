// The tally of what a backend asks its GL driver to hold. The null backend tallies what the GL
// backend would hold, so the same frames must come to the same bytes on both: checked in a real
// GL 3.3 context on a virtual X server.
#include "engine/render/GpuMemory.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/GlBackend.h"
#include "engine/render/RenderBackend.h"
#include "tests/support/Xvfb.h"

namespace {
using namespace engine;

TEST(GpuMemory, AnImageCountsEveryMipLevel) {
  struct Case {
    int width, height, bytesPerTexel;
    bool mipmapped;
    int64_t bytes;
  } cases[] = {
      {4, 4, 4, true, (16 + 4 + 1) * 4},
      {8, 2, 4, true, (16 + 4 + 2 + 1) * 4},  // the short side stays at 1 while the long halves
      {8, 2, 4, false, 16 * 4},
      {1, 1, 8, true, 8},
      {1280, 720, 8, false, 1280 * 720 * 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ImageBytes(c.width, c.height, c.bytesPerTexel, c.mipmapped), c.bytes)
        << c.width << "x" << c.height << (c.mipmapped ? " with mips" : "");
}

TEST(GpuMemory, AHeldObjectIsResizedOrReleasedAndThePeakRemembersTheLargest) {
  GpuMemoryTally tally;
  tally.Hold(GpuMemoryTally::kTexture, 7, 100);
  tally.Hold(GpuMemoryTally::kMesh, 7, 40);  // another kind, the same key
  tally.Hold(GpuMemoryTally::kStream, 0, 10);
  tally.Hold(GpuMemoryTally::kTarget, 0, 50);
  EXPECT_EQ(tally.current().textures, 100);
  EXPECT_EQ(tally.current().buffers, 50);
  EXPECT_EQ(tally.current().targets, 50);
  tally.Hold(GpuMemoryTally::kTarget, 0, 20);  // remade smaller
  tally.Release(GpuMemoryTally::kTexture, 7);
  tally.Release(GpuMemoryTally::kTexture, 7);  // twice: nothing more goes
  EXPECT_EQ(tally.current().total(), 70);
  EXPECT_EQ(tally.peak().total(), 200);
  EXPECT_EQ(tally.peak().textures, 100);
  EXPECT_TRUE(tally.Holds(GpuMemoryTally::kMesh, 7));
  EXPECT_FALSE(tally.Holds(GpuMemoryTally::kTexture, 7));
}

// A frame of one UI quad drawn with `texture`, with a 3D view (nothing in it) when `scene`.
FramePacket Frame(const Texture* texture, bool scene, RenderQuality quality) {
  FramePacket p;
  p.width = 64, p.height = 48;
  p.hasCamera = scene;
  p.quality = QualityPreset::For(quality);
  p.uiVertices.resize(6);
  p.uiBatches.push_back({texture, 0, 6});
  return p;
}

// Textures with their mips until destroyed, the targets of the preset in use, the peak kept.
// Runs the frames on `backend`, returning what it held after each.
std::vector<GpuMemory> HeldAfterEachFrame(RenderBackend& backend) {
  std::vector<GpuMemory> held;
  auto texture = std::make_shared<Texture>(32, 16, std::vector<uint8_t>{}, "a picture");
  backend.Submit(Frame(texture.get(), false, RenderQuality::High));
  held.push_back(backend.memory().current());
  backend.Submit(Frame(texture.get(), true, RenderQuality::High));
  held.push_back(backend.memory().current());
  texture.reset();
  backend.Submit(Frame(Textures::White().get(), true, RenderQuality::Low));
  held.push_back(backend.memory().current());
  held.push_back(backend.memory().peak());
  return held;
}

TEST(GpuMemory, TheNullBackendTalliesWhatAGlDriverWouldHold) {
  NullBackend backend;
  const std::vector<GpuMemory> held = HeldAfterEachFrame(backend);
  const int64_t picture = ImageBytes(32, 16, 4, true), white = 4;
  // Made small at start; these frames cast no shadows, so it stays so.
  const int64_t shadowMap =
      ImageBytes(RenderBackend::kStartShadowMapSize, RenderBackend::kStartShadowMapSize, 4, false);
  EXPECT_EQ(held[0].textures, picture);
  EXPECT_EQ(held[0].targets, shadowMap);
  EXPECT_EQ(held[0].buffers, 2 * 6 * static_cast<int64_t>(sizeof(UiVertex)));
  // High: the HDR scene with depth, FXAA's input and four halvings of bloom.
  const int64_t high = 64 * 48 * (8 + 4) + 64 * 48 * 4 + (32 * 24 + 16 * 12 + 8 * 6 + 4 * 3) * 8;
  EXPECT_EQ(held[1].targets, shadowMap + high);
  // Low lets go of high's targets and draws its half-size view into an 8-bit one with depth.
  EXPECT_EQ(held[2].textures, white);
  EXPECT_EQ(held[2].targets, shadowMap + 32 * 24 * (4 + 4));
  EXPECT_EQ(held[3].total(), held[1].total());
}

TEST(GpuMemoryInsideX, TheGlBackendHoldsWhatTheNullBackendTallies) {
  if (!std::getenv("MR_INSIDE_XVFB")) GTEST_SKIP() << "started under xvfb-run by GpuMemory.*";
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_Window* window = SDL_CreateWindow("gl", 0, 0, 64, 48, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_GLContext context = SDL_GL_CreateContext(window);
  ASSERT_NE(context, nullptr) << "no GL 3.3 core context under xvfb-run: " << SDL_GetError();
  {
    std::string error;
    std::unique_ptr<RenderBackend> gl = CreateGlBackend(error);
    ASSERT_TRUE(gl) << error;
    NullBackend null;
    const std::vector<GpuMemory> onGl = HeldAfterEachFrame(*gl), onNull = HeldAfterEachFrame(null);
    ASSERT_EQ(onGl.size(), onNull.size());
    for (size_t i = 0; i < onGl.size(); ++i) {
      SCOPED_TRACE("after frame " + std::to_string(i + 1));
      EXPECT_EQ(onGl[i].textures, onNull[i].textures);
      EXPECT_EQ(onGl[i].buffers, onNull[i].buffers);
      EXPECT_EQ(onGl[i].targets, onNull[i].targets);
    }
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
}

TEST(GpuMemory, TheGlBackendTalliesAsTheNullBackendUnderXvfb) {
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "no xvfb-run";
  if (std::getenv("MR_INSIDE_XVFB")) GTEST_SKIP();
  EXPECT_EQ(testing_support::RunOwnTestsUnderXvfb("GpuMemoryInsideX.*"), 0);
}

}  // namespace
