#pragma once
// The frame-rate readout: while the player has it switched on (the settings' "SHOW FPS"), a small
// "60 FPS" in the top-left corner of every screen, menus and play alike, counted over each half
// second of real time.
#include "engine/ui/Text.h"
#include "game/Prelude.h"

namespace game {

class FrameRateReadout : public Component {
 public:
  GameObject* readout = nullptr;  // shown while switched on
  Text* text = nullptr;
  static constexpr double kWindow = 0.5;  // seconds each reading counts over

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply();
  double counted_ = 0;
  int frames_ = 0;
};

}  // namespace game
