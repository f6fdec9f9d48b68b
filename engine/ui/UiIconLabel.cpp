/*
 * Measures the label at the player's text scale and shifts the icon so that icon, gap and text are
 * centred as one; only the icon is moved. Layout records the text and scale it used, and
 * LateUpdate repeats it when either differs.
 */
#include "engine/ui/UiIconLabel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/ui/TextScale.h"

namespace engine {

void UiIconLabel::Layout() {
  if (!icon) return;
  const std::string text = label ? label->text : std::string();
  laidOutText_ = text;
  laidOutScale_ = TextScale::Get();
  float width = 0;
  if (!text.empty()) {
    const auto* box = label->gameObject().GetComponent<RectTransform>();
    const auto* button = gameObject().GetComponent<RectTransform>();
    // A stretched label's sizeDelta is what its box adds to the button's width: 300 and -50 leave
    // 250.
    const float room = button ? button->sizeDelta.x + (box ? box->sizeDelta.x : 0) : 0;
    width = Font::MeasureText(text, label->fontSize * laidOutScale_).x;
    if (room > 0) width = std::min(width, room);
  }
  const float total = side + (text.empty() ? 0 : gap + width);
  // With side 40, gap 10 and width 150 the total is 200, so the icon's centre goes to -80 and its
  // left edge to -100.
  icon->anchoredPosition.x = -total / 2 + side / 2;
}

void UiIconLabel::LateUpdate() {
  const bool changed = (label && label->text != laidOutText_) || TextScale::Get() != laidOutScale_;
  if (changed) Layout();
}

}  // namespace engine
