/*
 * Runs emitters in a test world with no renderer and checks how many particles live, where they
 * are and how fast they move. The scene callback makes and sets up the emitter, and then the test
 * advances time or emits by hand. Emission, lifetime, bursts and the particle limit are checked
 * through the count, gravity and aim through the particles themselves.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
ParticleSystem* MakeEmitter(float rate, float lifetime) {
  auto* o = GameObject::Create("Dust");
  auto* p = o->AddComponent<ParticleSystem>();
  p->rateOverTime = rate;
  p->startLifetime = lifetime;
  return p;
}
}  // namespace

TEST(ParticleSystem, EmissionOnAndOffChangesTheParticleCountWithoutARenderer) {
  ParticleSystem* p = nullptr;
  TestWorld w([&](Scene&) { p = MakeEmitter(20, 0.5f); });
  EXPECT_TRUE(p->isEmitting());
  w.Seconds(1);
  // In steady state about rate x lifetime particles are alive.
  EXPECT_NEAR(p->particleCount(), 10, 2);
  p->SetEmissionEnabled(false);
  EXPECT_FALSE(p->isEmitting());
  // 0.6 s is longer than the 0.5 s lifetime, so even the particle emitted last has died.
  w.Seconds(0.6);
  EXPECT_EQ(p->particleCount(), 0) << "live particles die out once emission stops";
  p->SetEmissionEnabled(true);
  // A quarter of a second gives about 20 x 0.25 = 5 particles, younger than their lifetime, so
  // some are still alive when Stop is called below.
  w.Seconds(0.25);
  EXPECT_GT(p->particleCount(), 0);
  p->Stop();
  EXPECT_FALSE(p->isEmitting());
  EXPECT_GT(p->particleCount(), 0) << "Stop lets the particles finish their lives";
}

TEST(ParticleSystem, DeactivatingClearsAndReactivatingReplays) {
  ParticleSystem* p = nullptr;
  TestWorld w([&](Scene&) { p = MakeEmitter(30, 2); });
  w.Seconds(0.5);
  ASSERT_GT(p->particleCount(), 0);
  p->gameObject().SetActive(false);
  // No frame runs in between, so the deactivation itself has to clear the particles.
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isEmitting());
  p->gameObject().SetActive(true);
  EXPECT_TRUE(p->isEmitting());
}

TEST(ParticleSystem, BurstsAndCyclesFollowScaledTime) {
  struct Case {
    const char* name;
    bool looping;
    float seconds, timeScale;
    int expected;
  } cases[] = {
      {"one burst at start", false, 0.5f, 1, 8},
      {"burst again each cycle", true, 2.5f, 1, 24},  // cycles start at 0, 1, 2
      {"frozen time emits nothing more", true, 2.5f, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* p = nullptr;
    TestWorld w([&](Scene&) {
      // With a rate of 0 the bursts are the only source, and with a lifetime of 10 s nothing dies
      // during the test. The count is then 8 times the number of bursts.
      p = MakeEmitter(0, 10);
      p->duration = 1;
      p->looping = c.looping;
      p->bursts = {{0, 8}};
    });
    // This frame runs at normal speed so that the burst at time 0 fires before the scale changes.
    // That is why the frozen case expects 8 and not 0.
    w.Frame();
    Time::SetTimeScale(c.timeScale);
    w.Seconds(c.seconds);
    // The time scale is set through a static call and not on this world, so it goes back to 1
    // before the next case.
    Time::SetTimeScale(1);
    EXPECT_EQ(p->particleCount(), c.expected);
  }
}

TEST(ParticleSystem, NeverHoldsMoreThanItsMaximum) {
  ParticleSystem* p = nullptr;
  TestWorld w([&](Scene&) {
    p = MakeEmitter(1000, 5);
    p->maxParticles = 50;
  });
  // Emission alone would give about 1000 particles, none of them old enough to die, so the limit
  // is what holds the count at 50.
  w.Seconds(1);
  EXPECT_EQ(p->particleCount(), 50);
}

TEST(ParticleSystem, GravityPullsWorldSpaceParticlesDown) {
  ParticleSystem* p = nullptr;
  TestWorld w([&](Scene&) {
    p = MakeEmitter(0, 5);
    p->simulationSpace = SimulationSpace::World;
    p->startSpeed = 0;
    p->gravityModifier = 1;
    p->playOnAwake = false;
  });
  p->Emit(3);
  w.Seconds(1);
  // A fall from rest covers 9.8 x 1 x 1 / 2 = 4.9 m in one second; the tolerance leaves room for
  // the frame steps.
  for (const Particle& q : p->particles()) EXPECT_NEAR(q.position.y, -4.9f, 0.3f);
}

TEST(ParticleSystem, EdgeEmissionMakesAFlatRingAndEmitAtAimsWithoutMovingTheEmitter) {
  ParticleSystem* p = nullptr;
  TestWorld w([&](Scene&) {
    p = MakeEmitter(0, 1);
    p->simulationSpace = SimulationSpace::World;
    p->coneAngle = 90;
    p->emitFromEdge = true;
    p->startSpeed = 4;
  });
  p->EmitAt({5, 0, 0}, Vec3::up, 32);
  ASSERT_EQ(p->particleCount(), 32);
  for (const Particle& q : p->particles()) {
    EXPECT_NEAR(q.velocity.y, 0, 1e-3f) << "every particle leaves flat, square to `up`";
    EXPECT_NEAR(Vec3::Magnitude(q.velocity), 4, 1e-3f);
    // No frame has run since EmitAt, so the particles are still exactly at the given point.
    EXPECT_EQ(q.position, Vector3(5, 0, 0));
  }
  EXPECT_EQ(p->transform().position(), Vector3(0, 0, 0));
  p->coneAngle = 0;
  // Clearing first makes particle 0 the one emitted next, not one left from the ring.
  p->Clear();
  p->EmitAt({0, 0, 0}, {1, 0, 0}, 1);
  EXPECT_NEAR(p->particles()[0].velocity.x, 4, 1e-3f) << "a narrow cone leaves along `direction`";
}
