#include "engine/render/RenderQuality.h"

namespace engine {

QualityPreset QualityPreset::For(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::Low:
      return {.hdr = false,
              .bloomLevels = 0,
              .fxaa = false,
              .shadowMapSize = 1024,
              .softShadows = false};
    case RenderQuality::Medium:
      return {
          .hdr = true, .bloomLevels = 3, .fxaa = true, .shadowMapSize = 1024, .softShadows = true};
    case RenderQuality::High:
      break;
  }
  return {};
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
  }
  return "unknown";
}

}  // namespace engine
