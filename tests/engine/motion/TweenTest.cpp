/*
 * Checks that a tween carries an object to its target in scaled game time and then runs a handler,
 * which the object's component registered under a name, exactly once. The handler may start
 * another tween, and a tween that is cancelled or loses its object never calls it. Arrivals are
 * noted in unscaled time, so that the effect of the time scale can be measured.
 */
#include "engine/motion/Tween.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::TestWorld;

// Records when its object's "Arrived" handler runs, in unscaled seconds.
struct ArrivalProbe : Component {
  std::vector<double> calls;
  void Awake() override {
    // The handler is found by this name, so the string given to MoveTo has to match it.
    RegisterOperation("Arrived", [this] { calls.push_back(Time::unscaledTime()); });
  }
};

TEST(Tween, CompletesOnceAfterItsTimeInScaledGameTime) {
  struct Case {
    float timeScale;
    // In unscaled seconds: at scale 0.3 a tween of 0.5 s takes 0.5 / 0.3, about 1.67 s.
    double expectedAt;
  } cases[] = {{1, 0.5}, {0.3f, 0.5 / 0.3}};
  for (const Case& c : cases) {
    TestWorld world([](Scene&) { GameObject::Create("Rocket")->AddComponent<ArrivalProbe>(); });
    GameObject* rocket = GameObject::Find("Rocket");
    auto* probe = rocket->GetComponent<ArrivalProbe>();
    world.Frame();
    Time::SetTimeScale(c.timeScale);
    double start = Time::unscaledTime();
    Tween::MoveTo(*rocket, {0, 0, 10}, 0.5f, "Arrived");
    // Stops one and a half frames early, when the object must be near its target but not on it and
    // the handler must not have run.
    world.Seconds(c.expectedAt - 1.5 / 60);
    EXPECT_TRUE(probe->calls.empty()) << c.timeScale;
    float z = rocket->transform().position().z;
    EXPECT_GT(z, 9) << c.timeScale;
    EXPECT_LT(z, 10) << c.timeScale;
    world.Seconds(1.0);
    // Well over half a second has passed since the arrival, so a repeated call would be counted
    // here.
    ASSERT_EQ(probe->calls.size(), 1u) << c.timeScale;
    // Half a frame of tolerance: the handler has to run in the frame nearest the due time, not one
    // later.
    EXPECT_NEAR(probe->calls[0] - start, c.expectedAt, 0.5 / 60) << c.timeScale;
    EXPECT_EQ(rocket->transform().position(), Vector3(0, 0, 10));
    EXPECT_FALSE(Tween::IsTweening(*rocket));
  }
}

TEST(Tween, HandlerCanStartTheNextLeg) {
  struct Rocket : Component {
    int legs = 0;
    void Awake() override {
      RegisterOperation("onCompletePart1", [this] {
        ++legs;
        // Started from inside the first tween's handler, so the finished tween must not take the
        // new one away with it. The ease is named because the check half way along counts on
        // constant speed.
        Tween::MoveTo(gameObject(), {10, 0, 10}, 1, "onCompletePart2", Ease::Linear);
      });
      RegisterOperation("onCompletePart2", [this] { ++legs; });
    }
  };
  TestWorld world([](Scene&) { GameObject::Create("Rocket")->AddComponent<Rocket>(); });
  GameObject* o = GameObject::Find("Rocket");
  Tween::MoveTo(*o, {0, 0, 10}, 0.5f, "onCompletePart1");
  world.Seconds(1.0);
  EXPECT_EQ(o->GetComponent<Rocket>()->legs, 1);
  // The first leg ends at 0.5 s, which leaves 0.5 s of the 1 s second leg: 5 of 10 m. One frame
  // covers 0.17 m, hence the tolerance.
  EXPECT_NEAR(o->transform().position().x, 5, 0.2f);  // half way, at constant speed
  world.Seconds(1.0);
  EXPECT_EQ(o->GetComponent<Rocket>()->legs, 2);
}

TEST(Tween, CancelledOrDestroyedTweensNeverCallTheirHandler) {
  TestWorld world([](Scene&) {
    GameObject::Create("Cancelled")->AddComponent<ArrivalProbe>();
    GameObject::Create("Destroyed")->AddComponent<ArrivalProbe>();
  });
  GameObject* cancelled = GameObject::Find("Cancelled");
  auto* probe = cancelled->GetComponent<ArrivalProbe>();
  Tween::MoveTo(*cancelled, {0, 0, 10}, 0.5f, "Arrived");
  Tween::MoveTo(*GameObject::Find("Destroyed"), {0, 0, 10}, 0.5f, "Arrived");
  world.Seconds(0.25);
  Tween::Cancel(*cancelled);
  // Nothing reads this object's probe afterwards; the frames below only have to run with the
  // tween's target gone.
  Destroy(GameObject::Find("Destroyed"));
  Vector3 held = cancelled->transform().position();
  world.Seconds(1);
  EXPECT_TRUE(probe->calls.empty());
  // Cancelling leaves the object where it was, neither at the target nor back at the start.
  EXPECT_EQ(cancelled->transform().position(), held);
}

}  // namespace
