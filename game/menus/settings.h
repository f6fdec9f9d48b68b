#pragma once
// The settings panel: music and effects sliders that show and set the sound manager's volumes,
// a rate button, and Back, which reloads "GamePlay" onto the main menu.
#include "engine/ui/Slider.h"
#include "game/Prelude.h"

namespace game {

class settings : public Component {
 public:
  Slider* musicSlider = nullptr;
  Slider* soundSlider = nullptr;

  void Start() override;  // the sliders show the current volumes

  void MusicSliderValueChanged();
  void SoundSliderValueChanged();
  void RateUsClicked();
  void BackButtonClicked();
};

}  // namespace game
