#pragma once
// The settings panel: music and effects sliders that show and set the sound manager's volumes,
// the way to the second page (graphics, controls, vibration), a rate button, and Back, which
// reloads "GamePlay" onto the main menu.
#include "engine/ui/Slider.h"
#include "game/Prelude.h"

namespace game {

class settings : public Component {
 public:
  Slider* musicSlider = nullptr;
  Slider* soundSlider = nullptr;
  GameObject* optionsPage = nullptr;  // the second page, shown in place of this one

  void Start() override;  // the sliders show the current volumes

  void MusicSliderValueChanged();
  void SoundSliderValueChanged();
  void MoreClicked();
  void RateUsClicked();
  void BackButtonClicked();
};

}  // namespace game
