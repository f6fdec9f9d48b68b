#pragma once
// What each vector icon is made of: a few outlined shapes in the icon's unit square (0,0 top-left
// .. 1,1 bottom-right), drawn in order in the icon's colour scaled by `shade` (darker details).
#include <span>

#include "engine/ui/UiShape.h"

namespace engine {

struct UiIconPart {
  UiShape shape = UiShape::Rect;
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
  float degrees = 0;  // about the part's centre, anticlockwise on screen
  float param = 0;    // corner radius or ring thickness, in units of the icon's size
  float shade = 1;    // multiplies the colour's red, green and blue
};

// The parts of `icon`; empty for UiIcon::None. The data is static.
std::span<const UiIconPart> UiIconParts(UiIcon icon);

}  // namespace engine
