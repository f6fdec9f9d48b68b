/*
 * Presses on-screen buttons from pad keys by sending made-up pointers through the UI system.
 * Attach builds the component and its badge through Make; enabled bindings sit in a static list
 * that CommitFrame walks. Commit turns a key press into a PointerDown at a reachable spot, and Let
 * sends the matching PointerUp on key release or disable. A negative pointerId_ means nothing is
 * held.
 */
#include "engine/ui/PadBinding.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerSpot.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
std::vector<PadBinding*>& Registry() {
  static std::vector<PadBinding*> r;
  return r;
}
std::string_view Glyph(PadButton b) {
  switch (b) {
    case PadButton::A:
      return "A";
    case PadButton::B:
      return "B";
    case PadButton::X:
      return "X";
    case PadButton::Y:
      return "Y";
    case PadButton::Back:
      return "BACK";
    case PadButton::Start:
      return "START";
    case PadButton::LeftShoulder:
      return "LB";
    case PadButton::RightShoulder:
      return "RB";
    default:
      return "+";
  }
}
Button* ControlOf(const PadBinding& b) {
  return b.gameObject().GetComponent<Button>();
}
}  // namespace

PadBinding* PadBinding::Attach(Button& button, PadButton padButton, Vector2 corner) {
  return Make(button, Gamepad::KeyName(padButton), std::string(Glyph(padButton)), corner);
}
PadBinding* PadBinding::Attach(Button& button, PadAxis trigger, Vector2 corner) {
  return Make(button, Gamepad::KeyName(trigger), trigger == PadAxis::LeftTrigger ? "LT" : "RT",
              corner);
}

PadBinding* PadBinding::Make(Button& button, std::string key, std::string glyph, Vector2 corner) {
  auto* b = button.gameObject().AddComponent<PadBinding>();
  b->key = std::move(key);
  // Over the control's edge at `corner`, a little inside it, so it never hides the label. A word
  // ("START") gets a pill wide enough to read it at the size of the letters.
  const bool word = glyph.size() > 2;
  const Vector2 size = word ? Vector2{108, 50} : Vector2{64, 64};
  // Pulls the badge 6 units towards the middle on each axis: corner {1, 0} gives {-6, 6}, and 0.5
  // gives no shift.
  auto inward = [](float along) { return along < 0.5f ? 6.f : along > 0.5f ? -6.f : 0.f; };
  const Vector2 offset{inward(corner.x), inward(corner.y)};
  GameObject* badge = UiFactory::Image(&button.gameObject().transform(), "PadGlyph",
                                       {corner, offset, size}, {0.05f, 0.05f, 0.08f, 0.9f});
  Image* disc = badge->GetComponent<Image>();
  disc->shape = UiShape::Rounded;
  // Half the height rounds the ends fully: 32 makes the 64 x 64 badge a circle, 25 makes the 108 x
  // 50 one a pill.
  disc->cornerRadius = size.y / 2;
  disc->raycastTarget = false;
  UiFactory::Text(&badge->transform(), "Text", {{0.5f, 0.5f}, {0, 0}, size}, glyph,
                  word ? 26.f : 30.f, {1, 0.85f, 0.3f, 1});
  badge->SetActive(Gamepad::InUse());
  b->glyph_ = badge;
  return b;
}

bool PadBinding::Claims(const std::string& key) {
  for (PadBinding* b : Registry()) {
    // Several bindings may share a key, so the search goes on past one whose control cannot be
    // reached.
    if (b->key != key) continue;
    Button* control = ControlOf(*b);
    std::string ignored;
    if (control && control->IsClickable() && PointerSpotOn(*control, ignored)) return true;
  }
  return false;
}

void PadBinding::CommitFrame() {
  auto snapshot = Registry();  // a press may show or hide other bindings
  // Looking each one up in the live list skips a binding that an earlier press in this loop
  // disabled; one enabled meanwhile waits for the next call.
  for (PadBinding* b : snapshot)
    if (std::find(Registry().begin(), Registry().end(), b) != Registry().end()) b->Commit();
}

void PadBinding::Commit() {
  if (glyph_ && glyph_->activeSelf() != Gamepad::InUse()) glyph_->SetActive(Gamepad::InUse());
  // Checked before the control is, so a button that became covered or unclickable while held still
  // has its pointer released.
  if (pointerId_ >= 0 && Input::GetKeyUp(key)) {
    Let();
    return;
  }
  if (pointerId_ >= 0 || !Input::GetKeyDown(key)) return;
  Button* control = ControlOf(*this);
  std::string blocked;
  if (!control || !control->IsClickable()) return;
  auto spot = PointerSpotOn(*control, blocked);
  if (!spot) return;
  static int nextId = 0;
  // Ids run from kPadPointerBase + 1 to + 1000 and then repeat; PadNavigator clicks with the base
  // itself, so the two do not collide.
  pointerId_ = UiSystem::kPadPointerBase + 1 + nextId++ % 1000;
  // Id and spot are both stored before PointerDown, since a press that disables this binding makes
  // OnDisable call Let, which needs them.
  spot_ = *spot;
  UiSystem::PointerDown(pointerId_, spot_);
}

void PadBinding::Let() {
  int id = pointerId_;
  // Cleared before PointerUp, so that if the release disables this binding, OnDisable does not let
  // go a second time.
  pointerId_ = -1;
  UiSystem::PointerUp(id, spot_);
}

void PadBinding::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void PadBinding::OnDisable() {
  std::erase(Registry(), this);
  if (pointerId_ >= 0) Let();
}

}  // namespace engine
