#pragma once
// Where the play controls sit and how big they are, from the player's options. The buttons grow
// or shrink to the button size (80-130 %) with their spots scaled about the screen corner they
// hang from, so the cluster keeps its shape and no two buttons meet. The left-handed layout
// mirrors the buttons and the `mirrored` elements left to right: the joystick on the right, the
// buttons on the left, the look pad on the left half. A floating joystick shows `joystickZone`
// (its half of the screen) and appears where the thumb lands there; a fixed one takes touches on
// itself only. Either way it reads the player's dead zone. Applied when enabled and again at once
// whenever an option changes; the designed places are taken when the object first wakes.
// The HUD's own layout is Hud() while it is enabled (the dump's "hud" section shows it).
#include <vector>

#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/Prelude.h"
#include "game/menus/ShowWhileActive.h"

namespace game {

class ControlsLayout : public Component {
 public:
  std::vector<RectTransform*> buttons;   // sized and mirrored
  std::vector<RectTransform*> mirrored;  // mirrored only (the joystick, its rest spot, the pad)
  Joystick* joystick = nullptr;
  GameObject* joystickZone = nullptr;  // shown with the joystick while it floats
  bool isHud = false;                  // the HUD's play controls (not the training's extras)

  // The HUD's layout while it is enabled; null otherwise.
  static const ControlsLayout* Hud();
  float buttonScale() const { return scale_; }
  bool leftHanded() const { return leftHanded_; }
  bool floating() const { return floating_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Apply();

 private:
  struct Designed {
    RectTransform* rect;
    Vector2 anchorMin, anchorMax, pivot, position;
    Vector3 scale;
  };
  static Designed Take(RectTransform* rect);
  void Place(const Designed& d, bool sized) const;

  std::vector<Designed> designedButtons_, designedMirrored_;
  Handle<ShowWhileActive> zoneFollowsJoystick_;  // on the joystick's object
  float scale_ = 1;
  bool leftHanded_ = false;
  bool floating_ = false;
};

}  // namespace game
