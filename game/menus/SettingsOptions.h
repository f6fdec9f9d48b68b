#pragma once
// The settings' second page: graphics (the quality preset, the frame cap, the frame-rate
// readout), controls (the joystick fixed or floating, look sensitivity, inverted vertical look,
// button size, the left-handed layout, the joystick's dead zone) and vibration. Opening it shows
// the values in force; each change is saved and takes effect at once. Back returns to the first
// page (the volumes).
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Prelude.h"
#include "game/menus/OptionChoice.h"

namespace game {

class SettingsOptions : public Component {
 public:
  OptionChoice* quality = nullptr;    // low, medium, high
  OptionChoice* frameCap = nullptr;   // 30, 60
  OptionChoice* frameRate = nullptr;  // off, on
  OptionChoice* vibration = nullptr;
  OptionChoice* joystick = nullptr;  // fixed, floating
  OptionChoice* invertLook = nullptr;
  OptionChoice* leftHanded = nullptr;
  Slider* lookSensitivity = nullptr;  // the factor
  Slider* buttonSize = nullptr;       // percent
  Slider* deadZone = nullptr;         // fraction of the radius
  Text* lookSensitivityValue = nullptr;
  Text* buttonSizeValue = nullptr;
  Text* deadZoneValue = nullptr;
  GameObject* firstPage = nullptr;

  void OnEnable() override;

  void QualityChosen(int preset);
  void FrameCapChosen(int index);
  void FrameRateChosen(int on);
  void VibrationChosen(int on);
  void JoystickChosen(int floating);
  void InvertLookChosen(int on);
  void LeftHandedChosen(int on);
  void LookSensitivityChanged();
  void ButtonSizeChanged();
  void DeadZoneChanged();
  void StepClicked(Slider* slider, float step);  // the minus and plus beside a slider
  void BackButtonClicked();

  static constexpr int kFrameCaps[] = {30, 60};

 private:
  void ShowValues();
  static void Click();
};

}  // namespace game
