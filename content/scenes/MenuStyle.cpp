/*
 * Gives the plain elements made by UiFactory the menus' common look: rounded shapes, vertical
 * gradients, shadows, icons and an entrance movement. The larger builders create an element,
 * restyle its Image in place through Round and Lit, and return a pointer to an object already in
 * the tree, so callers can go on adjusting it. Sizes are mostly worked out from the given place,
 * which keeps proportions at any scale. Nothing is remembered between calls.
 */
#include "content/scenes/MenuStyle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Strings.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/UiAppear.h"
#include "engine/ui/UiIconLabel.h"

namespace content {
using namespace engine;

namespace {
// Dialog adds 4 to this for the edge, which sticks out 4 on each side, so both curves share a
// centre.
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
  // Equal colours switch the gradient off and leave a flat fill.
  image->gradient = !(top == bottom);
  image->gradientBottom = bottom;
  image->shadow = shadow;
  // The shadow falls downwards in proportion to its size: 40 gives an offset of 12.
  image->shadowOffset = {0, shadow * 0.3f};
  return image;
}

// Adds a new component on each call without looking for an earlier one, so call it once per
// element.
void MenuStyle::Appear(GameObject* element, Vector2 slide, float delay, float fromScale) {
  auto* a = element->AddComponent<UiAppear>();
  a->slide = slide;
  a->delay = delay;
  a->fromScale = fromScale;
}

// Returns the window, where the caller puts its content. The outer object, needed to show or hide
// the whole dialog, comes back through group, which may be null.
Transform* MenuStyle::Dialog(Transform* parent, const std::string& name,
                             const std::string& titleText, Vector2 size, GameObject** group,
                             const std::string& windowName) {
  GameObject* dialog = UiFactory::Panel(parent, name, dim);
  if (group) *group = dialog;
  Appear(dialog, {0, 0});
  Transform* t = &dialog->transform();
  // The edge is 8 larger than the window and made before it, so 4 show on every side as a frame.
  // The two are siblings and need the same Appear values to move as one.
  GameObject* edge =
      UiFactory::Image(t, "Edge", {{0.5f, 0.5f}, {0, 0}, size + Vector2(8, 8)}, windowEdge);
  Round(edge->GetComponent<Image>(), kPanelRadius + 4, windowEdge, Lit(windowEdge, 0.6f), kShadow);
  Appear(edge, {0, 30}, 0, 0.92f);
  GameObject* w = UiFactory::Image(t, windowName, {{0.5f, 0.5f}, {0, 0}, size}, window);
  Round(w->GetComponent<Image>(), kPanelRadius, window, windowLow);
  Appear(w, {0, 30}, 0, 0.92f);
  UiFactory::Text(&w->transform(), "Title", {{0.5f, 0}, {0, 70}, {size.x - 80, 90}}, titleText, 60,
                  title);
  // The line is 420 long, or 160 less than the window when that is narrower than 580.
  GameObject* rule =
      UiFactory::Image(&w->transform(), "TitleRule",
                       {{0.5f, 0}, {0, 124}, {std::min(size.x - 160, 420.0f), 6}}, windowEdge);
  Round(rule->GetComponent<Image>(), 3, windowEdge, windowEdge)->raycastTarget = false;
  return &w->transform();
}

// Call this before adding a screen's own content, because the background has to lie behind it.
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
  // The line covers 158 to 164 and so overlaps the band, which ends at 160, leaving no gap between
  // them.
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
  // A height of 100 gives a radius of 32; from 125 upwards the cap of 40 applies.
  const float radius = std::min(place.size.y * 0.32f, 40.0f);
  Round(b->GetComponent<Image>(), radius, Lit(colour, 1.22f), Lit(colour, 0.78f), 18);
  b->pressedTint = {0.78f, 0.78f, 0.82f, 1};
  // Without an icon the label stays as the factory placed it, and no layout component is added.
  if (icon == UiIcon::None) return b;
  // The icon and the label sit side by side, centred together, whatever the label reads.
  auto* pair = b->gameObject().AddComponent<UiIconLabel>();
  // The icon follows the text size but takes at most half the button's height: for height 100 and
  // font size 40 it is min(50, 44) = 44, with a gap of 9.68.
  pair->side = std::min(place.size.y * 0.5f, fontSize * 1.1f);
  pair->gap = label.empty() ? 0 : pair->side * kIconGap;
  pair->icon = UiFactory::Rect(
      Icon(&b->transform(), "Icon", {{0.5f, 0.5f}, {0, 0}, {pair->side, pair->side}}, icon, text));
  if (Transform* t = b->transform().Find("Text")) {
    auto* r = UiFactory::Rect(&t->gameObject());
    // Moving the label right by half the icon and gap, and narrowing it by the whole, shifts its
    // left edge clear of the icon and keeps its right edge in place.
    r->anchoredPosition = {(pair->side + pair->gap) / 2, 0};
    r->sizeDelta = {-(pair->side + pair->gap), 0};
    pair->label = t->gameObject().GetComponent<engine::Text>();
  }
  // Comes last, once the icon, gap and any label have been set.
  pair->Layout();
  return b;
}

engine::Button* MenuStyle::RoundButton(Transform* parent, const std::string& name,
                                       const UiPlace& place, const std::string& label, UiIcon icon,
                                       Color colour, std::function<void()> onClick) {
  // Measures follow the shorter side, but the disc and its rim fill the whole place, so a place
  // that isn't square gives an oval.
  const float side = std::min(place.size.x, place.size.y);
  const float fontSize = std::round(side * 0.17f);
  engine::Button* b =
      UiFactory::Button(parent, name, place, label, colour, std::move(onClick), text, fontSize);
  Image* disc = b->GetComponent<Image>();
  disc->shape = UiShape::Ellipse;
  disc->color = Lit(colour, 1.3f);
  disc->gradient = true;
  disc->gradientBottom = Lit(colour, 0.62f);
  disc->shadow = side * 0.1f;
  disc->shadowOffset = {0, side * 0.04f};
  b->pressedTint = {0.72f, 0.72f, 0.78f, 1};
  // A light rim keeps the disc's edge clear over bright and dark streets alike.
  GameObject* rim = UiFactory::Image(&b->transform(), "Rim", {{0.5f, 0.5f}, {0, 0}, place.size},
                                     {1, 1, 1, 0.55f});
  Image* ring = rim->GetComponent<Image>();
  ring->shape = UiShape::Ring;
  ring->cornerRadius = std::max(3.0f, side * 0.03f);
  // The rim lies over the disc, so it must not take the presses meant for the button.
  ring->raycastTarget = false;
  const bool labelled = !label.empty();
  // With a label the icon shrinks and moves up to make room. For a side of 200 it spans -60 to 20
  // around the centre, and the text below starts near 28.
  Icon(&b->transform(), "Icon",
       {{0.5f, 0.5f}, {0, labelled ? -side * 0.1f : 0}, Vector2(side * (labelled ? 0.4f : 0.5f))},
       icon, text);
  if (Transform* t = b->transform().Find("Text"))
    UiFactory::Rect(&t->gameObject())
        ->Set({0.5f, 0.5f}, {0, side * 0.25f}, {side, fontSize * 1.3f});
  return b;
}

// Returns the text so the caller can update it; panel, which may be null, receives the whole
// counter.
engine::Text* MenuStyle::Counter(Transform* parent, const std::string& name, const UiPlace& place,
                                 UiIcon icon, Color iconColour, const std::string& label,
                                 GameObject** panel) {
  GameObject* o = UiFactory::Image(parent, name, place, band);
  Round(o->GetComponent<Image>(), place.size.y * 0.5f, Lit(band, 1.3f), Lit(band, 0.8f), 16)
      ->raycastTarget = false;
  if (panel) *panel = o;
  const float h = place.size.y;
  // For height h the icon ends at 0.91h and the text runs from 1.2h to 0.2h before the right end.
  // The place must be wider than 1.4h, or no width is left for the text.
  Icon(&o->transform(), "Icon", {{0, 0.5f}, {h * 0.6f, 0}, Vector2(h * 0.62f)}, icon, iconColour);
  return UiFactory::Text(&o->transform(), "Text",
                         {{0.5f, 0.5f}, {h * 0.5f, 0}, {place.size.x - h * 1.4f, h}}, label,
                         std::round(h * 0.6f), text);
}

engine::Slider* MenuStyle::Styled(engine::Slider* slider) {
  // Half the height rounds the ends fully, so the slider must already have its size: 44 gives 22.
  const float radius = UiFactory::Rect(&slider->gameObject())->sizeDelta.y * 0.5f;
  Image* track = slider->GetComponent<Image>();
  Round(track, radius, Lit(backdropLow, 0.8f), backdrop, 0);
  if (slider->fillImage) Round(slider->fillImage, radius, Lit(accent, 1.2f), Lit(accent, 0.8f));
  return slider;
}

// Sits in the lower left corner, 40 from the side and 35 from the bottom, and is registered with
// BackKey as well.
engine::Button* MenuStyle::BackButton(Transform* parent, std::function<void()> onClick) {
  engine::Button* back =
      Button(parent, "Back", {{0, 1}, {190, -90}, {300, 110}}, Strings::Get("common.back"), quiet,
             std::move(onClick), 44, UiIcon::Back);
  BackKey::Mark(*back);
  return back;
}

GameObject* MenuStyle::Icon(Transform* parent, const std::string& name, const UiPlace& place,
                            UiIcon icon, Color colour) {
  GameObject* o = UiFactory::Image(parent, name, place, colour);
  Image* im = o->GetComponent<Image>();
  im->icon = icon;
  // Icons take no input, so a press on one reaches the button beneath.
  im->raycastTarget = false;
  return o;
}

void MenuStyle::Coin(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
                     float size) {
  Icon(parent, name, {anchor, position, {size, size}}, UiIcon::Coin, gold);
}

}  // namespace content
