#pragma once
// How big a UI text is drawn. Every text is drawn at the player's text scale times its own size
// (1 normal, more for large) when it fits its box there; otherwise at the largest size that fits,
// down to kMinShrink of its own size (a longer translation in a box made for English), so a
// larger setting or another language never makes a text run out of its box or over its
// neighbours. A text that fits at no such size is drawn at its own size (the layout check names
// it).
#include <string_view>

#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class TextScale {
 public:
  static constexpr float kMinShrink = 0.7f;
  static constexpr float kGlyphSlack = 2;  // canvas units a glyph may reach past its box

  static void Set(float scale);  // 1 and up; anything else is taken as 1
  static float Get();
  // The size to draw `text` of `fontSize` in `box` with `anchor`, wrapped to the box's width;
  // sizes and box in the same units, `unit` of them to a canvas unit.
  static float DrawnSize(std::string_view text, float fontSize, const UiRect& box,
                         TextAnchor anchor, float unit);
};

}  // namespace engine
