#pragma once
// The player's text size: every UI text is drawn this many times its own size (1 normal, more
// for large), but never so big that it runs out of its box. A text that would is drawn at the
// largest size between its own and the scaled one that still fits, so a larger setting never
// makes two texts overlap that did not before.
#include <string_view>

#include "engine/ui/UiDrawList.h"

namespace engine {

class TextScale {
 public:
  static void Set(float scale);  // 1 and up; anything else is taken as 1
  static float Get();
  // The size to draw `text` of `fontSize` in `box` (same units), wrapped to the box's width.
  static float DrawnSize(std::string_view text, float fontSize, const UiRect& box);
};

}  // namespace engine
