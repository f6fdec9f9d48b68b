/*
 * Checks how real elapsed time becomes a clamped, scaled frame delta and a number of fixed steps,
 * first on a bare FrameClock and then as components see it through Time. The clock keeps what is
 * left over between calls, so a result depends on the frames before it.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(FrameClock, TurnsElapsedTimeIntoFixedStepsCarryingTheRemainder) {
  struct Case {
    double elapsed;
    float scale;
    int steps;
  };
  // Frames of 1/60 s with a 0.02 s step: 0, 1, 1, 1, 0 ... (5 steps per 6 frames).
  FrameClock clock;
  // Sixty frames make 1 s, and 1 / 0.02 is 50 steps. One frame is shorter than a step, so without
  // the carried remainder there would be none at all.
  int total = 0;
  for (int i = 0; i < 60; ++i) total += clock.Advance(1.0 / 60, 1, 0.02f, 1.0f / 3).fixedSteps;
  EXPECT_EQ(total, 50);

  // A stall is clamped to a third of a second: 16 whole steps.
  const Case cases[] = {{0.04, 1, 2}, {0.04, 0.5f, 1}, {0.04, 0.00001f, 0}, {10.0, 1, 16}};
  for (const Case& c : cases) {
    // A new clock for each case, so that no remainder from the last one adds a step.
    FrameClock fresh;
    FrameStep s = fresh.Advance(c.elapsed, c.scale, 0.02f, 1.0f / 3);
    EXPECT_EQ(s.fixedSteps, c.steps) << c.elapsed << " s at scale " << c.scale;
  }
}

TEST(FrameClock, ClampsALongFrameAndScalesItsDelta) {
  FrameClock clock;
  FrameStep s = clock.Advance(5.0, 0.3f, 0.02f, 1.0f / 3);
  EXPECT_FLOAT_EQ(s.unscaledDelta, 1.0f / 3);
  EXPECT_FLOAT_EQ(s.deltaTime, 0.1f);
}

TEST(Time, DeltaTimeIsTheFixedStepInsideFixedUpdateAndTinyScalesFreezePhysics) {
  struct Probe : Component {
    std::vector<float> fixedDeltas, frameDeltas;
    void FixedUpdate() override { fixedDeltas.push_back(Time::deltaTime()); }
    void Update() override { frameDeltas.push_back(Time::deltaTime()); }
  };
  Probe* p = nullptr;
  TestWorld w([&](Scene& s) { p = s.CreateObject("p")->AddComponent<Probe>(); });
  w.Frames(6);
  // Six frames last 0.1 s, which holds five steps of 0.02 s.
  ASSERT_EQ(p->fixedDeltas.size(), 5u);
  EXPECT_FLOAT_EQ(p->fixedDeltas[0], 0.02f);
  EXPECT_FLOAT_EQ(p->frameDeltas[0], 1.0f / 60);

  Time::SetTimeScale(0.00001f);
  p->fixedDeltas.clear();
  // At this scale 10 s of real time are only 0.0001 s of game time, far less than one step.
  w.Seconds(10);
  EXPECT_TRUE(p->fixedDeltas.empty());
  EXPECT_NEAR(Time::unscaledTime(), 10.1, 0.02);
  // The scale is set on Time itself and not on this world, so it is put back for later tests.
  Time::SetTimeScale(1);
}
