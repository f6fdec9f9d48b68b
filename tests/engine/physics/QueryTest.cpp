/*
 * Casts rays and spheres and runs overlap queries against a few colliders whose faces lie at
 * easily computed distances, then compares names, order and distances. Each test declares
 * ScopedPhysics before TestWorld, so the world is torn down first and physics last. Objects are
 * created in the world's callback, and most queries run straight afterwards without a frame, so
 * colliders have to be visible to queries before any step.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/TestWorld.h"

namespace physics_test {
namespace {
using testing_support::TestWorld;

// Unit boxes straight ahead along +z: A at 5 (layer 0), B at 10 (layer 3), C at 15 (layer 0),
// and a trigger T at 7.
struct Row {
  void Build() {
    Box("A", {0, 0, 5}, {1, 1, 1});
    Box("B", {0, 0, 10}, {1, 1, 1})->gameObject().SetLayer(3);
    Box("C", {0, 0, 15}, {1, 1, 1});
    Box("T", {0, 0, 7}, {1, 1, 1}, true);
  }
};

// Joins the names in result order. With one-letter names, a string such as "ATBC" checks both the
// set of hits and their order.
std::string Names(const std::vector<RaycastHit>& hits) {
  std::string s;
  for (auto& h : hits) s += h.gameObject->name();
  return s;
}

TEST(Queries, RaycastAllReturnsHitsNearestFirstAndSkipsMaskedLayersAndIgnoredTriggers) {
  ScopedPhysics physics;
  TestWorld w([](Scene&) { Row().Build(); });
  // The rows vary one thing at a time: Ignore drops the trigger T, clearing bit 3 of the mask
  // drops B, and setting only bit 3 leaves B alone.
  struct Case {
    int mask;
    QueryTriggerInteraction triggers;
    const char* expected;
  } cases[] = {
      {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, "ATBC"},
      {Physics::kAllLayers, QueryTriggerInteraction::Ignore, "ABC"},
      {~(1 << 3), QueryTriggerInteraction::Collide, "ATC"},
      {1 << 3, QueryTriggerInteraction::UseGlobal, "B"},
  };
  for (const Case& c : cases) {
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, c.mask, c.triggers);
    EXPECT_EQ(Names(hits), c.expected) << c.mask;
  }
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 12);
  EXPECT_EQ(Names(hits), "ATB");  // C starts beyond the reach
  ASSERT_EQ(hits.size(), 3u);
  // Distances are to the near face, not the centre: 5 - 0.5 for A and 10 - 0.5 for B.
  EXPECT_FLOAT_EQ(hits[0].distance, 4.5f);
  EXPECT_FLOAT_EQ(hits[2].distance, 9.5f);
}

TEST(Queries, RaycastGivesTheNearestPointNormalAndOwner) {
  ScopedPhysics physics;
  TestWorld w([](Scene&) {
    Row().Build();
    Body(Ball("Drone", {0, 3, 0}, 1)->gameObject(), true);
  });
  RaycastHit hit;
  // The direction has length 2 on purpose: the hit must still land on A's face at z = 4.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100, Physics::kAllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject->name(), "A");
  EXPECT_FLOAT_EQ(hit.point.z, 4.5f);
  EXPECT_FLOAT_EQ(hit.normal.z, -1.0f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform, &hit.gameObject->transform());
  // Straight up from below the drone: its body is reported.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
  EXPECT_EQ(hit.gameObject->name(), "Drone");
  EXPECT_NEAR(hit.distance, 2.0f, 1e-5f);
  EXPECT_EQ(hit.rigidbody, hit.gameObject->GetComponent<Rigidbody>());
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 5}));
  // A's near face is at z = 4.5, so a segment ending at 4.4 stops just short of it.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4.4f}));
  // A reach of 2 ends at z = 7, inside T, which starts at 6.5. Triggers are ignored so that only A
  // could be reported.
  EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit, 2, Physics::kAllLayers,
                                QueryTriggerInteraction::Ignore));  // starts inside A
}

TEST(Queries, ADestroyedObjectIsNoLongerHitInTheSameFrame) {
  ScopedPhysics physics;
  TestWorld w([](Scene&) { Row().Build(); });
  // One step runs first, so A has already taken part in the simulation when it is destroyed.
  w.Frame(kStep);
  GameObject* a = GameObject::Find("A");
  // No frame follows before the queries, so they must leave A out even though its destruction may
  // not have been completed yet.
  Destroy(a);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::kAllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject->name(), "B");
  // This sphere covers z from 4 to 6 and T starts at 6.5, so A was the only thing it could have
  // found.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 1).size(), 0u);
}

// A ray along +z from the origin passes beside each target; a sphere of radius 0.6 touches it.
TEST(Queries, SphereCastFindsWhatARayMissesBesideIt) {
  // Each target's near side is 0.5 from the ray. First touch comes when the sphere's centre is one
  // radius, or the sum of both radii, from the target's edge, centre or axis. For Post that is
  // sqrt(0.36 - 0.25), about 0.33, before z = 9.5, so about 9.17.
  struct Case {
    const char* name;
    float distance;  // of the sphere's centre at first touch
  } cases[] = {
      {"Post", 9.5f - std::sqrt(0.6f * 0.6f - 0.5f * 0.5f)},  // vertical edge of a box at x 0.5
      {"Knob", 10 - std::sqrt(0.9f * 0.9f - 0.8f * 0.8f)},    // sphere r 0.3 at x 0.8
      {"Pole", 10 - std::sqrt(0.8f * 0.8f - 0.7f * 0.7f)},    // upright capsule r 0.2 at x 0.7
  };

  ScopedPhysics physics;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w([&](Scene&) {
      // Wrapping the literal in std::string compares the text; comparing two const char* would
      // compare addresses.
      if (c.name == std::string("Post")) Box("Post", {1, 0, 10}, {1, 1, 1});
      if (c.name == std::string("Knob")) Ball("Knob", {0.8f, 0, 10}, 0.3f);
      if (c.name == std::string("Pole")) {
        GameObject* o = GameObject::Create("Pole");
        o->transform().SetPosition({0.7f, 0, 10});
        auto* k = o->AddComponent<CapsuleCollider>();
        k->SetRadius(0.2f);
        k->SetHeight(3);
      }
    });
    RaycastHit hit;
    const bool rayHits = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50);
    EXPECT_FALSE(rayHits);
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.6f, {0, 0, 1}, hit, 50));
    EXPECT_EQ(hit.gameObject->name(), c.name);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // A reach 1 cm shorter must miss, which shows that the distance above is the first touch and
    // not a later one.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.6f, {0, 0, 1}, hit, c.distance - 0.01f));
  }
}

TEST(Queries, OverlapSphereFindsEachTouchingColliderOnce) {
  ScopedPhysics physics;
  TestWorld w([](Scene&) { Row().Build(); });
  // The sphere covers z from 4.4 to 7.6: it takes in A and T, while B starts at 9.5.
  auto found = Physics::OverlapSphere({0, 0, 6}, 1.6f);
  std::string names;
  for (Collider* c : found) names += c->gameObject().name();
  // Sorted so that the check does not depend on the order in which colliders are returned.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, "AT");
  EXPECT_EQ(
      Physics::OverlapSphere({0, 0, 6}, 1.6f, Physics::kAllLayers, QueryTriggerInteraction::Ignore)
          .size(),
      1u);
}

TEST(Queries, DebugDrawOutlinesEveryColliderWithinItsBounds) {
  struct Lines : PhysicsDebugDraw {
    int count = 0;
    Bounds box{{0, 0, 5}, {0.5f, 0.5f, 0.5f}};
    bool inside = true;
    void DrawLine(const Vector3& a, const Vector3& b, const Color&) override {
      ++count;
      // Once false it stays false, so a single end point outside A's volume fails the test.
      inside = inside && box.Contains(a) && box.Contains(b);
    }
  } lines;
  ScopedPhysics physics;
  TestWorld w([](Scene&) { Box("A", {0, 0, 5}, {1, 1, 1}); });
  Physics::DebugDraw(lines);
  // A box has 12 edges, so each must be drawn exactly once.
  EXPECT_EQ(lines.count, 12);
  EXPECT_TRUE(lines.inside);
}

}  // namespace
}  // namespace physics_test
