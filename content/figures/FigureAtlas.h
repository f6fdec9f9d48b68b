#pragma once
// The layout of a figure's atlas texture: painted armour panels, bare metal, vent grilles and a
// plain white patch (for parts coloured by their tint alone), one region each. Every look of a
// robot, the warning look included, is drawn to this layout so that a texture swap repaints
// the panels and leaves the rest in place.
#include "engine/core/Math.h"

namespace content {

enum class Finish { Paint, Metal, Vent, Plain };

// The region's corners in texture coordinates: x, y the lower corner, z, w the upper one.
engine::Vector4 FinishRegion(Finish finish);
// Where, relative to a region, its texture holds the region's plain base colour: bevels and
// small facets sample there instead of squeezing the whole panel onto a sliver.
inline engine::Vector2 FinishFlatSpot() {
  return {0.15f, 0.15f};
}
// The atlas's side in texels.
constexpr int kFigureAtlasSize = 256;

}  // namespace content
