#pragma once
// The few shared materials the whole city is drawn with. Colour variety comes from vertex tints,
// so every building of one facade look, every road and every prop shares one material and one
// draw. Made once per process; nothing changes them afterwards.
#include "engine/render/Material.h"

namespace content {

struct CityMaterials {
  engine::MaterialRef road, crossing, pavement, grass, roof, plain, glow, water;
  engine::MaterialRef facades[4];  // by Building::style
  engine::MaterialRef signs;       // the landmarks' name boards, one texture

  static const CityMaterials& Get();  // generates the textures on first use
  // Untextured vertex-coloured surfaces, lit and self-lit: cheap, for the cars and pedestrians
  // built with every scene load (`plain` and `glow` look the same and also thin out near the
  // camera).
  static const engine::MaterialRef& Plain();
  static const engine::MaterialRef& Glow();
};

}  // namespace content
