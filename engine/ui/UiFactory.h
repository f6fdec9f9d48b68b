#pragma once
// Small builders for UI trees, so scene code reads as layout rather than plumbing. Positions and
// sizes are canvas units (1920 x 1080 reference, y down); `anchor` is a point of the parent
// rectangle (0,0 top-left .. 1,1 bottom-right) and `position` the offset of the element's centre.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

struct UiPlace {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 position{0, 0};
  Vector2 size{100, 100};
};

class UiFactory {
 public:
  // A root canvas object, stretched over the screen.
  static GameObject* Canvas(std::string name, int sortingOrder = 0, Transform* parent = nullptr);
  // An empty group stretched over its parent (screens, dialogs).
  static GameObject* Group(Transform* parent, std::string name);
  // A full-parent coloured panel (dialog backgrounds, dimmers).
  static GameObject* Panel(Transform* parent, std::string name, Color color);
  static GameObject* Image(Transform* parent, std::string name, const UiPlace& place, Color color,
                           std::string sprite = {});
  // A filled image (bars): fillAmount starts at `fill`.
  static engine::Image* Bar(Transform* parent, std::string name, const UiPlace& place, Color color,
                            float fill = 1, FillMethod method = FillMethod::Horizontal);
  static engine::Text* Text(Transform* parent, std::string name, const UiPlace& place,
                            std::string text, float fontSize = 40, Color color = {1, 1, 1, 1},
                            TextAnchor alignment = TextAnchor::MiddleCenter);
  // A button with a background image and, when `label` is not empty, a child "Text".
  static engine::Button* Button(Transform* parent, std::string name, const UiPlace& place,
                                std::string label, Color background, std::function<void()> onClick = {},
                                Color labelColor = {1, 1, 1, 1}, float fontSize = 44);
  static engine::Slider* Slider(Transform* parent, std::string name, const UiPlace& place,
                                float minValue, float maxValue, float value,
                                Color track = {0.2f, 0.2f, 0.25f, 1}, Color fill = {1, 0.6f, 0.1f, 1});

  static RectTransform* Rect(GameObject* object);  // adds one when missing
};

}  // namespace engine
