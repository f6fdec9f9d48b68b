/*
 * Turns the unscaled time since the element was last enabled into cubic ease-out progress: halfway
 * through the duration it reads 0.875.
 */
#include "engine/ui/UiAppear.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void UiAppear::OnEnable() {
  shownAt_ = Time::unscaledTime();
}

float UiAppear::Progress() const {
  if (duration <= 0) return 1;
  // Negative while the delay runs, so the clamp holds progress at 0 until it is over.
  const float t = std::clamp(
      static_cast<float>((Time::unscaledTime() - shownAt_ - delay) / duration), 0.0f, 1.0f);
  const float u = 1 - t;
  return 1 - u * u * u;
}

}  // namespace engine
