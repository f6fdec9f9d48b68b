/*
 * Works out canvas scales from a window size and keeps one static list of enabled canvases.
 * OnEnable and OnDisable are what change that list, and Enabled() returns the list itself, so
 * enabling or disabling a canvas while looping over it invalidates the loop.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

float Canvas::ScaleFor(int windowWidth, int windowHeight) const {
  if (windowWidth <= 0 || windowHeight <= 0 || referenceResolution.x <= 0 ||
      referenceResolution.y <= 0)
    return 1;
  float sx = static_cast<float>(windowWidth) / referenceResolution.x;
  float sy = static_cast<float>(windowHeight) / referenceResolution.y;
  if (scaleMode == CanvasScaleMode::Expand) return std::min(sx, sy);
  float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // Blending logs makes opposite ratios cancel: sx = 2 and sy = 0.5 at m = 0.5 give exp2(0.5 -
  // 0.5) = 1.
  return std::exp2(std::log2(sx) * (1 - m) + std::log2(sy) * m);
}

float Canvas::DefaultScaleFor(int windowWidth, int windowHeight) {
  static const Canvas defaults;
  return defaults.ScaleFor(windowWidth, windowHeight);
}

const std::vector<Canvas*>& Canvas::Enabled() {
  return Registry();
}

void Canvas::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() {
  std::erase(Registry(), this);
}

}  // namespace engine
