#include "engine/ui/TextScale.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Font.h"

namespace engine {
namespace {

float& Scale() {
  static float scale = 1;
  return scale;
}

bool Fits(std::string_view text, float fontSize, const UiRect& box, TextAnchor anchor,
          float slack) {
  static std::vector<GlyphQuad> glyphs;
  glyphs.clear();
  Font::LayoutUncached(text, fontSize, box, anchor, glyphs);
  return std::all_of(glyphs.begin(), glyphs.end(), [&](const GlyphQuad& g) {
    return g.x0 >= box.x - slack && g.y0 >= box.y - slack && g.x1 <= box.x + box.width + slack &&
           g.y1 <= box.y + box.height + slack;
  });
}

// Boxes and sizes scale together (window size, screens moving in), so the fitted size is kept
// as a ratio to the text's own size, keyed by the text and its box in units of its size.
struct LastFit {
  std::string text;
  float widthPerSize = 0, heightPerSize = 0, slackPerSize = 0, scale = 0;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  float ratio = 1;
};

bool Near(float a, float b) {
  return std::fabs(a - b) <= 1e-3f * std::fabs(b);
}

float FittedRatio(std::string_view text, float fontSize, const UiRect& box, TextAnchor anchor,
                  float slack, float scale) {
  if (Fits(text, fontSize * scale, box, anchor, slack)) return scale;
  float low = TextScale::kMinShrink, high = scale;  // high does not fit
  if (!Fits(text, fontSize * low, box, anchor, slack)) return 1;
  for (int i = 0; i < 7; ++i) {
    const float mid = (low + high) / 2;
    (Fits(text, fontSize * mid, box, anchor, slack) ? low : high) = mid;
  }
  return low;
}

}  // namespace

void TextScale::Set(float scale) {
  Scale() = std::isfinite(scale) && scale >= 1 ? scale : 1;
}

float TextScale::Get() {
  return Scale();
}

float TextScale::DrawnSize(std::string_view text, float fontSize, const UiRect& box,
                           TextAnchor anchor, float unit) {
  if (text.empty() || !(fontSize > 0) || !(box.width > 0) || !(box.height > 0)) return fontSize;
  const float scale = Scale();
  static LastFit last[256];  // by the text's hash: room for a few screens' texts
  LastFit& slot = last[std::hash<std::string_view>{}(text) % std::size(last)];
  const float w = box.width / fontSize, h = box.height / fontSize;
  const float slack = kGlyphSlack * unit;
  if (slot.text == text && slot.scale == scale && slot.anchor == anchor &&
      Near(slot.widthPerSize, w) && Near(slot.heightPerSize, h) &&
      Near(slot.slackPerSize, slack / fontSize))
    return fontSize * slot.ratio;
  const float ratio = FittedRatio(text, fontSize, box, anchor, slack, scale);
  slot = {std::string(text), w, h, slack / fontSize, scale, anchor, ratio};
  return fontSize * ratio;
}

}  // namespace engine
