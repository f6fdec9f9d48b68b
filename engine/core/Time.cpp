/*
 * Keeps one set of clock values that the frame loop advances and game code reads. FrameClock turns
 * real time into a FrameStep, BeginFrame adds that to the running times, and a fixed step runs
 * between BeginFixedStep and EndFixedStep, where the scaled time and delta getters answer with
 * fixed values instead.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
struct TimeState {
  float deltaTime = 0;
  double time = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float unscaledDeltaTime = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  int64_t frameCount = 0;
  float maximumDeltaTime = 1.0f / 3.0f;
  bool inFixed = false;
};
TimeState s;
}  // namespace

float Time::deltaTime() { return s.inFixed ? s.fixedDeltaTime : s.deltaTime; }
float Time::time() { return static_cast<float>(s.inFixed ? s.fixedTime : s.time); }
double Time::timeDouble() { return s.inFixed ? s.fixedTime : s.time; }
float Time::timeScale() { return s.timeScale; }
void Time::SetTimeScale(float scale) { s.timeScale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return s.fixedDeltaTime; }
float Time::unscaledDeltaTime() { return s.unscaledDeltaTime; }
double Time::unscaledTime() { return s.unscaledTime; }
int64_t Time::frameCount() { return s.frameCount; }
float Time::maximumDeltaTime() { return s.maximumDeltaTime; }
void Time::Reset() { s = TimeState{}; }

void Time::Clock::BeginFrame(const FrameStep& step) {
  s.unscaledDeltaTime = step.unscaledDelta;
  s.unscaledTime += step.unscaledDelta;
  s.deltaTime = step.deltaTime;
  s.time += step.deltaTime;
  ++s.frameCount;
}
void Time::Clock::BeginFixedStep() { s.inFixed = true; }
void Time::Clock::EndFixedStep() {
  // Added at the end, so during a step time() gives the moment the step starts; the first one sees
  // 0.
  s.fixedTime += s.fixedDeltaTime;
  s.inFixed = false;
}

FrameStep FrameClock::Advance(double elapsed, float timeScale, float fixedStep, float maxDelta) {
  FrameStep out;
  out.unscaledDelta = static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(maxDelta)));
  out.deltaTime = out.unscaledDelta * timeScale;
  accumulator_ += out.deltaTime;
  // A long stall is never caught up beyond one clamped frame's worth of steps.
  const int cap = std::max(1, static_cast<int>(std::ceil(maxDelta / fixedStep)));
  // Tolerance so that a frame time that is an exact multiple of the step is not lost to rounding.
  const double eps = 1e-7;
  // With a step of 0.02, 0.05 s gives 2 steps and carries 0.01.
  while (accumulator_ + eps >= fixedStep && out.fixedSteps < cap) {
    accumulator_ -= fixedStep;
    ++out.fixedSteps;
  }
  // A backlog can remain at the cap when time runs fast: a 1/3 s limit and a 0.02 step give a cap
  // of 17, while at scale 4 a full frame is worth about 66 steps. The excess is dropped.
  if (out.fixedSteps == cap && accumulator_ > fixedStep) accumulator_ = 0;
  // The tolerance can let the last step overdraw by a hair.
  if (accumulator_ < 0) accumulator_ = 0;
  return out;
}

}  // namespace engine
