// Windowed runs under a virtual X server: the real desktop loop, GL renderer and screenshot path.
// This test binary doubles as a small game whose start scene is the render demo: with
// MR_RENDER_DEMO set it plays that instead of running the tests.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/Systems.h"
#include "app/WindowedLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "tests/e2e/Picture.h"
#include "tests/e2e/RenderDemoScene.h"
#include "tests/support/Xvfb.h"

namespace {
namespace fs = std::filesystem;

int RunDemo(int argc, char** argv) {
  std::string error, help;
  auto cl = app::ParseCommandLine(argc, argv, error, help);
  if (!cl) {
    std::cerr << error << "\n";
    return 2;
  }
  engine::Log::AddSink([](engine::LogLevel, std::string_view text) {
    std::fprintf(stderr, "[t=%.3f] %.*s\n", engine::Time::unscaledTime(),
                 static_cast<int>(text.size()), text.data());
  });
  engine::Prefs::Open(cl->dataDir);
  engine::SceneManager::Register("Start", e2e::BuildRenderDemo);
  app::InstallSystems(*cl);
  engine::RenderSystem::Instance()->renderer().SetUiSource(e2e::BuildDemoUi);
  const int code = app::RunWindowed(*cl);
  app::RemoveSystems();
  engine::Prefs::Close();
  return code;
}

fs::path FreshDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("mr-e2e-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

using e2e::Picture;

TEST(WindowedScreenshot, DemoSceneShowsSkyGroundAndUiWhereTheyBelong) {
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path dir = FreshDir("demo");
  const fs::path shot = dir / "demo.png";
  const int code = testing_support::RunUnderXvfb(
      "MR_RENDER_DEMO=1", fs::read_symlink("/proc/self/exe").string(),
      "--screenshot " + shot.string() + " --at 1.5 --data-dir " + (dir / "data").string());
  ASSERT_EQ(code, 0);
  Picture pic;
  ASSERT_TRUE(pic.Load(shot));
  EXPECT_EQ(pic.width, 1280);
  EXPECT_EQ(pic.height, 720);
  EXPECT_GT(pic.ColourCount(), 300u) << "the frame looks blank";
  struct Probe {
    const char* what;
    int x, y;
    bool (*ok)(const unsigned char*);
  };
  const Probe probes[] = {
      // The health bar (canvas 44..556, 34..70 at 2/3 scale) is green.
      {"health bar", 150, 35, [](const unsigned char* p) { return p[1] > 150 && p[0] < 120; }},
      // The sky above the street is blue (left of the tower whose edge is near the middle: low's
      // smaller view, stretched, moves an edge by a pixel or two).
      {"sky", 450, 140, [](const unsigned char* p) { return p[2] > p[0] && p[2] > 120; }},
      // The lower middle of the view is ground or road, not sky.
      {"ground", 640, 640,
       [](const unsigned char* p) { return !(p[2] > 150 && p[2] > p[0] + 30); }},
  };
  for (const Probe& probe : probes) {
    const unsigned char* p = pic.At(probe.x, probe.y);
    EXPECT_TRUE(probe.ok(p)) << probe.what << " at " << probe.x << "," << probe.y << " is "
                             << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
  }
  // The fire button's cooldown shades a third of the disc clockwise from the top (the UI
  // shader's full variant): its upper right is darker than its left.
  const int shaded = pic.At(1176, 552)[0], open = pic.At(1070, 580)[0];
  EXPECT_GT(open, shaded + 40) << "the radial fill does not cut the disc";
  fs::remove_all(dir);
}

// The demo (`demo` names the MR_RENDER_DEMO variant) at one preset (0 low, 1 medium, 2 high): its
// screenshot and the render section of the dump of the frame shot.
struct PresetShot {
  Picture pic;
  nlohmann::json render;
};
bool ShootPreset(int quality, PresetShot& out, const std::string& demo = "1") {
  fs::path dir = FreshDir("preset" + std::to_string(quality));
  const fs::path shot = dir / "shot.png", script = dir / "script.txt", dump = dir / "dump.json";
  std::ofstream(script) << "pref graphicsQuality int " << quality << "\n";
  const int code = testing_support::RunUnderXvfb(
      "MR_RENDER_DEMO=" + demo, fs::read_symlink("/proc/self/exe").string(),
      "--screenshot " + shot.string() + " --at 1.5 --script " + script.string() + " --dump " +
          dump.string() + " --data-dir " + (dir / "data").string());
  std::ifstream dumped(dump);  // written at the end: the state of the frame shot
  const bool ok = code == 0 && out.pic.Load(shot) && dumped;
  if (!ok)
    ADD_FAILURE() << "the demo at quality " << quality << " exited with " << code
                  << (fs::exists(shot) ? "" : ", no screenshot") << (dumped ? "" : ", no dump");
  if (ok) out.render = nlohmann::json::parse(dumped)["render"];
  fs::remove_all(dir);
  return ok;
}

// Mean brightness (0..255) of the pixels between two radii around the picture's middle.
double RingBrightness(const Picture& pic, int inner, int outer) {
  double sum = 0;
  int n = 0;
  const int cx = pic.width / 2, cy = pic.height / 2;
  for (int y = cy - outer; y <= cy + outer; ++y)
    for (int x = cx - outer; x <= cx + outer; ++x) {
      const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d2 < inner * inner || d2 > outer * outer) continue;
      const unsigned char* p = pic.At(x, y);
      sum += (p[0] + p[1] + p[2]) / 3.0, ++n;
    }
  return n ? sum / n : 0;
}

// On every preset (each its own shader variant: per-vertex light on low, HDR on the others).
TEST(WindowedScreenshot, ASurfaceMadeToFadeNearTheCameraIsNotDrawnRightInFrontOfIt) {
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  for (int quality : {0, 1, 2}) {
    PresetShot shot;
    ASSERT_TRUE(ShootPreset(quality, shot, "nearfade"));
    const Picture& pic = shot.pic;
    auto red = [&](int x, int y) {
      const unsigned char* p = pic.At(x, y);
      return p[0] > 120 && p[1] < 60 && p[2] < 60;
    };
    // The fading post, half a metre away, stands across the middle of the view: nothing of it.
    int fadingRed = 0, solidRed = 0;
    for (int y = 200; y < 520; y += 8)
      for (int x = 600; x <= 680; x += 4) fadingRed += red(x, y);
    // The solid one, as near and beside it, fills its band of the view.
    for (int x = 0; x < pic.width; x += 4) solidRed += red(x, 360);
    EXPECT_EQ(fadingRed, 0) << "quality " << quality;
    EXPECT_GT(solidRed, 20) << "quality " << quality << ": the solid post is missing";
  }
}

// The real city's lamp posts are baked into its mesh without colliders, so the follow camera
// can end inside one: half a metre from a post, the city drawn as it ships sees through it.
TEST(WindowedScreenshot, TheCitysLampPostThinsOutBeforeACameraRightAtIt) {
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  PresetShot faded, solid;
  ASSERT_TRUE(ShootPreset(2, faded, "citypost"));
  ASSERT_TRUE(ShootPreset(2, solid, "citypost-solid"));
  // The middle of the view, where the post stands.
  std::vector<std::pair<int, int>> band;
  for (int y = 200; y < 520; y += 8)
    for (int x = 600; x <= 680; x += 4) band.push_back({x, y});
  const unsigned char* post = solid.pic.At(640, 360);
  auto near = [&](const unsigned char* p) {
    return std::abs(p[0] - post[0]) + std::abs(p[1] - post[1]) + std::abs(p[2] - post[2]) < 24;
  };
  size_t postInSolid = 0, postInFaded = 0;
  for (auto [x, y] : band) {
    postInSolid += near(solid.pic.At(x, y));
    postInFaded += near(faded.pic.At(x, y));
  }
  EXPECT_GT(postInSolid, band.size() * 9 / 10) << "no post fills the middle of the solid shot";
  EXPECT_LT(postInFaded, band.size() / 5) << "the post still fills the view";
}

TEST(WindowedScreenshot, HighBloomsTheBrightLampAndToneMapsWhileLowOnlyStretchesItsView) {
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  PresetShot low, high;
  ASSERT_TRUE(ShootPreset(0, low));
  ASSERT_TRUE(ShootPreset(2, high));
  EXPECT_EQ(low.render["quality"], "low");
  EXPECT_EQ(high.render["quality"], "high");
  EXPECT_EQ(low.render["passes"], nlohmann::json({"shadow", "scene", "upscale", "ui"}));
  EXPECT_EQ(high.render["passes"],
            nlohmann::json({"shadow", "scene", "bloom", "toneMap", "fxaa", "ui"}));
  // What the driver holds: high's full-size float targets and 2048-texel shadow map come to
  // over 30 MB at 1280 x 720; low's half-size view and smaller map to a tenth of that.
  for (const PresetShot* shot : {&low, &high}) {
    EXPECT_GT(shot->render["gpuTextureBytes"], 0);
    EXPECT_GT(shot->render["gpuBufferBytes"], 0);
    EXPECT_GE(shot->render["gpuPeakBytes"], shot->render["gpuBytes"]);
  }
  EXPECT_GT(high.render["gpuTargetBytes"], 30 << 20);
  EXPECT_GT(low.render["gpuTargetBytes"], 0);
  EXPECT_LT(low.render["gpuTargetBytes"], 4 << 20);
  // The lamp (about 28 px across the middle) is near white in both.
  for (const Picture* pic : {&low.pic, &high.pic}) {
    const unsigned char* p = pic->At(pic->width / 2, pic->height / 2);
    EXPECT_GT(p[0] + p[1] + p[2], 3 * 225) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
  }
  // Around it only high glows; further out the two agree (the same colours, the same curve).
  const double nearLow = RingBrightness(low.pic, 36, 60),
               nearHigh = RingBrightness(high.pic, 36, 60);
  const double farLow = RingBrightness(low.pic, 200, 230),
               farHigh = RingBrightness(high.pic, 200, 230);
  EXPECT_GT(nearHigh, nearLow + 12) << "no bloom spread around the lamp";
  EXPECT_NEAR(farHigh, farLow, 8) << "the presets differ in colour away from the lamp";
}

// Every preset ends with a full-screen pass onto the window (low's stretch, FXAA, the
// composite). A frame whose last scene draws were translucent (no particles after them) left face
// culling on, which culled that pass's triangle and showed a black world under the UI.
TEST(WindowedScreenshot, EachPresetShowsItsViewAfterTranslucentSurfacesWithNoParticles) {
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  for (int quality : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "quality " << quality);
    PresetShot shot;
    ASSERT_TRUE(ShootPreset(quality, shot, "glass"));
    EXPECT_EQ(shot.render["particleDraws"], 0);
    const unsigned char* sky = shot.pic.At(450, 140);
    EXPECT_TRUE(sky[2] > sky[0] && sky[2] > 120)
        << "no sky: " << int(sky[0]) << "," << int(sky[1]) << "," << int(sky[2]);
    EXPECT_GT(RingBrightness(shot.pic, 200, 230), 40) << "the view is black";
  }
}

TEST(WindowedScreenshot, GameBinaryWritesTheFrameOnAFreshDataFolderAndQuits) {
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path dir = FreshDir("game");
  const fs::path shot = dir / "game.png";
  const int code = testing_support::RunUnderXvfb(
      "", MR_BINARY,
      "--screenshot " + shot.string() + " --at 1 --data-dir " + (dir / "fresh").string());
  ASSERT_EQ(code, 0);
  Picture pic;
  ASSERT_TRUE(pic.Load(shot));
  EXPECT_EQ(pic.width, 1280);
  EXPECT_EQ(pic.height, 720);
  fs::remove_all(dir);
}

// A fixed-step window plays the game its headless twin plays, however slowly the software
// renderer draws (one rasterizer thread: some 15 frames a second, where a window in real time
// plays another game), and --seconds ends it: screenshot tours can be timed to the frame.
TEST(WindowedScreenshot, AFixedStepWindowPlaysAsItsHeadlessTwinAndEndsAfterItsSeconds) {
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path dir = FreshDir("fixed-step");
  const std::string common = " --autoplay --seed 1 --level 8 --seconds 5 --data-dir ";
  const std::string windowed = (dir / "windowed").string(), headless = (dir / "headless").string();
  ASSERT_EQ(testing_support::RunUnderXvfb(
                "LP_NUM_THREADS=1", MR_BINARY,
                "--fixed-step" + common + windowed + " --dump " + windowed + ".json >/dev/null"),
            0);
  ASSERT_EQ(std::system(("\"" MR_BINARY "\" --headless" + common + headless + " --dump " +
                         headless + ".json >/dev/null 2>&1")
                            .c_str()),
            0);
  auto load = [](const std::string& path) { return nlohmann::json::parse(std::ifstream(path)); };
  const nlohmann::json w = load(windowed + ".json"), h = load(headless + ".json");
  EXPECT_NEAR(w["gameTime"].get<double>(), 5, 0.05);
  for (const char* part : {"robot", "combat", "gameplay", "fills"})
    EXPECT_EQ(w[part], h[part]) << part;
  fs::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* demo = std::getenv("MR_RENDER_DEMO"); demo && *demo) return RunDemo(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
