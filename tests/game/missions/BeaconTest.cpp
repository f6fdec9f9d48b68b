// The beacon on a spot to reach, in the real "GamePlay" scene, checked by what the renderer is
// handed: a translucent beam standing on the spot's ground, faded while it would hide the robot,
// and gone once the robot has arrived.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/gameplay/PlaySession.h"

namespace {
using namespace engine;
using render_test::ScopedRenderSystem;
using testing_support::PlaySession;

// What the frame draws translucent within 3 m of the vertical line through `at` (batched or
// instanced): how much, from which height to which, how opaque at most, and how far from the
// line it reaches at the foot (the ring on the ground).
struct Seen {
  int points = 0;
  float low = 1e9f, high = -1e9f, alpha = 0, footReach = 0;
};
Seen TranslucentAt(const FramePacket& p, const Vector3& at) {
  Seen s;
  auto add = [&](const Vector3& q, float alpha) {
    const float off = Vec3::Distance(Vector3(q.x, at.y, q.z), at);
    if (off > 3) return;
    ++s.points;
    if (q.y < at.y + 0.3f) s.footReach = std::max(s.footReach, off);
    s.low = std::min(s.low, q.y), s.high = std::max(s.high, q.y);
    s.alpha = std::max(s.alpha, alpha);
  };
  for (const DrawItem& d : p.transparent) {
    if (d.mesh) {
      for (uint32_t i = d.firstInstance; i < d.firstInstance + d.instanceCount; ++i)
        for (const Vertex& v : d.mesh->vertices())
          add(Vector3(p.instances[i] * glm::vec4(v.position, 1)), d.material->color.a * v.color.a);
      continue;
    }
    for (uint32_t i = d.firstIndex; i < d.firstIndex + d.indexCount; ++i) {
      const Vertex& v = p.batchVertices[p.batchIndices[i]];
      add(v.position, v.color.a);  // the material's alpha is baked into the batch
    }
  }
  return s;
}

TEST(Beacon, StandsOnTheSpotFadesWhenItWouldHideTheRobotAndGoesAtTheArrival) {
  ScopedPhysics physics;
  ScopedRenderSystem render;
  PlaySession play(1);
  for (int i = 0; i < 80 && !play.Active("Canvas/GamePlayUI/ObjectiveDialogue"); ++i)
    play.Seconds(0.5);
  ASSERT_TRUE(play.Click("ObjectiveDialogue/Box/OK"));
  play.Frames(2);
  auto frame = [&]() -> const FramePacket& { return render->renderer().packet(); };
  GameObject* spot = play.Object("LevelHandler/Level1/Mission/PickUpSpot");
  ASSERT_TRUE(spot && spot->activeInHierarchy()) << "revealed by the opening";
  const Vector3 foot = spot->transform().position();

  Seen beam = TranslucentAt(frame(), foot);
  ASSERT_GT(beam.points, 0) << "a translucent beacon stands on the spot";
  EXPECT_NEAR(beam.low, foot.y, 0.2f) << "from the ground up";
  EXPECT_GT(beam.high, foot.y + 10) << "seen from afar";
  EXPECT_GT(beam.footReach, 2.4f) << "a ring on the ground round the beam";
  EXPECT_NEAR(beam.alpha, 0.45f, 0.02f);

  // The robot behind the beacon, as the camera sees it: the beam fades.
  Transform& robot = play.Object("RobotHero")->transform();
  Transform& cam = Camera::Current()->transform();
  const Vector3 away = Vec3::Normalized(Vec3::Flat(foot - cam.position()));
  robot.SetPosition(foot + away * 4.0f);
  play.Seconds(0.5);
  EXPECT_GT(TranslucentAt(frame(), foot).points, 0);
  EXPECT_LT(TranslucentAt(frame(), foot).alpha, 0.12f) << "seen through";
  // Beside it, clear of the line of sight, it shows again.
  robot.SetPosition(foot + Vec3::Cross(Vec3::up, away) * 5.0f);
  play.Seconds(0.5);
  EXPECT_NEAR(TranslucentAt(frame(), foot).alpha, 0.45f, 0.02f);

  // The robot arrives: the beacon and its map marker go with it.
  robot.SetPosition(foot);
  play.Frames(3);
  EXPECT_EQ(TranslucentAt(frame(), foot).points, 0);
  EXPECT_FALSE(play.Active("LevelHandler/Level1/Mission/PickUpSpot/MapPoint"));
  EXPECT_TRUE(play.Active("LevelHandler/Level1/Mission/FinalSpot/MapPoint")) << "on to the next";
}

// Each beacon's foot must be on what is under it (the street, or a roof for the rooftop
// rescues), never above it nor sunk into it, in every level.
TEST(Beacon, EveryLevelsBeaconsStandOnTheGroundOrRoofUnderThem) {
  int beacons = 0;
  for (int level = 0; level <= 20; ++level) {
    ScopedPhysics physics;
    PlaySession play(level);
    Scene* scene = SceneManager::ActiveScene();
    for (size_t i = 0; i < scene->ObjectCount(); ++i) {
      GameObject* o = scene->ObjectAt(i);
      if (o->name() != "Beacon") continue;
      ++beacons;
      const Vector3 foot = o->transform().position();
      const std::string spot = o->transform().parent()->gameObject().name();
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(foot + Vector3{0, 60, 0}, Vector3{0, -1, 0}, hit, 120, ~0,
                                   QueryTriggerInteraction::Ignore))
          << "level " << level << ": nothing under the beacon of " << spot;
      EXPECT_NEAR(hit.point.y, foot.y, 0.2f)
          << "level " << level << ": the beacon of " << spot << " at " << foot.x << "," << foot.z;
    }
  }
  EXPECT_GT(beacons, 20) << "the missions' spots and the tutorial's points";
}

}  // namespace
