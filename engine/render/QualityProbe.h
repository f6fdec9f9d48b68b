#pragma once
// Picks the graphics preset for a device from how long its first frames of a 3D view take at
// the high preset (plan, submit and the GPU's work, waited for): a few frames to warm up
// (uploads, shader compiles), then the median of a short run. A device plainly too slow for high
// (its first samples all over twice the medium limit) is settled early, so few slow frames show.
#include <array>

#include "engine/render/RenderQuality.h"

namespace engine {

class QualityProbe {
 public:
  static constexpr int kWarmupFrames = 10, kSampleFrames = 20;
  // Medians at high up to these many milliseconds keep high, then medium; slower gets low.
  static constexpr double kHighWithinMs = 12, kMediumWithinMs = 24;
  static constexpr int kEarlySamples = 5;

  // One frame's time in milliseconds; frames after the probe is done are ignored.
  void AddFrame(double milliseconds);
  bool done() const { return seen_ >= kWarmupFrames + kSampleFrames || plainlySlow_; }
  double medianMs() const;  // of the samples so far; 0 with none
  RenderQuality choice() const { return ChoiceFor(medianMs()); }
  static RenderQuality ChoiceFor(double medianMs);

 private:
  std::array<double, kSampleFrames> samples_{};
  int seen_ = 0;
  bool plainlySlow_ = false;
};

}  // namespace engine
