/*
 * Connects the controls of the settings page to the stores that hold each option. OnEnable copies
 * the current values into the controls, and each handler writes its own option back. Choices
 * arrive as button indexes, where 0 is off and 1 is on for the switches. The slider handlers also
 * refresh the number texts through ShowValues.
 */
#include "game/menus/SettingsOptions.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/FrameCap.h"
#include "engine/render/RenderSystem.h"
#include "game/menus/SoundManager.h"
#include "game/services/Vibration.h"
#include "game/state/PlayerOptions.h"

namespace game {
namespace {
std::string Format(const char* pattern, double value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}
}  // namespace

void SettingsOptions::OnEnable() {
  // With no render system the quality row is left as it was.
  if (RenderSystem* render = RenderSystem::Instance())
    quality->Show(static_cast<int>(render->quality()));
  // A cap other than 30 is shown as the second choice, 60.
  frameCap->Show(FrameCap::Get() == kFrameCaps[0] ? 0 : 1);
  frameRate->Show(PlayerOptions::ShowFrameRate());
  vibration->Show(Vibration::Enabled());
  joystick->Show(PlayerOptions::FloatingJoystick());
  invertLook->Show(PlayerOptions::InvertLook());
  leftHanded->Show(PlayerOptions::LeftHanded());
  // Set without notifying, so that opening the page does not run the change handlers and save
  // values the player has not touched.
  lookSensitivity->SetValueWithoutNotify(PlayerOptions::LookSensitivity());
  buttonSize->SetValueWithoutNotify(static_cast<float>(PlayerOptions::ButtonSize()));
  deadZone->SetValueWithoutNotify(PlayerOptions::DeadZone());
  ShowValues();
}

void SettingsOptions::ShowValues() {
  lookSensitivityValue->text = Format("%.1fx", lookSensitivity->value());
  buttonSizeValue->text = Format("%.0f%%", buttonSize->value());
  deadZoneValue->text = Format("%.0f%%", deadZone->value() * 100);
}

void SettingsOptions::Click() {
  // The page also works where no sound manager exists; the click is then silent.
  if (SoundManager::instance) SoundManager::instance->PlayButtonClickSound();
}

void SettingsOptions::QualityChosen(int preset) {
  Click();
  RenderQuality q;
  // A preset number that QualityFromInt rejects changes nothing, and q is read only after it
  // succeeds.
  if (RenderSystem* render = RenderSystem::Instance(); render && QualityFromInt(preset, q))
    render->SetQuality(q);
}

void SettingsOptions::FrameCapChosen(int index) {
  Click();
  FrameCap::Set(kFrameCaps[index == 0 ? 0 : 1]);
}

void SettingsOptions::FrameRateChosen(int on) {
  Click();
  PlayerOptions::SetShowFrameRate(on != 0);
}

void SettingsOptions::VibrationChosen(int on) {
  Click();
  Vibration::SetEnabled(on != 0);
}

void SettingsOptions::JoystickChosen(int floating) {
  Click();
  PlayerOptions::SetFloatingJoystick(floating != 0);
}

void SettingsOptions::InvertLookChosen(int on) {
  Click();
  PlayerOptions::SetInvertLook(on != 0);
}

void SettingsOptions::LeftHandedChosen(int on) {
  Click();
  PlayerOptions::SetLeftHanded(on != 0);
}

void SettingsOptions::LookSensitivityChanged() {
  PlayerOptions::SetLookSensitivity(lookSensitivity->value());
  ShowValues();
}

void SettingsOptions::ButtonSizeChanged() {
  // The slider holds a float but the option is a whole percent, so 99.6 is saved as 100.
  PlayerOptions::SetButtonSize(static_cast<int>(std::lround(buttonSize->value())));
  ShowValues();
}

void SettingsOptions::DeadZoneChanged() {
  PlayerOptions::SetDeadZone(deadZone->value());
  ShowValues();
}

void SettingsOptions::StepClicked(Slider* slider, float step) {
  Click();
  // Steps land on whole steps from the minimum: a dragged value moves to the next one that way.
  const float size = std::fabs(step), at = (slider->value() - slider->minValue) / size;
  // With minimum 0 and step 0.1, a value of 0.25 is at 2.5: plus goes to 3 (0.3) and minus to 2
  // (0.2). The 0.001 margin absorbs float error, so a value stored as 1.9999 steps counts as 2 and
  // plus moves it to 3, not back to 2.
  const float next = step > 0 ? std::floor(at + 1e-3f) + 1 : std::ceil(at - 1e-3f) - 1;
  slider->SetValue(slider->minValue + next * size);
}

void SettingsOptions::BackButtonClicked() {
  Click();
  gameObject().SetActive(false);
  if (firstPage) firstPage->SetActive(true);
}

}  // namespace game
