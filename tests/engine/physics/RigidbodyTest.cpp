/*
 * Steps single bodies at a fixed 0.02 s and compares their motion with closed-form results:
 * falling with drag, the four force modes, and a crate pushed by a kinematic body. Bodies are
 * created in the TestWorld callback and kept by pointer, then read after the frames have run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/TestWorld.h"

namespace physics_test {
namespace {
using testing_support::TestWorld;

// Under gravity g with linear drag d the speed approaches g / d:
// v(t) = (g / d)(1 - e^(-d t)), fallen distance (g / d)(t - (1 - e^(-d t)) / d).
TEST(Rigidbody, FallUnderGravityWithDragMatchesTheContinuousSolution) {
  const float g = 9.81f, t = 2.0f;
  for (float drag : {0.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(drag);
    ScopedPhysics physics;
    Rigidbody* rb = nullptr;
    TestWorld w([&](Scene&) {
      GameObject* o = GameObject::Create("Drop");
      o->transform().SetPosition({0, 100, 0});
      rb = Body(*o, false, drag);
      o->AddComponent<SphereCollider>();
    });
    // 2 s at 0.02 s per step is 100 steps.
    w.Frames(static_cast<int>(t / kStep), kStep);
    float v, fallen;
    if (drag == 0) {
      // Zero drag needs its own formulas because the general ones divide by drag.
      v = g * t;
      fallen = 0.5f * g * t * t;
    } else {
      const float e = std::exp(-drag * t);
      v = g / drag * (1 - e);
      fallen = g / drag * (t - (1 - e) / drag);
    }
    // The 2% margin covers stepping error. Without drag, updating speed before position falls g *
    // 0.02^2 * (100 * 101 / 2) = 19.82 m against the exact 19.62 m, which is 1% too far.
    EXPECT_NEAR(-rb->velocity().y, v, 0.02f * v);
    EXPECT_NEAR(100 - rb->transform().position().y, fallen, 0.02f * fallen);
  }
}

TEST(Rigidbody, ForceModesChangeVelocityByTheirOwnRules) {
  // Mass 2 tells the modes apart: the same 10 gives 0.1, 0.2, 5 and 10, depending on whether the
  // step length, the mass, both or neither applies.
  struct Case {
    ForceMode mode;
    float expected;  // x velocity after one call and one step, mass 2
  } cases[] = {
      {ForceMode::Force, 10 * 0.02f / 2},
      {ForceMode::Acceleration, 10 * 0.02f},
      {ForceMode::Impulse, 10.0f / 2},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    ScopedPhysics physics;
    Rigidbody* rb = nullptr;
    TestWorld w([&](Scene&) {
      GameObject* o = GameObject::Create("Puck");
      rb = Body(*o, false);
      rb->SetMass(2);
      rb->SetUseGravity(false);
      o->AddComponent<SphereCollider>();
    });
    rb->AddForce({10, 0, 0}, c.mode);
    w.Frame(kStep);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-6f);
  }
}

TEST(Rigidbody, AKinematicBodyMovedByItsTransformPushesADynamicOne) {
  ScopedPhysics physics;
  Rigidbody* crate = nullptr;
  TestWorld w([&](Scene&) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    BoxCollider* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    Body(pusher->gameObject(), true);
    pusher->gameObject().AddComponent<Mover>()->velocity = {2, 0, 0};
    crate = Body(Box("Crate", {0, 0.5f, 0}, {1, 1, 1})->gameObject(), false);
  });
  w.Frames(150, kStep);  // the pusher ends at x = 4
  // The pusher's front face ends at 4 + 0.5 = 4.5. A crate resting against it has its centre at 5,
  // and one that was passed through would still be near 0.
  EXPECT_GT(crate->transform().position().x, 4.5f);
}

}  // namespace
}  // namespace physics_test
