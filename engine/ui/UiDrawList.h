#pragma once
// What the UI asks the renderer to draw this frame, in back-to-front order, in canvas units:
// origin at the top-left, y down, the canvas covering the whole window (canvasWidth x
// canvasHeight units; 1920 x 1080 for a 16:9 window, wider or taller at other shapes, see
// Canvas.h). `scale` maps canvas units to window pixels; the offsets are kept for letterboxing.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(const Vector2& p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
};

struct UiDrawCommand {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  UiRect rect;
  Color color;
  float rotationDegrees = 0;  // about the rect's centre
  // Quad
  std::string texture;  // empty: plain colour
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  UiShape shape = UiShape::Rect;
  float cornerRadius = 0, softness = 0;  // canvas units
  bool gradient = false;
  Color gradientBottom;
  UiIcon icon = UiIcon::None;
  float shadow = 0;  // canvas units of blur, 0: none
  Vector2 shadowOffset{0, 0};
  Color shadowColor;
  // Text
  std::string text;
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

struct UiDrawList {
  float canvasWidth = 1920, canvasHeight = 1080;
  float scale = 1;                 // canvas unit -> window pixel
  float offsetX = 0, offsetY = 0;  // window pixels of the canvas origin
  std::vector<UiDrawCommand> commands;
  void Clear() { commands.clear(); }
};

}  // namespace engine
