#pragma once
// The graphics presets and what each switches: the floating-point scene target with its tone
// map in the composite pass, bloom, FXAA and the shadow map. Every preset keeps the same colours
// and tone curve (without the HDR target the forward shaders apply the curve themselves), so
// low differs from high in softness, sharpness and glow, not in look.
#include <cstdint>
#include <string_view>

namespace engine {

enum class RenderQuality { Low = 0, Medium = 1, High = 2 };

struct QualityPreset {
  bool hdr = true;            // scene into a half-float target, tone mapped when composited
  int bloomLevels = 4;        // halvings of the bright-pass chain; 0 = no bloom
  bool fxaa = true;           // edge smoothing on the tone-mapped image
  int shadowMapSize = 2048;   // texels a side
  bool softShadows = true;    // 3 x 3 filtered taps instead of one
  bool pixelLighting = true;  // the sun and sheen per pixel; else per vertex (same on flat facets)
  // The share of the light's shadow distance that casts: a shorter reach draws fewer casters
  // into the map and spreads its texels over less ground.
  float shadowReach = 1;
  // The 3D view drawn at this fraction of the window's size and stretched to it (an unfiltered
  // copy when nothing else is applied; the UI keeps the full size): the cost of a software
  // rasterizer follows pixels.
  float renderScale = 1;
  int Scaled(int windowSize) const;  // the 3D view's size along one side, at least 1
  static QualityPreset For(RenderQuality quality);
  bool operator==(const QualityPreset&) const = default;
};

// "low", "medium", "high".
const char* QualityName(RenderQuality quality);
// The saved value (0 low, 1 medium, 2 high); false for anything else.
bool QualityFromInt(int value, RenderQuality& out);

// Passes a backend ran (or would run) for a frame, as bits of RenderStats::passes.
enum RenderPass : uint32_t {
  kPassShadow = 1u << 0,
  kPassScene = 1u << 1,
  kPassBloom = 1u << 2,
  kPassToneMap = 1u << 3,  // the composite of an HDR scene
  kPassRadialBlur = 1u << 4,
  kPassFxaa = 1u << 5,
  kPassUi = 1u << 6,
  kPassUpscale = 1u << 7,  // the composite stretches a smaller 3D view to the window
};
// The pass's name for dumps and logs ("shadow", "scene", "bloom", "toneMap", ...).
std::string_view PassName(RenderPass pass);
inline constexpr RenderPass kAllPasses[] = {kPassShadow,  kPassScene,      kPassBloom, kPassToneMap,
                                            kPassUpscale, kPassRadialBlur, kPassFxaa,  kPassUi};

}  // namespace engine
