#pragma once
// Keeps a button's icon and label side by side and centred together however wide the label reads
// (another language, a larger text size): laid out again whenever the label's text or the text
// size changes. The label spans the button less the icon and the gap, to the icon's right.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class UiIconLabel : public Component {
 public:
  RectTransform* icon = nullptr;
  Text* label = nullptr;  // may be null: the icon alone, centred
  float side = 0;         // the icon's width and height, canvas units
  float gap = 0;          // between the icon and the label's first letter

  void Layout();
  void OnEnable() override { Layout(); }
  void LateUpdate() override;

 private:
  std::string laidOutText_;
  float laidOutScale_ = 0;
};

}  // namespace engine
