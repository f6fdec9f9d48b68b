/*
 * Drives objects through trigger volumes and checks which callbacks each side's Probe records, how
 * often and in what order. Movement comes from Mover, which sets the transform each fixed step, or
 * from gravity on a dynamic body. The later tests remove a collider during an overlap, switch off
 * layer pairs, and put the collider on a child of the body. Expected counts come from the overlap
 * length divided by the travel per step.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/TestWorld.h"

namespace physics_test {
namespace {
using testing_support::TestWorld;

// A 2 m trigger at the origin; a kinematic ball moved by its transform passes through it along
// x at 5 m/s, from x = -4.
struct Crossing {
  Probe* zone = nullptr;
  Probe* ball = nullptr;
  SphereCollider* ballCollider = nullptr;
  Mover* mover = nullptr;
  // Must run inside the TestWorld callback, since it creates scene objects. The pointers it fills
  // belong to those objects and are valid only while they exist.
  void Build() {
    BoxCollider* zoneBox = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone = zoneBox->gameObject().AddComponent<Probe>();
    ballCollider = Ball("Ball", {-4, 0, 0}, 0.5f);
    GameObject& b = ballCollider->gameObject();
    Body(b, true);
    ball = b.AddComponent<Probe>();
    mover = b.AddComponent<Mover>();
    mover->velocity = {5, 0, 0};
  }
};

TEST(Triggers, KinematicBodyMovedByTransformEntersOnceStaysEachStepAndExitsOnce) {
  ScopedPhysics physics;
  Crossing c;
  TestWorld w([&](Scene&) { c.Build(); });
  w.Frames(100, kStep);  // 2 s: 10 m of travel, well past the zone
  EXPECT_EQ(c.zone->Shape(), "Enter:Ball Stay:Ball Exit:Ball");
  EXPECT_EQ(c.ball->Shape(), "Enter:Zone Stay:Zone Exit:Zone");
  // Shape() folds repeated events, so two Enters in a row would look like one there; the counts
  // catch that.
  EXPECT_EQ(c.zone->Count("Enter:Ball"), 1);
  EXPECT_EQ(c.zone->Count("Exit:Ball"), 1);
  // Overlapping while |x| < 1.5: 3 m at 0.1 m per step is 30 steps, the entering one included.
  EXPECT_NEAR(c.zone->Count("Stay:Ball"), 29, 2);
}

// A 1 m trigger without a body moved by its transform through a ball on a body at rest: only the
// mover's own placement can find the pair, whether it creeps a centimetre a step or leaps half a
// metre, and the overlap lasts as long as the shapes really overlap (|x| < 1 m).
TEST(Triggers, ATriggerOnAMovingObjectWithoutABodyFollowsIt) {
  for (float speed : {0.5f, 5.0f, 25.0f}) {
    SCOPED_TRACE(speed);
    ScopedPhysics physics;
    Probe* zone = nullptr;
    TestWorld w([&](Scene&) {
      BoxCollider* z = Box("Zone", {-3, 0, 0}, {1, 1, 1}, true);
      zone = z->gameObject().AddComponent<Probe>();
      z->gameObject().AddComponent<Mover>()->velocity = {speed, 0, 0};
      Body(Ball("Ball", {0, 0, 0}, 0.5f)->gameObject(), true);
    });
    const float perStep = speed * static_cast<float>(kStep);
    // The three speeds need 500, 50 and 10 steps for the 5 m.
    w.Frames(static_cast<int>(5 / perStep), kStep);  // to x = 2, past the ball
    EXPECT_EQ(zone->Shape(), "Enter:Ball Stay:Ball Exit:Ball");
    EXPECT_EQ(zone->Count("Enter:Ball"), 1);
    // The overlap is 2 m long, so about 200, 20 and 4 steps. At half a metre per step only x =
    // -0.5, 0 and 0.5 lie strictly inside, which gives 3 and is why the margin is 1.5.
    EXPECT_NEAR(zone->Count("Enter:Ball") + zone->Count("Stay:Ball"), 2.0f / perStep, 1.5f);
  }
}

// Neither side is dynamic here: the wall has no body and the rocket's is kinematic, yet the pair
// must still be reported.
TEST(Triggers, ATriggerOnAKinematicBodyDetectsStaticGeometry) {
  ScopedPhysics physics;
  Probe* rocket = nullptr;
  TestWorld w([&](Scene&) {
    Box("Wall", {3, 0, 0}, {1, 4, 4});
    GameObject* r = GameObject::Create("Rocket");
    Body(*r, true);
    rocket = r->AddComponent<Probe>();
    r->AddComponent<Mover>()->velocity = {10, 0, 0};
    auto* fuse = r->AddComponent<SphereCollider>();
    fuse->SetRadius(0.25f);
    fuse->SetIsTrigger(true);
  });
  // At 0.2 m per step the fuse, with radius 0.25, first touches when the rocket passes x = 2.25.
  // Twenty steps take it to x = 4, out of the far side, and there must still be just one Enter.
  w.Frames(20, kStep);  // reaches the wall's face (x = 2.5) after about 11 steps
  EXPECT_EQ(rocket->Count("Enter:Wall"), 1);
}

// LeaveName() indexes its table by these values, so the two must keep the same order.
enum class Leave { DisableCollider, DeactivateObject, DestroyObject };

class TriggerLeaving : public testing::TestWithParam<Leave> {};

TEST_P(TriggerLeaving, EndsTheOverlapWithOneExitToTheSideThatRemains) {
  ScopedPhysics physics;
  Crossing c;
  TestWorld w([&](Scene&) { c.Build(); });
  w.Frames(40, kStep);  // x = 0: inside
  ASSERT_EQ(c.zone->Count("Enter:Ball"), 1);
  // Holds the ball at x = 0, so the exit can come only from the removal below and not from travel.
  c.mover->SetEnabled(false);
  switch (GetParam()) {
    case Leave::DisableCollider:
      c.ballCollider->SetEnabled(false);
      break;
    case Leave::DeactivateObject:
      c.ballCollider->gameObject().SetActive(false);
      break;
    case Leave::DestroyObject:
      Destroy(&c.ballCollider->gameObject());
      break;
  }
  // Several steps rather than one, so a repeated Exit or a late Stay would also show up.
  w.Frames(5, kStep);
  EXPECT_EQ(c.zone->Count("Exit:Ball"), 1);
  EXPECT_EQ(c.zone->events.back(), "Exit:Ball");
  // After DestroyObject the ball's Probe and collider are gone with it, so the pointers in c must
  // not be used.
  if (GetParam() != Leave::DestroyObject) {
    EXPECT_EQ(c.ball->Count("Exit:Zone"), 1);
    // Back in the world, still inside: a fresh enter.
    c.ballCollider->gameObject().SetActive(true);
    // Both switches are turned back on whichever was used; the one left alone is already on.
    c.ballCollider->SetEnabled(true);
    w.Frames(2, kStep);
    // One Enter from the first crossing and one from the return.
    EXPECT_EQ(c.zone->Count("Enter:Ball"), 2);
  }
}

std::string LeaveName(const testing::TestParamInfo<Leave>& i) {
  static const char* const names[] = {"DisableCollider", "DeactivateObject", "DestroyObject"};
  // googletest accepts only letters, digits and underscores in these names, so they are plain
  // identifiers.
  return names[static_cast<int>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaving,
                         testing::Values(Leave::DisableCollider, Leave::DeactivateObject,
                                         Leave::DestroyObject),
                         LeaveName);

TEST(Triggers, IgnoredLayersNeverTriggerNorCollide) {
  // The false pass is the control: it shows that the same scene does trigger and land when the
  // layers are not ignored.
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignored" : "colliding");
    ScopedPhysics physics;
    Probe* zone = nullptr;
    Rigidbody* faller = nullptr;
    TestWorld w([&](Scene&) {
      Physics::IgnoreLayerCollision(8, 9, ignore);
      BoxCollider* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
      floor->gameObject().SetLayer(9);
      BoxCollider* z = Box("Zone", {0, 3, 0}, {2, 1, 2}, true);
      z->gameObject().SetLayer(9);
      zone = z->gameObject().AddComponent<Probe>();
      SphereCollider* s = Ball("Faller", {0, 5, 0}, 0.5f);
      s->gameObject().SetLayer(8);
      faller = Body(s->gameObject(), false);
    });
    w.Frames(100, kStep);
    // The faller starts at y = 5 with radius 0.5 and meets the zone's top, y = 3.5, once its
    // centre is below 4.
    EXPECT_EQ(zone->Count("Enter:Faller"), ignore ? 0 : 1);
    const float y = faller->transform().position().y;
    // Ignored, it falls freely for 2 s, about 19.6 m, to near y = -14.6. Otherwise it rests on the
    // floor at its radius, 0.5.
    if (ignore)
      EXPECT_LT(y, -5.0f);
    else
      EXPECT_NEAR(y, 0.5f, 0.05f);
  }
}

TEST(Triggers, IgnoringLayersAtRunTimeDropsAContactAlreadyMade) {
  ScopedPhysics physics;
  Rigidbody* crate = nullptr;
  TestWorld w([&](Scene&) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10})->gameObject().SetLayer(9);
    BoxCollider* c = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    c->gameObject().SetLayer(8);
    crate = Body(c->gameObject(), false);
  });
  // Half a second at rest lets the crate settle into a lasting contact before the layers change.
  w.Frames(25, kStep);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  Physics::IgnoreLayerCollision(8, 9);
  w.Frames(50, kStep);
  // One second of free fall is about 4.9 m, so the crate should be near y = -4.4. If the old
  // contact were kept, it would stay at 0.5.
  EXPECT_LT(crate->transform().position().y, -2.0f);
}

TEST(Triggers, ChildCollidersReportToTheBodysObject) {
  ScopedPhysics physics;
  Probe* root = nullptr;
  Probe* zone = nullptr;
  Collider* child = nullptr;
  TestWorld w([&](Scene&) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    BoxCollider* z = Box("Zone", {0, 2, 0}, {2, 1, 2}, true);
    zone = z->gameObject().AddComponent<Probe>();
    GameObject* body = GameObject::Create("Wreck");
    body->transform().SetPosition({0, 4, 0});
    Body(*body, false);
    root = body->AddComponent<Probe>();
    // The body's own object has no collider. The ball sits on a child at the same position, so the
    // root's height equals the ball's centre.
    child = Ball("Part", {0, 4, 0}, 0.5f, &body->transform());
  });
  w.Frames(100, kStep);
  // The zone sees the collider's own object, Part, while the root's Probe below receives the
  // body's side of the same pair.
  EXPECT_EQ(zone->Shape(), "Enter:Part Stay:Part Exit:Part");
  EXPECT_EQ(root->Count("Enter:Zone"), 1);
  EXPECT_EQ(root->Count("Exit:Zone"), 1);
  // An ASSERT, because hits.front() on the next line is undefined for an empty vector.
  ASSERT_EQ(root->Count("Hit:Floor"), 1);
  const Collision& hit = root->hits.front();
  EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);
  // A fall from y = 4 to 0.5 reaches about sqrt(2 * 9.81 * 3.5) = 8.3 m/s. The sign is positive
  // because it is the other side's velocity relative to this one.
  EXPECT_GT(hit.relativeVelocity.y, 3.0f);  // the floor rises towards the falling part
  EXPECT_EQ(child->attachedRigidbody(), root->GetComponent<Rigidbody>());
  EXPECT_NEAR(root->transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace physics_test
