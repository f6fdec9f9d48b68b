/*
 * Gathers the timings of the first frames and turns their median into a preset, ending early when
 * a device is far too slow.
 */
#include "engine/render/QualityProbe.h"

#include <algorithm>

namespace engine {

void QualityProbe::AddFrame(double milliseconds) {
  if (done()) return;
  if (seen_ >= kWarmupFrames) samples_[seen_ - kWarmupFrames] = milliseconds;
  ++seen_;
  const int n = seen_ - kWarmupFrames;
  // Tested once, at exactly the fifth sample: 50, 49, 60, 52 and 55 have the minimum 49, over 48,
  // and end the probe.
  if (n == kEarlySamples)
    plainlySlow_ = *std::min_element(samples_.begin(), samples_.begin() + n) > 2 * kMediumWithinMs;
}

double QualityProbe::medianMs() const {
  const int n = std::max(0, seen_ - kWarmupFrames);
  if (n == 0) return 0;
  std::array<double, kSampleFrames> sorted = samples_;
  std::sort(sorted.begin(), sorted.begin() + n);
  return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) * 0.5;
}

RenderQuality QualityProbe::ChoiceFor(double medianMs) {
  if (medianMs <= kHighWithinMs) return RenderQuality::High;
  if (medianMs <= kMediumWithinMs) return RenderQuality::Medium;
  return RenderQuality::Low;
}

}  // namespace engine
