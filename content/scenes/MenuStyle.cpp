#include "content/scenes/MenuStyle.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/ui/UiAppear.h"
#include "engine/ui/UiIconLabel.h"

namespace content {
using namespace engine;

namespace {
constexpr float kPanelRadius = 36;
constexpr float kShadow = 40;
constexpr float kIconGap = 0.22f;  // of the icon's size, between icon and label
}  // namespace

Color MenuStyle::Lit(Color c, float factor) {
  return {std::min(c.r * factor, 1.0f), std::min(c.g * factor, 1.0f), std::min(c.b * factor, 1.0f),
          c.a};
}

Image* MenuStyle::Round(Image* image, float radius, Color top, Color bottom, float shadow) {
  image->shape = UiShape::Rounded;
  image->cornerRadius = radius;
  image->color = top;
  image->gradient = !(top == bottom);
  image->gradientBottom = bottom;
  image->shadow = shadow;
  image->shadowOffset = {0, shadow * 0.3f};
  return image;
}

void MenuStyle::Appear(GameObject* element, Vector2 slide, float delay, float fromScale) {
  auto* a = element->AddComponent<UiAppear>();
  a->slide = slide;
  a->delay = delay;
  a->fromScale = fromScale;
}

Transform* MenuStyle::Dialog(Transform* parent, const std::string& name,
                             const std::string& titleText, Vector2 size, GameObject** group,
                             const std::string& windowName) {
  GameObject* dialog = UiFactory::Panel(parent, name, dim);
  if (group) *group = dialog;
  Appear(dialog, {0, 0});
  Transform* t = &dialog->transform();
  GameObject* edge =
      UiFactory::Image(t, "Edge", {{0.5f, 0.5f}, {0, 0}, size + Vector2(8, 8)}, windowEdge);
  Round(edge->GetComponent<Image>(), kPanelRadius + 4, windowEdge, Lit(windowEdge, 0.6f), kShadow);
  Appear(edge, {0, 30}, 0, 0.92f);
  GameObject* w = UiFactory::Image(t, windowName, {{0.5f, 0.5f}, {0, 0}, size}, window);
  Round(w->GetComponent<Image>(), kPanelRadius, window, windowLow);
  Appear(w, {0, 30}, 0, 0.92f);
  UiFactory::Text(&w->transform(), "Title", {{0.5f, 0}, {0, 70}, {size.x - 80, 90}}, titleText, 60,
                  title);
  GameObject* rule =
      UiFactory::Image(&w->transform(), "TitleRule",
                       {{0.5f, 0}, {0, 124}, {std::min(size.x - 160, 420.0f), 6}}, windowEdge);
  Round(rule->GetComponent<Image>(), 3, windowEdge, windowEdge)->raycastTarget = false;
  return &w->transform();
}

void MenuStyle::Backdrop(Transform* screen, const std::string& titleText) {
  GameObject* background = UiFactory::Panel(screen, "Background", backdrop);
  Image* b = background->GetComponent<Image>();
  b->gradient = true;
  b->gradientBottom = backdropLow;
  TitleBand(screen, titleText);
  Appear(&screen->gameObject(), {0, 0});
}

void MenuStyle::TitleBand(Transform* screen, const std::string& titleText) {
  // Stretched across, so the band meets both edges of any screen shape.
  GameObject* bandObject = UiFactory::Image(screen, "TitleBand", {}, band);
  auto* r = UiFactory::Rect(bandObject);
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 0};
  r->pivot = {0.5f, 0};
  r->anchoredPosition = {0, 0};
  r->sizeDelta = {0, 160};
  Image* im = bandObject->GetComponent<Image>();
  im->gradient = true;
  im->gradientBottom = Lit(band, 0.7f);
  im->shadow = 30;
  im->shadowOffset = {0, 10};
  GameObject* rule = UiFactory::Image(screen, "TitleRule", {}, windowEdge);
  auto* rr = UiFactory::Rect(rule);
  rr->anchorMin = {0, 0};
  rr->anchorMax = {1, 0};
  rr->pivot = {0.5f, 0};
  rr->anchoredPosition = {0, 158};
  rr->sizeDelta = {0, 6};
  rule->GetComponent<Image>()->raycastTarget = false;
  UiFactory::Text(screen, "Title", {{0.5f, 0}, {0, 80}, {1400, 120}}, titleText, 76, title);
}

engine::Button* MenuStyle::Button(Transform* parent, const std::string& name, const UiPlace& place,
                                  const std::string& label, Color colour,
                                  std::function<void()> onClick, float fontSize, UiIcon icon) {
  engine::Button* b =
      UiFactory::Button(parent, name, place, label, colour, std::move(onClick), text, fontSize);
  const float radius = std::min(place.size.y * 0.32f, 40.0f);
  Round(b->GetComponent<Image>(), radius, Lit(colour, 1.22f), Lit(colour, 0.78f), 18);
  b->pressedTint = {0.78f, 0.78f, 0.82f, 1};
  if (icon == UiIcon::None) return b;
  // The icon and the label sit side by side, centred together, whatever the label reads.
  auto* pair = b->gameObject().AddComponent<UiIconLabel>();
  pair->side = std::min(place.size.y * 0.5f, fontSize * 1.1f);
  pair->gap = label.empty() ? 0 : pair->side * kIconGap;
  pair->icon = UiFactory::Rect(
      Icon(&b->transform(), "Icon", {{0.5f, 0.5f}, {0, 0}, {pair->side, pair->side}}, icon, text));
  if (Transform* t = b->transform().Find("Text")) {
    auto* r = UiFactory::Rect(&t->gameObject());
    r->anchoredPosition = {(pair->side + pair->gap) / 2, 0};
    r->sizeDelta = {-(pair->side + pair->gap), 0};
    pair->label = t->gameObject().GetComponent<engine::Text>();
  }
  pair->Layout();
  return b;
}

engine::Slider* MenuStyle::Styled(engine::Slider* slider) {
  const float radius = UiFactory::Rect(&slider->gameObject())->sizeDelta.y * 0.5f;
  Image* track = slider->GetComponent<Image>();
  Round(track, radius, Lit(backdropLow, 0.8f), backdrop, 0);
  if (slider->fillImage) Round(slider->fillImage, radius, Lit(accent, 1.2f), Lit(accent, 0.8f));
  return slider;
}

engine::Button* MenuStyle::BackButton(Transform* parent, std::function<void()> onClick) {
  return Button(parent, "Back", {{0, 1}, {190, -90}, {300, 110}}, Strings::Get("common.back"),
                quiet, std::move(onClick), 44, UiIcon::Back);
}

GameObject* MenuStyle::Icon(Transform* parent, const std::string& name, const UiPlace& place,
                            UiIcon icon, Color colour) {
  GameObject* o = UiFactory::Image(parent, name, place, colour);
  Image* im = o->GetComponent<Image>();
  im->icon = icon;
  im->raycastTarget = false;
  return o;
}

void MenuStyle::Coin(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
                     float size) {
  Icon(parent, name, {anchor, position, {size, size}}, UiIcon::Coin, gold);
}

}  // namespace content
