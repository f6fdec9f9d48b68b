/*
 * Builds small scenes, runs whole frames and reads back what the renderer planned and what the
 * null backend counted. A test sets up the render system first, then a world whose callback fills
 * the scene, and needs a frame before the packet and the statistics mean anything. The packet
 * holds the mesh draws, shadow casters, index ranges, particle batches and UI vertices, and the
 * statistics hold the draw, instance and triangle counts. Further frames after a change show
 * whether the plan follows the scene, and the on-demand test covers frames that are deliberately
 * left unplanned.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ParticleSystem.h"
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

TEST(Renderer, BakesSmallMovingMeshesByTextureInstancesLargeOnesAndMergesStaticsByMaterial) {
  // Materials A and B are plain colours (one texture: white), C is textured, E is emissive.
  struct Case {
    const char* name;
    int dynamicA, dynamicB, dynamicC, dynamicE, staticA, staticB, largeA;
    // A baked draw or a static batch counts as one instance, an instanced draw as one for each
    // object. With two boxes and four large spheres that makes 2 draws and 1 + 4 = 5 instances.
    int expectedMeshDraws, expectedInstances;
  } cases[] = {
      {"ten boxes bake into one draw", 10, 0, 0, 0, 0, 0, 0, 1, 1},
      {"two colours share the white texture", 5, 5, 0, 0, 0, 0, 0, 1, 1},
      {"a texture and emission draw apart", 3, 3, 3, 3, 0, 0, 0, 3, 3},
      {"statics of one material in one cell", 0, 0, 0, 0, 20, 0, 0, 1, 1},
      {"statics of two materials and baked boxes", 3, 3, 0, 0, 4, 4, 0, 3, 3},
      {"large meshes are instanced", 2, 0, 0, 0, 0, 0, 4, 2, 5},
      {"nothing", 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  const MeshRef large = Meshes::Sphere(0.5f, 48, 32);
  // Guards the premise of the large case: if the limit rose above this sphere's vertex count, the
  // spheres would be baked and the expected counts would no longer fit.
  ASSERT_GT(large->vertices().size(), Renderer::kBakedVertexLimit);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRenderSystem render;
    MaterialRef a = MakeMaterial({1, 0, 0, 1}), b = MakeMaterial({0, 0, 1, 1});
    MaterialRef tex = MakeMaterial({1, 1, 1, 1}, "Road"), glow = MakeMaterial({1, 1, 0, 1});
    glow->emissive = true;
    TestWorld w([&](Scene&) {
      ViewAlongZ();
      // Boxes of size 1 stand 1.2 apart, and each kind has its own height, so none overlap. They
      // must all stay in view at z = 30, since a culled box would lower the triangle count checked
      // below.
      auto row = [&](int n, MaterialRef m, bool isStatic, float y, MeshRef mesh = Meshes::Box()) {
        for (int i = 0; i < n; ++i)
          MakeRenderer("Box", {i * 1.2f + 0.5f, y, 30}, m, isStatic, mesh);
      };
      row(c.dynamicA, a, false, -3), row(c.dynamicB, b, false, -1);
      row(c.dynamicC, tex, false, -5), row(c.dynamicE, glow, false, -7);
      row(c.staticA, a, true, 1), row(c.staticB, b, true, 3);
      row(c.largeA, a, false, 5, large);
    });
    w.Frame();
    const FramePacket& p = render->renderer().packet();
    const RenderStats& s = render->renderer().stats();
    EXPECT_EQ(static_cast<int>(p.opaque.size()), c.expectedMeshDraws);
    EXPECT_EQ(s.meshDrawCalls, c.expectedMeshDraws) << "the null backend issues the planned draws";
    EXPECT_EQ(s.instances, c.expectedInstances);
    const int boxes = c.dynamicA + c.dynamicB + c.dynamicC + c.dynamicE + c.staticA + c.staticB;
    // A box has 6 faces of 2 triangles. Baking, merging and instancing change the number of draws
    // but must not lose or repeat a triangle.
    EXPECT_EQ(s.triangles, 12 * boxes + static_cast<int64_t>(large->triangleCount()) * c.largeA);
  }
}

TEST(Renderer, BakedPartsKeepTheirPoseColourAndEmission) {
  ScopedRenderSystem render;
  MaterialRef red = MakeMaterial({1, 0, 0, 1}), glow = MakeMaterial({0.5f, 0.5f, 1, 1});
  glow->emissive = true;
  glow->emission = 3;
  MeshRenderer* moved = nullptr;
  TestWorld w([&](Scene&) {
    ViewAlongZ();
    moved = MakeRenderer("Red", {0, 0, 20}, red);
    MakeRenderer("Glow", {2, 0, 20}, glow);
  });
  w.Frame();
  // Finds a part in the shared vertex list by its exact colour, alpha left out. This works only
  // while each part in the scene has a colour of its own.
  auto bakedBounds = [&](Color tint) {
    Bounds b;
    bool any = false;
    for (const Vertex& v : render->renderer().packet().batchVertices)
      if (v.color.r == tint.r && v.color.g == tint.g && v.color.b == tint.b) {
        // Starts at the first matching vertex, so that a default Bounds adds no point of its own
        // to the result.
        if (!any) b = Bounds{v.position, Vector3(0)};
        b.Encapsulate(v.position);
        any = true;
      }
    EXPECT_TRUE(any) << "no vertex of colour " << tint.r << "," << tint.g << "," << tint.b;
    return b;
  };
  EXPECT_NEAR(bakedBounds({1, 0, 0, 1}).center.z, 20, 1e-4);
  // The colour is multiplied by the emission: 0.5 x 3 = 1.5 and 1 x 3 = 3. Values above 1 must
  // reach the vertices uncut.
  EXPECT_NEAR(bakedBounds({1.5f, 1.5f, 3, 1}).center.x, 2, 1e-4) << "emission scales the colour";
  // Pose and colour change between two frames with no call to tell the renderer, so it has to
  // notice both by itself.
  moved->transform().SetPosition({0, 4, 20});
  red->color = {0, 1, 0, 1};  // a hit flash
  w.Frame();
  EXPECT_NEAR(bakedBounds({0, 1, 0, 1}).center.y, 4, 1e-4) << "baked anew every frame";
}

TEST(Renderer, ParticleSystemsSharingTextureAndBlendDrawTogether) {
  ScopedRenderSystem render;
  TestWorld w([&](Scene&) {
    ViewAlongZ();
    for (int i = 0; i < 5; ++i) {
      auto* o = GameObject::Create("Smoke");
      o->transform().SetPosition({static_cast<float>(i), 0, 10});
      auto* ps = o->AddComponent<ParticleSystem>();
      ps->rateOverTime = 100;
      // Emitters 0, 2 and 4 use Alpha, 1 and 3 Additive, so five systems make two batches.
      ps->blend = i % 2 ? ParticleBlend::Additive : ParticleBlend::Alpha;
    }
  });
  w.Frames(3);
  const FramePacket& p = render->renderer().packet();
  ASSERT_EQ(p.particleBatches.size(), 2u);
  // The batches together cover the whole particle list, so no particle is left out or drawn twice
  // over.
  EXPECT_EQ(p.particleBatches[0].count + p.particleBatches[1].count, p.particles.size());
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
  // Five renderers exist, but the static one is counted through its batch, not here. Of the four
  // others just the one at z = 20 is in view.
  EXPECT_EQ(p.renderersConsidered, 4);
  EXPECT_EQ(p.renderersVisible, 1);
  EXPECT_EQ(p.staticBatchesVisible, 0);
  // Twelve triangles are one box, so nothing from the culled objects was drawn.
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
  // Three boxes of 12 triangles each: the moving one and the two static houses.
  EXPECT_EQ(triangles(), 36);
  dyn->SetEnabled(false);  // the game's "skinned mesh" switch-off
  w.Frame();
  EXPECT_EQ(triangles(), 24);
  stat->gameObject().SetActive(false);
  w.Frame();
  EXPECT_EQ(triangles(), 12) << "the static batch is rebuilt without the hidden house";
  stat->gameObject().SetActive(true);
  // The house is shown again and moved within the same frame. A batch that kept its old position
  // would draw it ahead of the camera and give 24 triangles instead of 12.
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
  // Looks the draw up anew at each call, as each frame plans its own list. With one object in the
  // scene there is a single draw, and at() throws if it is missing.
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
  // Setting the same unknown name twice and then drawing with it must still give one report, and
  // the object falls back to the white texture.
  robot->SetMainTexture("NoSuchLook");
  w.Frame();
  EXPECT_EQ(drawn(), Textures::White().get());
  EXPECT_EQ(log.Count("NoSuchLook"), 1);
}

TEST(Renderer, AStaticBatchDrawsOnlyTheCellsInSightInOneCall) {
  ScopedRenderSystem render;
  TestWorld w([&](Scene&) {
    MakeCamera("Cam", {100, 1, 150});  // looking along +Z, inside one batch's cell
    auto* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});  // straight down: the light sees a square
    // The shadow distance is kept short so that the light's view ends before the far box at z =
    // 250, which the camera does see. The two views must then pick different cells from the same
    // batch.
    sun->AddComponent<DirectionalLight>()->shadowDistance = 60;
    auto m = MakeMaterial({1, 1, 1, 1});
    // One material in one batch cell, parts in small cells ahead, behind and far to the side.
    for (Vector3 at : {Vector3{100, 0, 170}, Vector3{101, 0, 172}, Vector3{100, 0, 100},
                       Vector3{100, 0, 10}, Vector3{300, 0, 170}, Vector3{102, 0, 250}})
      MakeRenderer("Static", at, m, true);
  });
  w.Frame();
  const FramePacket& p = render->renderer().packet();
  // Six boxes share one material and one batch cell, so they become one mesh. What follows is
  // about the smaller cells inside it, which are culled one by one.
  ASSERT_EQ(render->renderer().staticBatchCount(), 1);
  ASSERT_EQ(p.opaque.size(), 1u) << "one call for the batch";
  const DrawItem& view = p.opaque[0];
  // From z = 150 the boxes at 170, 172 and 250 lie ahead, 100 and 10 lie behind, and the one at x
  // = 300 is too far to the side. Three boxes of 12 triangles make 108 indices.
  EXPECT_EQ(view.indexCount, 3u * 12 * 3) << "the two boxes just ahead and the one far ahead";
  EXPECT_EQ(view.triangleCount(), 3u * 12);
  EXPECT_EQ(view.rangeCount, 1u) << "cells next to each other in the mesh join one range";
  EXPECT_EQ(render->renderer().stats().triangles, 3 * 12);
  // The shadow view: a square of 30 m either side of a point 24 m ahead of the camera.
  ASSERT_EQ(p.shadowCasters.size(), 1u);
  // The light's square is centred on z = 174 and covers x from 70 to 130 and z from 144 to 204.
  // The boxes at 170 and 172 are inside, the one at 250 is not.
  EXPECT_EQ(p.shadowCasters[0].indexCount, 3u * 12 * 2) << "only the two boxes just ahead";
  // Each draw's ranges lie inside the merged mesh and add up to its indices.
  for (const DrawItem* d : {&view, &p.shadowCasters[0]}) {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < d->rangeCount; ++i) {
      // firstRange points into a list shared by the view and shadow draws, while r.first is an
      // offset into the indices of the merged mesh.
      const IndexRange& r = p.indexRanges[d->firstRange + i];
      EXPECT_LE(r.first + r.count, d->mesh->indices().size());
      sum += r.count;
    }
    EXPECT_EQ(sum, d->indexCount);
  }
  // Turned round at the far end, the camera sees the four cells along its line nearest first.
  GameObject::Find("Cam")->transform().SetPosition({100, 1, 270});
  // Half a turn makes the camera look along -Z, so from z = 270 the boxes at 250, 172, 170, 100
  // and 10 are ahead of it.
  GameObject::Find("Cam")->transform().SetEulerAngles({0, 180, 0});
  w.Frame();
  // Read the packet again here: `view` refers to an entry of the previous frame's list, which this
  // frame has planned anew.
  const FramePacket& back = render->renderer().packet();
  ASSERT_EQ(back.opaque.size(), 1u);
  // The boxes at 170 and 172 share a cell, which leaves four cells in sight. Nearest first is the
  // reverse of their order in the mesh, so they cannot join into one rising range as they did
  // before.
  ASSERT_EQ(back.opaque[0].rangeCount, 4u);
  for (uint32_t i = 1; i < 4; ++i)
    EXPECT_LT(back.indexRanges[back.opaque[0].firstRange + i].first,
              back.indexRanges[back.opaque[0].firstRange + i - 1].first)
        << "the cells in the mesh's order run away from this camera";
}

TEST(Renderer, ShadowCastersRadialBlurAndUiArePlanned) {
  ScopedRenderSystem render;
  RadialBlur* blur = nullptr;
  TestWorld w([&](Scene&) {
    Camera* cam = MakeCamera("Cam", {0, 5, -10});
    blur = cam->gameObject().AddComponent<RadialBlur>();
    // The blur starts switched off, so the first frame shows that the component alone does not
    // turn the pass on.
    blur->SetEnabled(false);
    auto* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, 0, 0});
    sun->AddComponent<DirectionalLight>();
    auto m = MakeMaterial({1, 1, 1, 1});
    MakeRenderer("Caster", {0, 1, 10}, m);
    MakeRenderer("NoShadow", {2, 1, 10}, MakeMaterial({1, 0, 0, 1}))->castShadows = false;
  });
  // The renderer calls this while it plans a frame, and the callback adds its commands to the list
  // it is given.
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
  // One quad is two triangles of three vertices each.
  EXPECT_EQ(p.uiVertices.size(), 6u);
  blur->SetEnabled(true);  // the speed boost
  // On Low the blur shares the single composite draw, which keeps the sum below short; High would
  // add its bloom and FXAA draws.
  render->renderer().SetQuality(RenderQuality::Low);
  w.Frame();
  EXPECT_TRUE(render->renderer().packet().radialBlur);
  // sky + shadow + the baked boxes + the blur's composite + UI
  EXPECT_EQ(render->renderer().stats().drawCalls, 1 + 1 + 1 + 1 + 1);
}

// Headless runs plan only the frames a dump reads: the one asked for, or the scene as it stands
// when a dump comes unannounced.
TEST(RenderSystem, OnDemandPlansOnlyTheFrameAskedForOrTheOneADumpReads) {
  ScopedRenderSystem render;
  render->SetPlanOnDemand(true);
  Camera* cam = nullptr;
  TestWorld w([&](Scene&) { cam = MakeCamera("Cam", {0, 0, 0}); });
  // The frame loop runs, but with planning on demand the packet keeps its initial state.
  w.Frame();
  EXPECT_FALSE(render->renderer().packet().hasCamera) << "nothing asked for the frame";
  // The request covers one frame. The later frame with the camera switched off is not planned, so
  // the packet still holds this plan.
  render->PlanNextFrame();
  w.Frame();
  EXPECT_TRUE(render->renderer().packet().hasCamera);
  EXPECT_GT(render->renderer().stats().drawCalls, 0);
  cam->gameObject().SetActive(false);
  w.Frame();
  EXPECT_TRUE(render->renderer().packet().hasCamera) << "the last plan stands";
  // Collecting the dump plans the scene again as a side effect. The check that the old plan stands
  // must therefore come before this call, and the one that the camera is gone after it.
  EXPECT_EQ(StateDump::Collect()["render"]["camera"], nullptr);
  EXPECT_FALSE(render->renderer().packet().hasCamera) << "the dump planned the scene as it is";
}

TEST(RenderSystem, StateDumpTellsWhichCameraRenderedAndWhetherTheBlurIsOn) {
  ScopedRenderSystem render;
  Camera* cut = nullptr;
  TestWorld w([&](Scene&) {
    MakeCamera("FollowCam", {0, 0, 0});
    // Both cameras are active, and depth 5 beats the default 0 of the other.
    cut = MakeCamera("CutSceneCam", {0, 0, 0}, 5);
    cut->gameObject().AddComponent<RadialBlur>();
  });
  w.Frame();
  nlohmann::json dump = StateDump::Collect()["render"];
  EXPECT_EQ(dump["camera"], "CutSceneCam");
  // The blur sits on the cut-scene camera, so the dump must take it from the camera that rendered.
  // Once that camera is off, the flag goes with it.
  EXPECT_EQ(dump["radialBlur"], true);
  cut->gameObject().SetActive(false);
  w.Frame();
  dump = StateDump::Collect()["render"];
  EXPECT_EQ(dump["camera"], "FollowCam");
  EXPECT_EQ(dump["radialBlur"], false);
}

TEST(Renderer, EmittersOfOneTextureAndBlendDrawAsOneBatchAndStreaksTrailBehind) {
  ScopedRenderSystem render;
  // Keeps the emitters so that they can be fired by hand after the scene is built.
  std::vector<ParticleSystem*> emitters;
  TestWorld w([&](Scene&) {
    ViewAlongZ();
    struct Look {
      const char* texture;
      ParticleBlend blend;
      float stretch;
    } looks[] = {{"ui/softcircle", ParticleBlend::Additive, 0},
                 {"ui/softcircle", ParticleBlend::Alpha, 0},
                 {"ui/softcircle", ParticleBlend::Additive, 0.05f},
                 {"ui/circle", ParticleBlend::Additive, 0},
                 {"ui/softcircle", ParticleBlend::Alpha, 0}};
    for (const Look& l : looks) {
      auto* o = GameObject::Create("Fx");
      o->transform().SetPosition({0, 0, 10});
      auto* ps = o->AddComponent<ParticleSystem>();
      // With no emission over time, the two particles from each Emit call are the only ones, which
      // makes the exact counts below possible.
      ps->rateOverTime = 0;
      ps->startSpeed = 20;
      // With no cone angle the particles fly straight ahead at the same speed, so without streaks
      // they would all share one z.
      ps->coneAngle = 0;
      ps->simulationSpace = SimulationSpace::World;
      ps->texture = l.texture;
      ps->blend = l.blend;
      ps->stretch = l.stretch;
      emitters.push_back(ps);
    }
  });
  for (ParticleSystem* ps : emitters) ps->Emit(2);
  w.Frame();
  const FramePacket& p = render->renderer().packet();
  // alpha softcircle, additive softcircle (plain and streaked), additive circle
  ASSERT_EQ(p.particleBatches.size(), 3u);
  EXPECT_EQ(p.particleBatches[0].blend, ParticleBlend::Alpha);
  // Two emitters share this texture and Alpha, with two particles each.
  EXPECT_EQ(p.particleBatches[0].count, 4u);
  const ParticleBatch* found = nullptr;
  // Just the Alpha batch is expected at a fixed place; the additive ones are searched for, so the
  // test does not depend on their order.
  for (const ParticleBatch& b : p.particleBatches)
    if (b.blend == ParticleBlend::Additive && b.texture == Textures::Get("ui/softcircle").get())
      found = &b;
  // Stops the test here if the batch is missing, since the pointer is dereferenced next.
  ASSERT_NE(found, nullptr);
  const ParticleBatch& additive = *found;
  // The plain emitter adds 2 quads and the streaked one 2 x 5 = 10, so 12 in all. Stretch does not
  // split a batch, as the streaks are ordinary entries in the particle list.
  EXPECT_EQ(additive.count, 2u + 2u * 5u) << "a streak draws five quads";
  EXPECT_EQ(render->renderer().stats().particleDrawCalls, 3);
  // The streak's quads line up behind its head, against its +Z flight.
  float headZ = -1, tailZ = 1e9f;
  for (uint32_t i = additive.first; i < additive.first + additive.count; ++i) {
    headZ = std::max(headZ, p.particles[i].position.z);
    tailZ = std::min(tailZ, p.particles[i].position.z);
  }
  // Plain particles started together at z = 10 with the same speed, so a gap this wide can come
  // only from the quads trailing behind a streak's head.
  EXPECT_GT(headZ - tailZ, 0.3f);
}
