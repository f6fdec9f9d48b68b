/*
 * Checks the quality presets, the probe that picks one from frame times, and how the render system
 * applies, measures and saves the choice. The preset tests run one frame of a lit scene and read
 * the planned passes, draw counts and state dump. The probe is fed frame times by hand first, then
 * runs inside the render system on a backend that can be timed. The choice is kept in the global
 * Prefs under "graphicsQuality", so the tests that depend on it open Prefs before they make the
 * render system.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateDump.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/QualityProbe.h"
#include "engine/render/RadialBlur.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace render_test;
using testing_support::TestWorld;

namespace {

// A camera, the sun and a shadow-casting box: every pass of the scene has work.
void LitScene(Scene&) {
  MakeCamera("Cam", {0, 5, -10});
  auto* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({50, 0, 0});
  sun->AddComponent<DirectionalLight>();
  MakeRenderer("Box", {0, 1, 10}, MakeMaterial({1, 1, 1, 1}));
}

// Stands in for a GPU backend: the null backend's counts under another name, so the render
// system treats it as one it can time.
class TimedBackend : public NullBackend {
 public:
  const char* name() const override { return "timed"; }
};

// Keeps Prefs open for one test. Declare it before the render system: locals are destroyed in
// reverse order, so Prefs then closes after the system is gone.
struct FreshPrefs {
  FreshPrefs() { Prefs::Open(""); }
  ~FreshPrefs() { Prefs::Close(); }
};

}  // namespace

TEST(RenderQuality, EachPresetPlansItsPassesAndTheirDrawCalls) {
  struct Case {
    RenderQuality quality;
    uint32_t passes;
    // Bloom takes one draw fewer up than down: 3 + 2 for Medium and 4 + 3 for High. With the
    // composite and FXAA that makes 7 and 9, while Low has its upscale alone.
    int postDraws;  // bloom down and up, composite (tone map or upscale), FXAA
    int shadowMap;
    float shadowHalfWidth;  // metres the light's view reaches either side of its focus
  } cases[] = {
      {RenderQuality::Low, kPassShadow | kPassScene | kPassUpscale, 1, 512, 30},
      {RenderQuality::Medium, kPassShadow | kPassScene | kPassBloom | kPassToneMap | kPassFxaa,
       3 + 2 + 1 + 1, 1024, 60},
      {RenderQuality::High, kPassShadow | kPassScene | kPassBloom | kPassToneMap | kPassFxaa,
       4 + 3 + 1 + 1, 2048, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QualityName(c.quality));
    ScopedRenderSystem render;
    TestWorld w(LitScene);
    render->SetQuality(c.quality);
    w.Frame();
    const RenderStats& s = render->renderer().stats();
    EXPECT_EQ(s.passes, c.passes);
    EXPECT_EQ(s.postDrawCalls, c.postDraws);
    // sky + shadow + the box + post
    EXPECT_EQ(s.drawCalls, 1 + 1 + 1 + c.postDraws);
    EXPECT_EQ(render->renderer().packet().quality.shadowMapSize, c.shadowMap);
    // The orthographic light view scales its first axis by one over its half width.
    const Matrix4& light = render->renderer().packet().lightViewProjection;
    // glm stores columns first, so these three values are the first row of the matrix. Turning the
    // light does not change the row's length: a half width of 30 gives a length of 1/30 at any sun
    // angle.
    EXPECT_NEAR(1 / Vec3::Magnitude(Vector3(light[0][0], light[1][0], light[2][0])),
                c.shadowHalfWidth, 0.01f);
    EXPECT_EQ(StateDump::Collect()["render"]["quality"], QualityName(c.quality));
  }
}

TEST(RenderQuality, LowStretchesASmallerViewAndBlursInTheSameComposite) {
  ScopedRenderSystem render;
  TestWorld w([](Scene& s) {
    LitScene(s);
    GameObject::Find("Cam")->AddComponent<RadialBlur>();
  });
  render->SetQuality(RenderQuality::Low);
  w.Frame();
  const RenderStats& s = render->renderer().stats();
  EXPECT_TRUE(s.Ran(kPassRadialBlur));
  EXPECT_FALSE(s.Ran(kPassToneMap) || s.Ran(kPassBloom) || s.Ran(kPassFxaa));
  // One draw does both the stretch and the blur, although the two are reported as separate passes.
  EXPECT_EQ(s.postDrawCalls, 1);
  const auto passes = StateDump::Collect()["render"]["passes"];
  EXPECT_EQ(passes, nlohmann::json({"shadow", "scene", "upscale", "radialBlur"}));
  // Low renders at half size, so a width of 1280 becomes 640.
  EXPECT_EQ(render->renderer().packet().quality.Scaled(1280), 640);
}

TEST(QualityProbe, ChoosesByTheMedianAfterTheWarmUp) {
  struct Case {
    double warmupMs, frameMs;
    RenderQuality expected;
  } cases[] = {
      {400, 5, RenderQuality::High},  // slow first frames (uploads) do not count
      {5, QualityProbe::kHighWithinMs, RenderQuality::High},
      {5, QualityProbe::kHighWithinMs + 0.5, RenderQuality::Medium},
      {5, QualityProbe::kMediumWithinMs, RenderQuality::Medium},
      {5, 80, RenderQuality::Low},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameMs);
    QualityProbe probe;
    for (int i = 0; i < QualityProbe::kWarmupFrames; ++i) probe.AddFrame(c.warmupMs);
    for (int i = 0; i < QualityProbe::kSampleFrames; ++i) {
      // The probe may finish before it has its full sample, but the test accepts that only for
      // frames slower than twice the Medium limit.
      if (probe.done()) {
        EXPECT_GT(c.frameMs, 2 * QualityProbe::kMediumWithinMs) << "settled early, yet not slow";
        break;
      }
      // A few spikes (a hitch, a screenshot) do not move the median.
      probe.AddFrame(i % 7 == 0 ? 500 : c.frameMs);
    }
    EXPECT_TRUE(probe.done());
    EXPECT_EQ(probe.choice(), c.expected);
  }
}

TEST(QualityProbe, APlainlySlowDeviceSettlesOnLowAfterAFewFrames) {
  QualityProbe probe;
  for (int i = 0; i < QualityProbe::kWarmupFrames; ++i) probe.AddFrame(300);
  // Stops one sample short of the early decision, so the next frame alone settles it.
  for (int i = 0; i < QualityProbe::kEarlySamples - 1; ++i) probe.AddFrame(90);
  EXPECT_FALSE(probe.done());
  // Just 1 ms over twice the Medium limit, which tests the bound as well as the number of samples.
  probe.AddFrame(2 * QualityProbe::kMediumWithinMs + 1);
  EXPECT_TRUE(probe.done());
  EXPECT_EQ(probe.choice(), RenderQuality::Low);
  // One fast frame among the first few keeps the full run.
  QualityProbe mixed;
  for (int i = 0; i < QualityProbe::kWarmupFrames; ++i) mixed.AddFrame(300);
  for (int i = 0; i < QualityProbe::kEarlySamples; ++i) mixed.AddFrame(i == 2 ? 10 : 90);
  EXPECT_FALSE(mixed.done());
}

TEST(RenderSystemQuality, TheSavedPresetAppliesFromTheFirstFrame) {
  struct Case {
    Prefs::Value saved;
    RenderQuality expected;
    bool warns;
  } cases[] = {
      {0, RenderQuality::Low, false},
      {1, RenderQuality::Medium, false},
      {2, RenderQuality::High, false},
      {7, RenderQuality::High, true},
      {std::string("low"), RenderQuality::High, true},
  };
  for (const Case& c : cases) {
    // This traces which type the variant holds, not its value, so the four integer cases show the
    // same trace.
    SCOPED_TRACE(c.saved.index());
    FreshPrefs prefs;
    // Of the two setters just one runs, by the type the variant holds. The last case thus stores a
    // string under a key that is read as an integer.
    if (auto* i = std::get_if<int>(&c.saved)) Prefs::SetInt("graphicsQuality", *i);
    if (auto* t = std::get_if<std::string>(&c.saved)) Prefs::SetString("graphicsQuality", *t);
    // Capturing starts before the render system exists, so a warning counts whether it comes from
    // the constructor or from the first frame.
    LogCapture log;
    ScopedRenderSystem render;
    TestWorld w(LitScene);
    w.Frame();
    EXPECT_EQ(render->quality(), c.expected);
    // An integer out of range and a value of the wrong type both fall back to High with one
    // warning.
    EXPECT_EQ(log.Count("graphicsQuality"), c.warns ? 1 : 0);
    EXPECT_FALSE(render->probing()) << "the null backend never probes";
  }
}

TEST(RenderSystemQuality, WithoutASavedPresetATimedBackendProbesThe3DFramesThenSavesItsChoice) {
  FreshPrefs prefs;
  ScopedRenderSystem render;
  render->renderer().SetBackend(std::make_unique<TimedBackend>());
  TestWorld w([&](Scene&) {});
  w.Frames(50);  // a menu without a 3D view: nothing to measure
  EXPECT_TRUE(render->probing());
  EXPECT_FALSE(Prefs::HasKey("graphicsQuality"));
  EXPECT_EQ(render->quality(), RenderQuality::High) << "probed at high";
  // Adds the camera, sun and box to the scene that is already running, so the probe gets its first
  // 3D frame from here on.
  LitScene(*SceneManager::ActiveScene());
  // One frame short of warm-up plus samples. Still probing here also proves that the 50 empty
  // frames were not counted.
  w.Frames(QualityProbe::kWarmupFrames + QualityProbe::kSampleFrames - 1);
  EXPECT_TRUE(render->probing());
  w.Frame();
  EXPECT_FALSE(render->probing());
  ASSERT_TRUE(Prefs::HasKey("graphicsQuality"));
  // The frames are really timed, so the chosen preset depends on the machine. The test therefore
  // compares the saved value with the one in use and names neither.
  EXPECT_EQ(Prefs::GetInt("graphicsQuality", -1), static_cast<int>(render->quality()));
}

TEST(RenderSystemQuality, SetQualityAppliesAndSavesAndStopsAProbe) {
  FreshPrefs prefs;
  ScopedRenderSystem render;
  render->renderer().SetBackend(std::make_unique<TimedBackend>());
  TestWorld w(LitScene);
  w.Frames(3);
  ASSERT_TRUE(render->probing());
  render->SetQuality(RenderQuality::Medium);  // the settings page
  EXPECT_FALSE(render->probing());
  EXPECT_EQ(Prefs::GetInt("graphicsQuality", -1), 1);
  // Long enough for a whole probe to finish, had it not been stopped.
  w.Frames(QualityProbe::kWarmupFrames + QualityProbe::kSampleFrames);
  EXPECT_EQ(render->quality(), RenderQuality::Medium) << "no late probe overrides the player";
  // Three bloom levels show that Medium reached the planned frame and not just the stored setting.
  EXPECT_EQ(render->renderer().packet().quality.bloomLevels, 3);
}
