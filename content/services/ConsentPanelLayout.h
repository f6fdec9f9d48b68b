#pragma once
// Sizes the consent panel to the policy text it shows: the window grows down from the heading
// just far enough for the text wrapped to its width, with the answers right under it, so the
// short built-in text leaves no empty band and a longer fetched one still fits. The window never
// grows past what the shortest canvas (the 1080-unit reference height) shows; a text too long
// for that is drawn smaller to fit its box.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace content {

class ConsentPanelLayout : public engine::Component {
 public:
  static constexpr float kTextTop = 150;     // below the heading and its rule
  static constexpr float kBelowText = 185;   // the gap, the answers and the margin under them
  static constexpr float kMaxHeight = 1000;  // fits 1080 units with a margin
  static constexpr float kTextSlack = 10;    // room for glyphs reaching past their line

  engine::RectTransform* window = nullptr;  // the panel's box
  engine::RectTransform* edge = nullptr;    // its accent edge, a little larger
  engine::Text* text = nullptr;             // the policy text, top-anchored in the box

  // Sizes the box for the text as it is now; LateUpdate calls it when the text or the player's
  // text size changes.
  void Fit();
  void LateUpdate() override;

 private:
  std::string fittedText_;
  float fittedScale_ = 0;
};

}  // namespace content
