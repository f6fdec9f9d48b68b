/*
 * Keeps one shared state of window size, held pointers, pad focus and the last layout, and works
 * on it through static functions. Drawing and hit testing both rebuild the layout first, so they
 * see the tree as it stands at that moment. Drawing then turns each visible node into commands in
 * one common unit. A press is hit-tested once and remembered by pointer id, and later moves and
 * the release go to that same control wherever the pointer is. Control callbacks may change the
 * state, so the pointer functions update it before calling out and work from copies afterwards.
 */
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"
#include "engine/ui/UiCountUp.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

constexpr int kReferenceWidth = 1920, kReferenceHeight = 1080;
constexpr Color kFocusColor{1, 0.85f, 0.3f, 1};

// One press that landed on the UI, from PointerDown until its release. Positions are in the units
// of the canvas the pressed element belongs to.
struct HeldPointer {
  int id = 0;
  Handle<Component> control;  // null when the press landed on a blocker
  Vector2 last{0};            // canvas units
  Vector2 press{0};
};

struct State {
  int width = kReferenceWidth, height = kReferenceHeight;
  std::vector<HeldPointer> held;
  Handle<Component> focus;
  UiLayout layout;  // rebuilt by every draw and hit test; results are used before any callback
  int stringsGeneration = -1;  // the texts' language last shown
};

// Built on first use, so the static functions work in any order of start-up.
State& S() {
  static State s;
  return s;
}

// The result points into the vector: adding or erasing a held pointer makes it invalid.
HeldPointer* FindHeld(int id) {
  for (auto& h : S().held)
    if (h.id == id) return &h;
  return nullptr;
}

// The live, active control of a held pointer, or null.
PointerTarget* Reachable(const HeldPointer& h) {
  // Checked anew before each callback, because a control can be disabled or destroyed while a
  // finger is still on it.
  Component* c = h.control.get();
  return c && c->isActiveAndEnabled() ? dynamic_cast<PointerTarget*>(c) : nullptr;
}

// Window pixels per canvas unit: at a scale of 2, the pixel 300 is the canvas point 150. An
// element outside any canvas takes the default scale.
float WindowScaleOf(const GameObject& element) {
  Canvas* canvas = UiLayout::RootCanvasOf(element);
  return canvas ? canvas->ScaleFor(S().width, S().height)
                : Canvas::DefaultScaleFor(S().width, S().height);
}

Vector2 ToCanvas(const GameObject& element, Vector2 windowPixels) {
  return windowPixels / WindowScaleOf(element);
}

// The element's rectangle and accumulated scale, resolved from the top of its canvas down.
UiRect Resolve(const GameObject& element, Vector2& scale) {
  const Transform* parent = element.transform().parent();
  // A canvas nested in another one is not a top; it is resolved like any other child.
  bool isTop =
      element.GetComponent<Canvas>() && !(parent && UiLayout::RootCanvasOf(parent->gameObject()));
  if (isTop || !parent) {
    scale = {1, 1};
    Canvas* canvas = element.GetComponent<Canvas>();
    if (!canvas) return {0, 0, kReferenceWidth, kReferenceHeight};
    // The top canvas fills the window: 960 x 540 pixels at a scale of 0.5 give 1920 x 1080 units.
    float s = canvas->ScaleFor(S().width, S().height);
    return {0, 0, static_cast<float>(S().width) / s, static_cast<float>(S().height) / s};
  }
  // The parent comes first, since the child's place depends on the parent's finished rectangle and
  // scale. The recursion ends at the top canvas or at an object without a parent.
  Vector2 parentScale;
  UiRect parentRect = Resolve(parent->gameObject(), parentScale);
  return UiLayout::ResolveChild(element, element.GetComponent<RectTransform>(), parentRect,
                                parentScale, scale);
}

Color Tinted(Color c, Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// Hands out the next slot and grows the list only when it is full. A reused slot still holds an
// older command, so the caller must overwrite what matters. The reference lasts only until the
// next call, which may move the list.
UiDrawCommand& NextCommand(UiDrawList& out, size_t& n) {
  if (n == out.commands.size()) out.commands.emplace_back();
  return out.commands[n++];
}

bool Finite(Vector2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

UiRect Scaled(const UiRect& r, float f) {
  return {r.x * f, r.y * f, r.width * f, r.height * f};
}

// The pad's focus: a frame just outside the control, thick enough to read on a phone.
// The pad's focus on a solid button: a rim of the focus colour just outside it, in the button's own
// outline (a rounded card, a round play control), drawn behind the button so only the rim shows.
void Halo(UiDrawList& out, size_t& n, const UiRect& r, const Image& image, float unit) {
  constexpr float rim = 10;
  UiDrawCommand& c = NextCommand(out, n);
  c = UiDrawCommand{};
  c.rect = {r.x - rim, r.y - rim, r.width + 2 * rim, r.height + 2 * rim};
  c.color = kFocusColor;
  c.shape = image.shape == UiShape::Ellipse ? UiShape::Ellipse : UiShape::Rounded;
  // The rim's width is added to the radius so both outlines stay parallel: a corner of 20 at unit
  // 1 gets a halo corner of 30, a plain rectangle one of 10.
  c.cornerRadius = (image.shape == UiShape::Rounded ? image.cornerRadius * unit : 0) + rim;
}

// The focus on a button that would not hide a halo: four bars round it.
void Outline(UiDrawList& out, size_t& n, const UiRect& r) {
  constexpr float w = 8, gap = 6;
  const UiRect o{r.x - gap - w, r.y - gap - w, r.width + 2 * (gap + w), r.height + 2 * (gap + w)};
  // The side bars are shortened by both bar widths so that no corner is covered twice. For a 100 x
  // 50 button the frame is 128 x 78, and its side bars are 62 high.
  const UiRect sides[4] = {{o.x, o.y, o.width, w},
                           {o.x, o.y + o.height - w, o.width, w},
                           {o.x, o.y + w, w, o.height - 2 * w},
                           {o.x + o.width - w, o.y + w, w, o.height - 2 * w}};
  for (const UiRect& side : sides) {
    UiDrawCommand& c = NextCommand(out, n);
    c = UiDrawCommand{};
    c.rect = side;
    c.color = kFocusColor;
  }
}

}  // namespace

UiSystem::UiSystem() {
  Input::AddReleaseListener(&UiSystem::ReleaseAllPointers);
}

void UiSystem::BeginFrame() {
  DragArea::CommitFrame(Time::unscaledDeltaTime());
  // The walk over the whole scene runs only when the generation has changed, not every frame.
  if (S().stringsGeneration != Strings::generation()) {
    S().stringsGeneration = Strings::generation();
    ShowTextsInCurrentLanguage();
  }
}

void UiSystem::ShowTextsInCurrentLanguage() {
  Scene* scene = Scene::Current();
  if (!scene) return;
  for (size_t i = 0; i < scene->ObjectCount(); ++i) {
    Text* t = scene->ObjectAt(i)->GetComponent<Text>();
    if (t && !t->text.empty()) t->text = Strings::InLanguage(t->text);
  }
}

void UiSystem::SceneUnloaded() {
  // Unlike ReleaseAllPointers this calls no control. A later release of such a pointer finds no
  // entry and does nothing.
  S().held.clear();
  S().focus = {};
}

void UiSystem::SetFocus(Button* button) {
  S().focus = Handle<Component>(button);
}
Button* UiSystem::Focus() {
  // The cast holds because SetFocus, which takes a Button, is the only place that stores a control
  // here.
  return static_cast<Button*>(S().focus.get());
}

void UiSystem::SetWindowSize(int width, int height) {
  if (width <= 0 || height <= 0) return;  // minimised: keep the last real size
  S().width = width;
  S().height = height;
}

void UiSystem::BuildDrawList(UiDrawList& out, int windowWidth, int windowHeight) {
  UiLayout& layout = S().layout;
  layout.Build(windowWidth, windowHeight);
  const auto& canvases = layout.canvases();
  // The first canvas sets the unit of the whole list, and nodes of other canvases are converted by
  // `f` below. With a first scale of 0.5 and another of 1, f is 2: a box 100 wide becomes 200 list
  // units, still 100 pixels.
  float listScale = canvases.empty() ? Canvas::DefaultScaleFor(windowWidth, windowHeight)
                                     : canvases.front().scale;
  out.scale = listScale;
  out.offsetX = out.offsetY = 0;
  out.canvasWidth = windowWidth > 0 ? static_cast<float>(windowWidth) / listScale : kReferenceWidth;
  out.canvasHeight =
      windowHeight > 0 ? static_cast<float>(windowHeight) / listScale : kReferenceHeight;

  size_t n = 0;
  const Button* focus = Focus();
  for (const UiNode& node : layout.nodes()) {
    float f = canvases[static_cast<size_t>(node.canvas)].scale / listScale;
    float rotation = node.rectTransform ? node.rectTransform->rotationDegrees : 0;
    if (node.alpha <= 0) continue;
    const bool focused = node.button && node.button == focus;
    // A halo lies behind the button, so it needs a nearly opaque image to hide its middle. With a
    // gradient both end colours must be that opaque.
    const bool solid = node.image && node.image->color.a >= 0.9f &&
                       (!node.image->gradient || node.image->gradientBottom.a >= 0.9f);
    if (focused && solid)
      Halo(out, n, Scaled(node.drawRect, f), *node.image, node.scale.y * node.drawScale * f);
    if (const Image* im = node.image) {
      Color color = im->color;
      Color bottom = im->gradientBottom;
      if (node.button) {
        if (!node.button->interactable) {
          color = Tinted(color, node.button->disabledTint);
          bottom = Tinted(bottom, node.button->disabledTint);
        } else if (node.button->pressed()) {
          color = Tinted(color, node.button->pressedTint);
          bottom = Tinted(bottom, node.button->pressedTint);
        }
      }
      color.a *= node.alpha;
      bottom.a *= node.alpha;
      // A gradient is drawn even when its top colour is fully transparent, as long as its bottom
      // shows.
      if (color.a > 0 || (im->gradient && bottom.a > 0)) {
        UiDrawCommand& c = NextCommand(out, n);
        c.kind = UiDrawCommand::Kind::Quad;
        c.rect = Scaled(node.drawRect, f);
        c.color = color;
        c.rotationDegrees = rotation;
        c.texture = im->sprite;
        c.filled = im->filled;
        c.fillMethod = im->fillMethod;
        c.fillAmount = im->fillAmount;
        c.shape = im->shape;
        // Single lengths such as radius, softness and shadow follow the vertical scale: 20 at
        // scale 1.5, draw scale 1 and f 2 becomes 60.
        c.cornerRadius = im->cornerRadius * node.scale.y * node.drawScale * f;
        c.softness = im->softness * node.scale.y * node.drawScale * f;
        c.gradient = im->gradient;
        c.gradientBottom = bottom;
        c.icon = im->icon;
        c.shadow = im->shadow * node.scale.y * node.drawScale * f;
        c.shadowOffset = im->shadowOffset * node.scale.y * node.drawScale * f;
        c.shadowColor = im->shadowColor;
        c.shadowColor.a *= node.alpha;
        c.text.clear();
      }
    }
    // Comes after the image so the bars lie over it, while the halo above had to come before.
    if (focused && !solid) Outline(out, n, Scaled(node.drawRect, f));
    if (const Text* t = node.text; t && !t->text.empty() && t->color.a * node.alpha > 0) {
      UiDrawCommand& c = NextCommand(out, n);
      c.kind = UiDrawCommand::Kind::Text;
      c.rect = Scaled(node.drawRect, f);
      c.color = t->color;
      c.color.a *= node.alpha;
      c.rotationDegrees = rotation;
      // Clears what a quad may have left in this slot, such as its sprite, icon or shadow.
      c.texture.clear();
      c.filled = false;
      c.fillAmount = 1;
      c.shape = UiShape::Rect;
      c.softness = 0;
      c.gradient = false;
      c.icon = UiIcon::None;
      c.shadow = 0;
      const std::string* counted = node.countUp ? node.countUp->Shown() : nullptr;
      c.text = counted ? *counted : t->text;
      const float unit = node.scale.y * node.drawScale * f;
      // Measured on the string really drawn, which may be the counting number and not the text's
      // own.
      c.fontSize = TextScale::DrawnSize(c.text, t->fontSize * unit, c.rect, t->alignment, unit);
      c.alignment = t->alignment;
    }
  }
  // Drops the slots left from a longer earlier list.
  out.commands.resize(n);
}

UiRect UiSystem::WorldRect(const GameObject& element) {
  Vector2 scale;
  return Resolve(element, scale);
}

Vector2 UiSystem::WorldPosition(const GameObject& element) {
  UiRect r = WorldRect(element);
  auto* rt = element.GetComponent<RectTransform>();
  // Without a RectTransform the middle counts as the pivot. A box at x 100, 200 wide, with pivot
  // 0.25 gives 150.
  Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
  return {r.x + r.width * pivot.x, r.y + r.height * pivot.y};
}

void UiSystem::SetWorldPosition(GameObject& element, Vector2 canvasPoint) {
  auto* rt = element.GetComponent<RectTransform>();
  const Transform* parent = element.transform().parent();
  if (!rt || !parent) return;
  Vector2 parentScale;
  Resolve(parent->gameObject(), parentScale);
  // The shift is in canvas units but anchoredPosition is in the parent's: 30 units under a parent
  // scale of 1.5 move it by 20. An axis scaled to zero is left alone, as it would divide by zero.
  Vector2 shift = canvasPoint - WorldPosition(element);
  if (parentScale.x != 0) rt->anchoredPosition.x += shift.x / parentScale.x;
  if (parentScale.y != 0) rt->anchoredPosition.y += shift.y / parentScale.y;
}

Vector2 UiSystem::CanvasToWindow(const GameObject& element, Vector2 canvasPoint) {
  return canvasPoint * WindowScaleOf(element);
}

UiSystem::Hit UiSystem::Raycast(Vector2 windowPixels) {
  UiLayout& layout = S().layout;
  layout.Build(S().width, S().height);
  int i = layout.HitTest(windowPixels);
  if (i < 0) return {};
  const UiNode& node = layout.nodes()[static_cast<size_t>(i)];
  return {node.object, node.handler};
}

bool UiSystem::PointerDown(int id, Vector2 windowPixels) {
  if (!Finite(windowPixels)) return false;
  // Mouse, finger and script presses count as pointer use; the pad's own presses do not.
  if (id < kPadPointerBase) Gamepad::PointerUsed();
  if (FindHeld(id)) {  // a second down without an up: the finger just moved
    PointerMove(id, windowPixels);
    return true;
  }
  Hit hit = Raycast(windowPixels);
  if (!hit.element) return false;
  HeldPointer h;
  h.id = id;
  h.control = hit.control;
  h.last = h.press = ToCanvas(*hit.element, windowPixels);
  // Stored before the callback, so the control already finds its pointer held. The callback works
  // from the local copy, since it may change the list.
  S().held.push_back(h);
  if (PointerTarget* t = Reachable(h)) {
    PointerEvent e{id, h.press, {0, 0}, h.press};
    t->OnPointerDown(e);
  }
  // True for a blocker as well, so the press does not pass through to the game.
  return true;
}

void UiSystem::PointerMove(int id, Vector2 windowPixels) {
  HeldPointer* h = FindHeld(id);
  if (!h || !Finite(windowPixels)) return;
  PointerTarget* t = Reachable(*h);
  if (!t) return;
  Vector2 p = ToCanvas(h->control->gameObject(), windowPixels);
  PointerEvent e{id, p, p - h->last, h->press};
  h->last = p;
  t->OnDrag(e);  // may change `held`: nothing of it is used afterwards
}

void UiSystem::PointerUp(int id, Vector2 windowPixels) {
  HeldPointer* found = FindHeld(id);
  if (!found) return;
  // Copied and erased before any callback, so a control that releases all pointers from within
  // OnPointerUp does not get a second release for this one.
  HeldPointer h = *found;
  std::erase_if(S().held, [id](const HeldPointer& p) { return p.id == id; });
  PointerTarget* t = Reachable(h);
  if (!t) return;
  if (!Finite(windowPixels)) {  // a garbled release still lets go, where the pointer last was
    t->OnPointerUp(PointerEvent{id, h.last, {0, 0}, h.press});
    return;
  }
  Vector2 p = ToCanvas(h.control->gameObject(), windowPixels);
  PointerEvent e{id, p, p - h.last, h.press};
  t->OnPointerUp(e);
  // Checked again because OnPointerUp may have disabled or destroyed the control. The new raycast
  // makes a click only if the release is over the same control, so sliding off cancels it.
  if (Reachable(h) && Raycast(windowPixels).control == h.control.get()) t->OnPointerClick(e);
}

void UiSystem::ReleaseAllPointers() {
  std::vector<HeldPointer> held;
  // Emptied before the callbacks, so nested calls find nothing held and new presses go into a
  // fresh list.
  held.swap(S().held);
  for (const HeldPointer& h : held)
    if (PointerTarget* t = Reachable(h))
      t->OnPointerUp(PointerEvent{h.id, h.last, {0, 0}, h.press});
}

bool UiSystem::IsPointerDown(int id) {
  return FindHeld(id) != nullptr;
}

void UiSystem::Reset() {
  S().held.clear();
  S().focus = {};
  S().width = kReferenceWidth;
  S().height = kReferenceHeight;
}

}  // namespace engine
