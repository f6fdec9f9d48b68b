#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RadialBlur.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace render_test;
using testing_support::TestWorld;

namespace {
// A camera at the origin looking along +Z.
void ViewAlongZ() {
  MakeCamera("Cam", {0, 0, 0});
}
}  // namespace

TEST(Renderer, BatchesSameMeshAndMaterialIntoOneDrawCallAndStaticsByMaterial) {
  struct Case {
    const char* name;
    int dynamicA, dynamicB, staticA, staticB;  // renderers with material A / B
    int expectedMeshDraws;
  } cases[] = {
      {"ten instanced boxes", 10, 0, 0, 0, 1},
      {"two materials instanced", 5, 5, 0, 0, 2},
      {"statics of one material in one cell", 0, 0, 20, 0, 1},
      {"statics and instances of two materials", 3, 3, 4, 4, 4},
      {"nothing", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRenderSystem render;
    MaterialRef a = MakeMaterial({1, 0, 0, 1}), b = MakeMaterial({0, 0, 1, 1});
    TestWorld w([&](Scene&) {
      ViewAlongZ();
      auto row = [&](int n, MaterialRef m, bool isStatic, float y) {
        for (int i = 0; i < n; ++i) MakeRenderer("Box", {i * 1.2f + 0.5f, y, 30}, m, isStatic);
      };
      row(c.dynamicA, a, false, -3), row(c.dynamicB, b, false, -1);
      row(c.staticA, a, true, 1), row(c.staticB, b, true, 3);
    });
    w.Frame();
    const FramePacket& p = render->renderer().packet();
    const RenderStats& s = render->renderer().stats();
    EXPECT_EQ(static_cast<int>(p.opaque.size()), c.expectedMeshDraws);
    EXPECT_EQ(s.meshDrawCalls, c.expectedMeshDraws) << "the null backend issues the planned draws";
    EXPECT_EQ(s.instances, c.dynamicA + c.dynamicB + (c.staticA ? 1 : 0) + (c.staticB ? 1 : 0));
    EXPECT_EQ(s.triangles, 12 * (c.dynamicA + c.dynamicB + c.staticA + c.staticB));
  }
}

TEST(Renderer, CullsRenderersOutsideTheViewAndBehindTheCamera) {
  ScopedRenderSystem render;
  TestWorld w([&](Scene&) {
    ViewAlongZ();
    auto m = MakeMaterial({1, 1, 1, 1});
    MakeRenderer("Ahead", {0, 0, 20}, m);
    MakeRenderer("Behind", {0, 0, -20}, m);
    MakeRenderer("FarLeft", {-500, 0, 20}, m);
    MakeRenderer("BeyondFarPlane", {0, 0, 5000}, m);
    MakeRenderer("StaticBehind", {0, 0, -400}, m, true);
  });
  w.Frame();
  const FramePacket& p = render->renderer().packet();
  EXPECT_EQ(p.renderersConsidered, 4);
  EXPECT_EQ(p.renderersVisible, 1);
  EXPECT_EQ(p.staticBatchesVisible, 0);
  EXPECT_EQ(render->renderer().stats().triangles, 12);
}

TEST(Renderer, SwitchedOffRenderersStopDrawingAndStaticBatchesFollow) {
  ScopedRenderSystem render;
  MeshRenderer *dyn = nullptr, *stat = nullptr;
  TestWorld w([&](Scene&) {
    ViewAlongZ();
    auto m = MakeMaterial({1, 1, 1, 1});
    dyn = MakeRenderer("Person", {0, 0, 10}, m);
    stat = MakeRenderer("House", {3, 0, 10}, m, true);
    MakeRenderer("House2", {-3, 0, 10}, m, true);
  });
  w.Frame();
  auto triangles = [&] { return render->renderer().stats().triangles; };
  EXPECT_EQ(triangles(), 36);
  dyn->SetEnabled(false);  // the game's "skinned mesh" switch-off
  w.Frame();
  EXPECT_EQ(triangles(), 24);
  stat->gameObject().SetActive(false);
  w.Frame();
  EXPECT_EQ(triangles(), 12) << "the static batch is rebuilt without the hidden house";
  stat->gameObject().SetActive(true);
  stat->transform().SetPosition({3, 0, -50});  // moved behind the camera
  w.Frame();
  EXPECT_EQ(triangles(), 12);
}

TEST(Renderer, MaterialTextureSwapShowsFromTheNextFrame) {
  ScopedRenderSystem render;
  MaterialRef robot = MakeMaterial({1, 1, 1, 1}, "CamoGreen");
  TestWorld w([&](Scene&) {
    ViewAlongZ();
    MakeRenderer("RobotHero", {0, 0, 10}, robot);
  });
  w.Frame();
  auto drawn = [&] { return render->renderer().packet().opaque.at(0).texture; };
  const Texture* green = drawn();
  EXPECT_EQ(green, Textures::Get("CamoGreen").get());
  robot->SetMainTexture("WarningRed");
  w.Frame();
  EXPECT_EQ(drawn(), Textures::Get("WarningRed").get());
  robot->SetMainTexture("CamoGreen");
  w.Frame();
  EXPECT_EQ(drawn(), green) << "textures are made once per name and shared";

  LogCapture log;
  robot->SetMainTexture("NoSuchLook");
  robot->SetMainTexture("NoSuchLook");
  w.Frame();
  EXPECT_EQ(drawn(), Textures::White().get());
  EXPECT_EQ(log.Count("NoSuchLook"), 1);
}

TEST(Renderer, ShadowCastersRadialBlurAndUiArePlanned) {
  ScopedRenderSystem render;
  RadialBlur* blur = nullptr;
  TestWorld w([&](Scene&) {
    Camera* cam = MakeCamera("Cam", {0, 5, -10});
    blur = cam->gameObject().AddComponent<RadialBlur>();
    blur->SetEnabled(false);
    auto* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, 0, 0});
    sun->AddComponent<DirectionalLight>();
    auto m = MakeMaterial({1, 1, 1, 1});
    MakeRenderer("Caster", {0, 1, 10}, m);
    MakeRenderer("NoShadow", {2, 1, 10}, MakeMaterial({1, 0, 0, 1}))->castShadows = false;
  });
  render->renderer().SetUiSource([](UiDrawList& ui, int, int) {
    UiDrawCommand quad;
    quad.rect = {0, 0, 100, 50};
    ui.commands.push_back(quad);
  });
  w.Frame();
  const FramePacket& p = render->renderer().packet();
  EXPECT_TRUE(p.shadows);
  ASSERT_EQ(p.shadowCasters.size(), 1u);
  EXPECT_FALSE(p.radialBlur);
  EXPECT_EQ(p.uiVertices.size(), 6u);
  blur->SetEnabled(true);  // the speed boost
  w.Frame();
  EXPECT_TRUE(render->renderer().packet().radialBlur);
  // sky + shadow + two mesh draws + blur + UI
  EXPECT_EQ(render->renderer().stats().drawCalls, 1 + 1 + 2 + 1 + 1);
}

TEST(RenderSystem, StateDumpTellsWhichCameraRenderedAndWhetherTheBlurIsOn) {
  ScopedRenderSystem render;
  Camera* cut = nullptr;
  TestWorld w([&](Scene&) {
    MakeCamera("FollowCam", {0, 0, 0});
    cut = MakeCamera("CutSceneCam", {0, 0, 0}, 5);
    cut->gameObject().AddComponent<RadialBlur>();
  });
  w.Frame();
  nlohmann::json dump = StateDump::Collect()["render"];
  EXPECT_EQ(dump["camera"], "CutSceneCam");
  EXPECT_EQ(dump["radialBlur"], true);
  cut->gameObject().SetActive(false);
  w.Frame();
  dump = StateDump::Collect()["render"];
  EXPECT_EQ(dump["camera"], "FollowCam");
  EXPECT_EQ(dump["radialBlur"], false);
}
