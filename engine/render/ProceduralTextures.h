#pragma once
// Generic procedural looks, registered by name in Textures at first use:
//   "BuildingWindowsDay", "BuildingWindowsNight", "BuildingGlass", "BuildingBrick", "Road",
//   "RoadCrossing", "Sidewalk", "Grass", "Concrete", "Checker", "Sign:<TEXT>",
//   "Camo:<RRGGBB>,<RRGGBB>,<RRGGBB>" and the ready looks "CamoGreen", "CamoDesert",
//   "CamoUrban", "CamoNavy", "CamoCrimson", "WarningRed",
//   UI shapes "ui/circle", "ui/rounded", "ui/softcircle", "ui/gradient", "ui/vignette".
// Everything is generated from a fixed seed, so a name always looks the same.
#include <array>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

namespace ProceduralTextures {
void RegisterDefaults();
// The UI shapes, white on clear, 128 texels square.
inline constexpr std::array<std::string_view, 5> kUiShapes{
    "ui/circle", "ui/rounded", "ui/softcircle", "ui/gradient", "ui/vignette"};
// Smooth value noise in [0, 1], tiling every `period` cells.
float Noise(float x, float y, int period, uint32_t seed);
}  // namespace ProceduralTextures

}  // namespace engine
