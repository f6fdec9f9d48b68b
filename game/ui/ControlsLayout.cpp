/*
 * Lays out the play controls from the player's options, starting from the designed places recorded
 * in Awake. Because Apply works from those records and not from the current rects, repeated
 * changes don't pile up. It runs on enabling and on each option change while enabled.
 */
#include "game/ui/ControlsLayout.h"

#include "game/state/PlayerOptions.h"

namespace game {
namespace {
const ControlsLayout* hud = nullptr;
}  // namespace

const ControlsLayout* ControlsLayout::Hud() {
  return hud;
}

ControlsLayout::Designed ControlsLayout::Take(RectTransform* rect) {
  return {rect,        rect->anchorMin,        rect->anchorMax,
          rect->pivot, rect->anchoredPosition, rect->transform().localScale()};
}

void ControlsLayout::Awake() {
  for (RectTransform* r : buttons) designedButtons_.push_back(Take(r));
  for (RectTransform* r : mirrored) designedMirrored_.push_back(Take(r));
  // The follower is made only when both objects exist, so Apply can use them unchecked once the
  // handle is set.
  if (joystick && joystickZone)
    zoneFollowsJoystick_ = joystick->gameObject().AddComponent<ShowWhileActive>();
}

void ControlsLayout::OnEnable() {
  PlayerOptions::OnChanged += {this, &ControlsLayout::Apply};
  Apply();
  if (isHud) hud = this;
}

void ControlsLayout::OnDisable() {
  PlayerOptions::OnChanged -= {this, &ControlsLayout::Apply};
  // Another layout may have registered since, and its entry must stay.
  if (hud == this) hud = nullptr;
}

void ControlsLayout::Place(const Designed& d, bool sized) const {
  RectTransform& r = *d.rect;
  r.anchorMin = d.anchorMin;
  r.anchorMax = d.anchorMax;
  r.pivot = d.pivot;
  r.anchoredPosition = d.position;
  if (leftHanded_) {
    // The two anchors trade places as they flip, which keeps min below max: 0.7 to 1 becomes 0 to
    // 0.3.
    r.anchorMin.x = 1 - d.anchorMax.x;
    r.anchorMax.x = 1 - d.anchorMin.x;
    r.pivot.x = 1 - d.pivot.x;
    r.anchoredPosition.x = -d.position.x;
  }
  if (!sized) return;
  // Offset and size share one factor: at 130 % a button 100 units from its anchor sits at 130.
  r.anchoredPosition *= scale_;
  r.transform().SetLocalScale(d.scale * scale_);
}

void ControlsLayout::Apply() {
  scale_ = PlayerOptions::ButtonSize() / 100.0f;
  leftHanded_ = PlayerOptions::LeftHanded();
  floating_ = PlayerOptions::FloatingJoystick() && joystickZone;
  if (joystick) joystick->Release();  // a finger on it now would hold a stick from the old place
  for (const Designed& d : designedButtons_) Place(d, true);
  for (const Designed& d : designedMirrored_) Place(d, false);
  if (joystick) {
    joystick->deadZone = PlayerOptions::DeadZone();
    joystick->dynamicBase = floating_;
  }
  if (ShowWhileActive* follower = zoneFollowsJoystick_.get()) {
    follower->shown = floating_ ? joystickZone : nullptr;
    // A floating zone must not take touches while the joystick itself is hidden.
    joystickZone->SetActive(floating_ && joystick->gameObject().activeInHierarchy());
  }
}

}  // namespace game
