#pragma once
// Game time. Scaled values follow the global time scale; fixed steps follow scaled time, so a
// scale of 0.00001 all but freezes physics. Inside FixedUpdate, deltaTime() is the fixed step.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();
  static float time();  // scaled seconds since start (fixed time inside FixedUpdate)
  static double timeDouble();  // time() at full precision, for long waits
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0
  static float fixedDeltaTime();
  static float unscaledDeltaTime();
  static double unscaledTime();
  static int64_t frameCount();
  static float maximumDeltaTime();  // one frame's unscaled time is clamped to this

  // Called by the frame loop only.
  struct Clock;
  static void Reset();
};

struct FrameStep {
  float unscaledDelta = 0;  // after the clamp
  float deltaTime = 0;      // scaled
  int fixedSteps = 0;
};

// Turns a frame's elapsed real time into a scaled delta and a number of fixed steps, carrying
// the remainder to the next frame and capping catch-up after a long stall.
class FrameClock {
 public:
  FrameStep Advance(double unscaledElapsed, float timeScale, float fixedStep, float maxDelta);
  double accumulator() const { return accumulator_; }
  void Reset() { accumulator_ = 0; }

 private:
  double accumulator_ = 0;
};

// Write access for the frame loop.
struct Time::Clock {
  static void BeginFrame(const FrameStep& step);
  static void BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace engine
