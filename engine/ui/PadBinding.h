#pragma once
// Puts an on-screen control under a pad button: while the pad key (see Gamepad.h) is held the
// control is held too, through the same pointer routing as a finger, so a button covered by a
// dialog is not pressed. While the pad is in use the control shows the button's glyph ("A", "RT",
// ...) in a small badge, a child named "PadGlyph"; on touch the badge hides again.
#include <string>

#include "engine/core/Component.h"
#include "engine/input/Gamepad.h"

namespace engine {

class Button;

class PadBinding : public Component {
 public:
  std::string key;  // Input key name, Gamepad::KeyName(...)

  // Binds `button` to the pad button or trigger and adds its glyph badge at `corner` of the
  // control (0..1 across and down; top right unless told, e.g. below a control at the top of the
  // screen).
  static PadBinding* Attach(Button& button, PadButton padButton, Vector2 corner = {1, 0});
  static PadBinding* Attach(Button& button, PadAxis trigger, Vector2 corner = {1, 0});

  // True when an enabled binding of `key` can reach its control now (the pad's button is taken).
  static bool Claims(const std::string& key);
  // Presses and lets go of every enabled binding's control for this frame's pad keys and shows
  // or hides the badges; the pad system calls it at the start of each frame.
  static void CommitFrame();

  void OnEnable() override;
  void OnDisable() override;

 private:
  static PadBinding* Make(Button& button, std::string key, std::string glyph, Vector2 corner);
  void Commit();
  void Let();

  GameObject* glyph_ = nullptr;
  int pointerId_ = -1;  // held while the pad key is
  Vector2 spot_{0};
};

}  // namespace engine
