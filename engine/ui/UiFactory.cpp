/*
 * Builds UI objects in one call each: create the object under its parent, give it a RectTransform
 * and the UI layer, then add and fill in the components that draw it or take input. Elements with
 * a place of their own go through Placed, while panels, button labels and slider fills go through
 * Group and span their parent. Some builders return the object and others the main component,
 * whichever the caller is likelier to go on setting.
 */
#include "engine/ui/UiFactory.h"

namespace engine {
namespace {
// Shared start of the placed builders; the caller adds the visible components to the object it
// returns.
GameObject* Placed(Transform* parent, std::string name, const UiPlace& place) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  o->AddComponent<RectTransform>()->Set(place.anchor, place.position, place.size);
  o->SetLayer(5);  // the UI layer
  return o;
}
}  // namespace

RectTransform* UiFactory::Rect(GameObject* object) {
  auto* r = object->GetComponent<RectTransform>();
  return r ? r : object->AddComponent<RectTransform>();
}

// Under a parent that already lies on a canvas, UiLayout treats this one as an ordinary element of
// the outer canvas, and its sortingOrder plays no part in the layout order.
GameObject* UiFactory::Canvas(std::string name, int sortingOrder, Transform* parent) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  o->AddComponent<RectTransform>()->Stretch();
  // Inside UiFactory the bare name finds the builder function, so the component type needs its
  // namespace; the same goes for Image, Text, Button and Slider.
  o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  o->SetLayer(5);
  return o;
}

GameObject* UiFactory::Group(Transform* parent, std::string name) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  o->AddComponent<RectTransform>()->Stretch();
  o->SetLayer(5);
  return o;
}

GameObject* UiFactory::Panel(Transform* parent, std::string name, Color color) {
  GameObject* o = Group(parent, std::move(name));
  o->AddComponent<engine::Image>()->color = color;
  return o;
}

GameObject* UiFactory::Image(Transform* parent, std::string name, const UiPlace& place, Color color,
                             std::string sprite) {
  GameObject* o = Placed(parent, std::move(name), place);
  auto* im = o->AddComponent<engine::Image>();
  im->color = color;
  im->sprite = std::move(sprite);
  return o;
}

engine::Image* UiFactory::Bar(Transform* parent, std::string name, const UiPlace& place, Color color,
                              float fill, FillMethod method) {
  GameObject* o = Placed(parent, std::move(name), place);
  auto* im = o->AddComponent<engine::Image>();
  im->color = color;
  im->filled = true;
  im->fillMethod = method;
  im->SetFillAmount(fill);
  // A bar only shows a value, so hit tests pass through it to what lies beneath.
  im->raycastTarget = false;
  return im;
}

engine::Text* UiFactory::Text(Transform* parent, std::string name, const UiPlace& place,
                              std::string text, float fontSize, Color color, TextAnchor alignment) {
  GameObject* o = Placed(parent, std::move(name), place);
  auto* t = o->AddComponent<engine::Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  return t;
}

engine::Button* UiFactory::Button(Transform* parent, std::string name, const UiPlace& place,
                                  std::string label, Color background, std::function<void()> onClick,
                                  Color labelColor, float fontSize) {
  GameObject* o = Placed(parent, std::move(name), place);
  o->AddComponent<engine::Image>()->color = background;
  auto* b = o->AddComponent<engine::Button>();
  // Calling an empty std::function throws, so a button built without a handler gets no listener at
  // all.
  if (onClick) b->onClick.AddListener(std::move(onClick));
  if (!label.empty()) {
    // The label's object has no Image and no pointer component, so hit tests skip it and a press
    // on the letters lands on the button's own node.
    GameObject* t = Group(&o->transform(), "Text");
    auto* text = t->AddComponent<engine::Text>();
    text->text = std::move(label);
    text->color = labelColor;
    text->fontSize = fontSize;
  }
  return b;
}

engine::Slider* UiFactory::Slider(Transform* parent, std::string name, const UiPlace& place,
                                  float minValue, float maxValue, float value, Color track,
                                  Color fill) {
  GameObject* o = Placed(parent, std::move(name), place);
  o->AddComponent<engine::Image>()->color = track;
  GameObject* f = Group(&o->transform(), "Fill");
  auto* fillImage = f->AddComponent<engine::Image>();
  fillImage->color = fill;
  fillImage->filled = true;
  // The fill lies on top of the track; left as a target it would be hit in place of the slider's
  // own node.
  fillImage->raycastTarget = false;
  auto* s = o->AddComponent<engine::Slider>();
  s->minValue = minValue;
  s->maxValue = maxValue;
  s->SetValueWithoutNotify(value);
  // Keeps plain pointers to both components, so the fill's Image must live as long as the slider
  // can report changes. The fill is the value's share of the range: 15 between 10 and 20 gives
  // 0.5. An empty or reversed range gives 0 rather than a division by zero.
  auto update = [fillImage, s](float v) {
    fillImage->SetFillAmount(s->maxValue > s->minValue ? (v - s->minValue) / (s->maxValue - s->minValue) : 0);
  };
  // The listener is added after the value is set and so never hears of it; this call draws the
  // starting fill.
  update(s->value());
  s->onValueChanged.AddListener(update);
  return s;
}

}  // namespace engine
