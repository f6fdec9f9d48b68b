/*
 * Turns a quality level into concrete settings, and quality levels and passes into names for
 * reports.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Fields that a case leaves out keep the struct's defaults. High breaks out to the empty braces,
// so changing a default in the header changes High, and Medium too where it names no value.
QualityPreset QualityPreset::For(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::Low:
      return {.hdr = false,
              .bloomLevels = 0,
              .fxaa = false,
              .shadowMapSize = 512,
              .softShadows = false,
              .pixelLighting = false,
              .shadowReach = 0.5f,
              .renderScale = 0.5f};
    case RenderQuality::Medium:
      return {
          .hdr = true, .bloomLevels = 3, .fxaa = true, .shadowMapSize = 1024, .softShadows = true};
    case RenderQuality::High:
      break;
  }
  return {};
}

int QualityPreset::Scaled(int windowSize) const {
  // A scale of 0, below 0 or from 1 up counts as 1. At 0.5, a side of 1281 gives 640.5, which
  // lround takes to 641.
  const float scale = renderScale > 0 && renderScale < 1 ? renderScale : 1.0f;
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(windowSize) * scale)));
}

const char* QualityName(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::Low:
      return "low";
    case RenderQuality::Medium:
      return "medium";
    case RenderQuality::High:
      return "high";
  }
  return "high";
}

bool QualityFromInt(int value, RenderQuality& out) {
  // Checked before the cast; out stays untouched on false.
  if (value < 0 || value > 2) return false;
  out = static_cast<RenderQuality>(value);
  return true;
}

std::string_view PassName(RenderPass pass) {
  switch (pass) {
    case kPassShadow:
      return "shadow";
    case kPassScene:
      return "scene";
    case kPassBloom:
      return "bloom";
    case kPassToneMap:
      return "toneMap";
    case kPassRadialBlur:
      return "radialBlur";
    case kPassFxaa:
      return "fxaa";
    case kPassUi:
      return "ui";
    case kPassUpscale:
      return "upscale";
  }
  return "unknown";
}

}  // namespace engine
