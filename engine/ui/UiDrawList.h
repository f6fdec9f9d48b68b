#pragma once
// What the UI asks the renderer to draw this frame, in back-to-front order, in canvas units:
// a 1920 x 1080 reference canvas, origin at the top-left, y down. `scale` maps canvas units to
// window pixels (the canvas is scaled to fit the window, matching width or height).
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
  // Text
  std::string text;
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

struct UiDrawList {
  float canvasWidth = 1920, canvasHeight = 1080;
  float scale = 1;                   // canvas unit -> window pixel
  float offsetX = 0, offsetY = 0;    // window pixels of the canvas origin
  std::vector<UiDrawCommand> commands;
  void Clear() { commands.clear(); }
};

}  // namespace engine
