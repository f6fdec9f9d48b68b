#include "engine/ui/TextScale.h"

#include <cmath>
#include <string>

#include "engine/render/Font.h"

namespace engine {
namespace {

float& Scale() {
  static float scale = 1;
  return scale;
}

bool Fits(std::string_view text, float fontSize, const UiRect& box) {
  const Vector2 m = Font::MeasureText(text, fontSize, box.width);
  return m.x <= box.width && m.y <= box.height;
}

// Boxes and sizes scale together while a screen moves in, so the fitted size is kept as a
// ratio to the text's own size and reused while text, box shape and scale stay the same.
struct LastFit {
  std::string text;
  float widthPerSize = 0, heightPerSize = 0, scale = 0;
  float ratio = 1;
};

bool Near(float a, float b) {
  return std::fabs(a - b) <= 1e-3f * std::fabs(b);
}

}  // namespace

void TextScale::Set(float scale) {
  Scale() = std::isfinite(scale) && scale >= 1 ? scale : 1;
}

float TextScale::Get() {
  return Scale();
}

float TextScale::DrawnSize(std::string_view text, float fontSize, const UiRect& box) {
  const float scale = Scale();
  if (scale == 1 || fontSize <= 0 || box.width <= 0 || box.height <= 0) return fontSize;
  static LastFit last[64];  // a small cache by text, enough for one screen's texts
  LastFit& slot = last[std::hash<std::string_view>{}(text) % std::size(last)];
  const float w = box.width / fontSize, h = box.height / fontSize;
  if (slot.text == text && slot.scale == scale && Near(slot.widthPerSize, w) &&
      Near(slot.heightPerSize, h))
    return fontSize * slot.ratio;
  float ratio = 1;
  if (Fits(text, fontSize * scale, box)) {
    ratio = scale;
  } else {
    float low = 1, high = scale;  // low fits (or is the text's own size), high does not
    for (int i = 0; i < 6; ++i) {
      const float mid = (low + high) / 2;
      (Fits(text, fontSize * mid, box) ? low : high) = mid;
    }
    ratio = low;
  }
  slot = {std::string(text), w, h, scale, ratio};
  return fontSize * ratio;
}

}  // namespace engine
