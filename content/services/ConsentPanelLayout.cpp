/*
 * Fits the panel's height to its text: Fit measures the text, sizes the text box, window and edge
 * from it, and remembers what it measured so that LateUpdate repeats the work only after a change.
 */
#include "content/services/ConsentPanelLayout.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"

namespace content {
using namespace engine;

void ConsentPanelLayout::Fit() {
  auto* textRect = text->gameObject().GetComponent<RectTransform>();
  const float width = textRect->sizeDelta.x;
  // Measured as it is drawn: at the player's text size, wrapped to the box's width.
  const float fontSize = text->fontSize * TextScale::Get();
  const float lines = text->text.empty() ? Font::LineHeight(fontSize)
                                         : Font::MeasureText(text->text, fontSize, width).y;
  // The cap leaves the text at most 1000 - 150 - 185 = 665 units.
  const float textHeight = std::min(lines + kTextSlack, kMaxHeight - kTextTop - kBelowText);
  textRect->sizeDelta.y = textHeight;
  const float height = kTextTop + textHeight + kBelowText;
  window->sizeDelta.y = height;
  // Keeps the edge's border equal both ways: an edge 8 wider than the window also becomes 8
  // taller.
  edge->sizeDelta.y = height + (edge->sizeDelta.x - window->sizeDelta.x);
  fittedText_ = text->text;
  fittedScale_ = TextScale::Get();
}

void ConsentPanelLayout::LateUpdate() {
  if (text->text != fittedText_ || TextScale::Get() != fittedScale_) Fit();
}

}  // namespace content
