/*
 * Runs the play HUD: it drains and refills the bars each frame, passes button presses on as events
 * and takes a level to its closing dialog. Play starts paused, ShowControls sets it going when a
 * dialog closes, and HideControls pauses it again. The endings share GameConstants::levelFailed
 * and levelComplete, so the first outcome stands until OnEnable clears both.
 */
#include "game/ui/GpUiManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Strings.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/SoundManager.h"
#include "game/services/CustomAnalytics.h"
#include "game/state/GameConstants.h"
#include "game/state/MyPlayerPrefs.h"
#include "game/state/SavedProgress.h"
#include "game/ui/ObjectiveDialogueHandler.h"

namespace game {

void GpUiManager::OnEnable() {
  levelNumber = GameConstants::currentLevel;
  // With the default 0.01, levels up to 13 drain 0.005 a second and a full timer lasts 200 s.
  // Later levels drain 0.0025, which gives 400 s.
  if (levelNumber > 13) timeDecreaseAmount *= 0.5f;
  timeDecreaseAmount *= 0.5f;
  staminaDecreaseAmount *= 0.5f;
  GameConstants::levelFailed = false;
  GameConstants::levelComplete = false;
  realLoading->SetActive(true);
  StartCoroutine(HideRealLoading());
}

Routine GpUiManager::HideRealLoading() {
  co_await WaitForSeconds(7);
  realLoading->SetActive(false);
}

void GpUiManager::Update() {
  const float dt = Time::deltaTime();
  // Kept outside the pause checks, so the shade follows game time even while isGamePaused is set.
  ShowRocketCooldown(dt);
  // Robot battles, numbered above TotalLevels, have no time limit.
  if (levelNumber <= GameConstants::TotalLevels && !isGamePaused) {
    timerFiller->fillAmount -= timeDecreaseAmount * dt;
    if (timerFiller->fillAmount <= 0) {
      timerFiller->fillAmount = 0;
      // Set before the next check, so the other bars don't move in the frame the time runs out.
      isGamePaused = true;
      GameConstants::reasonOfFailure = 0;
      ShowLevelFailDialogue();
    }
  }
  if (!isGamePaused) {
    playSeconds += dt;
    if (!isFlying) {
      // Snapping from 0.99 settles the bar at exactly full. At the default 0.2 a second an empty
      // bar refills in about 5 s.
      if (staminaFiller->fillAmount >= 0.99f)
        staminaFiller->fillAmount = 1;
      else
        staminaFiller->SetFillAmount(staminaFiller->fillAmount + staminaIncreaseAmount * dt);
    } else {
      staminaFiller->fillAmount -= staminaDecreaseAmount * dt;
      if (staminaFiller->fillAmount <= 0) {
        staminaFiller->fillAmount = 0;
        // The button returns to its grounded look before listeners are told to end the flight.
        SetFlying(false);
        StopRobotFlying.Raise();
      }
    }
    if (isBoost) {
      boostFiller->fillAmount -= boostRate * dt;
      if (boostFiller->fillAmount <= 0) {
        boostFiller->fillAmount = 0;
        isBoost = false;
        OnBoostDeActivePressed.Raise();
      }
    }
    // A second test rather than an else, so a boost that has just run out starts refilling in the
    // same frame.
    if (!isBoost) {
      if (boostFiller->fillAmount >= 0.99f)
        boostFiller->fillAmount = 1;
      else
        boostFiller->SetFillAmount(boostFiller->fillAmount + boostRate * dt);
    }
  }
}

void GpUiManager::flyButtonPressed() {
  OnFlyPressed.Raise();
}
void GpUiManager::fireButtonPressed(bool check) {
  OnFirePressed.Raise(check);
}
void GpUiManager::equipWeaponButtonPressed() {
  OnEquipWeaponPressed.Raise();
}
void GpUiManager::rocketFireButtonPressed() {
  OnRocketFirePressed.Raise();
}

void GpUiManager::BoostActiveButtonPressed() {
  // The fill isn't checked here: on an empty bar the next unpaused Update ends the boost again.
  isBoost = true;
  OnBoostActivePressed.Raise();
}

void GpUiManager::BoostDeActiveButtonPressed() {
  isBoost = false;
  OnBoostDeActivePressed.Raise();
}

void GpUiManager::pickUpButtonPressed() {
  OnPickUpPressed.Raise();
  // Hidden after one press; ManagePickUp brings it back at the next pick-up spot.
  SetAt(rescueControls, 0, false);
}

void GpUiManager::StopWarning() {
  SoundManager::instance->PlayWarningBeepSound(false);
  GameConstants::isShowingWarning = false;
}

void GpUiManager::ShowPauseDialogue() {
  StopWarning();
  // Game time all but stops, while isGamePaused holds the bars. ShowControls clears the flag but
  // leaves the time scale alone, so whatever closes the dialog has to restore it.
  Time::SetTimeScale(0.00001f);
  isGamePaused = true;
  pauseDialogue->SetActive(true);
}

void GpUiManager::SetLevelType(int type) {
  // Flags are only ever set here, never cleared, and other type numbers change nothing.
  if (type == 3)
    isDualLevel = true;
  else if (type == 2)
    isRescueLevel = true;
  else if (type == 1)
    isShootingLevel = true;
}

void GpUiManager::ShowObjectiveDialogue(const std::string& text) {
  objectiveDialogue->SetActive(true);
  objectiveDialogue->GetComponent<ObjectiveDialogueHandler>()->SetObjectiveText(text);
}

// Order matters: whole groups are switched on first, then single controls are hidden again. Moving
// an exception above its SetAll would undo it.
void GpUiManager::ShowControls(GameObject* dialog) {
  SoundManager::instance->SetGp(true);
  dialog->SetActive(false);
  isGamePaused = false;
  SetAll(commonControls, true);
  if (isShootingLevel || isDualLevel) SetAll(shootingControls, true);
  if (isRescueLevel) {
    SetAll(rescueControls, true);
    // The pick-up button stays away unless the robot is at a pick-up spot.
    if (!inPickingPosition) SetAt(rescueControls, 0, false);
  }
  if (levelNumber > GameConstants::TotalLevels) {
    SetAt(shootingControls, 2, false);
    SetAt(commonControls, 4, false);
    if (waveCounter) waveCounter->SetActive(true);
  }
  map->SetActive(true);
  SetAt(shootingControls, 0, false);
  SetAt(shootingControls, 1, false);
}

void GpUiManager::HideControls() {
  // Hiding the controls also pauses play, which stops the timer and bars in Update.
  isGamePaused = true;
  SoundManager::instance->SetGp(false);
  SetAll(commonControls, false);
  if (isShootingLevel || isDualLevel) SetAll(shootingControls, false);
  if (isRescueLevel) SetAll(rescueControls, false);
  if (waveCounter) waveCounter->SetActive(false);
  map->SetActive(false);
}

// Stops movement for a pick-up. The level endings reuse it for that effect, then hide slot 0 of
// rescueControls again because this shows the pick-up button.
void GpUiManager::ManagePickUp() {
  inPickingPosition = true;
  for (size_t i = 0; i < 3; ++i) SetAt(commonControls, i, false);
  // A finger may still be on the stick as it is hidden, and releasing it drops the held direction.
  if (!commonControls.empty())
    if (auto* stick = commonControls[0]->GetComponentInChildren<Joystick>(true)) stick->Release();
  SetAt(rescueControls, 0, true);
  // Puts the base back at its rest spot, since a floating joystick may have moved it.
  if (joystickBase && joyStickPosition)
    UiSystem::SetWorldPosition(joystickBase->gameObject(),
                               UiSystem::WorldPosition(joyStickPosition->gameObject()));
  DisableJoyStick.Raise();
  StopRobotFlying.Raise();
}

void GpUiManager::HasPickedUp() {
  inPickingPosition = false;
  for (size_t i = 0; i < 3; ++i) SetAt(commonControls, i, true);
}

void GpUiManager::UpdateHealthBar(float healthLeft) {
  // HealthLost pauses play through HideControls, so a further report of zero can't announce the
  // death twice.
  if (healthLeft <= 0 && !isGamePaused) {
    SoundManager::instance->PlayRobotDeathSound();
    // Stored now for RevealReason, which reads it when the fail dialog shows its reason.
    GameConstants::reasonOfFailure = 1;
    HealthLost();
    healthLeft = 0;
  } else if (healthLeft <= 0.4f) {
    GlowImage->SetActive(true);
    ShowWarning.Raise();
  } else {
    GlowImage->SetActive(false);
    CancelWarning.Raise();
  }
  healthBarFiller->SetFillAmount(healthLeft);
}

void GpUiManager::HealthLost() {
  StopWarning();
  SoundManager::instance->playerDied = true;
  HideControls();
  ManagePickUp();
  SetAt(rescueControls, 0, false);
  OnRobotDied.Raise();
}

void GpUiManager::UpdateEnemyBar(const std::string& text) {
  criminalCount->text = text;
}

void GpUiManager::UpdateWaveProgress(int wave, int killed, int waveSize) {
  if (waveText)
    waveText->text = Strings::Format("hud.wave", {{"wave", std::to_string(wave)},
                                                  {"killed", std::to_string(killed)},
                                                  {"size", std::to_string(waveSize)}});
}

void GpUiManager::setRocketLauncherButton(bool check) {
  rocketLauncherButton->interactable = check;
  if (check) SoundManager::instance->playRocketSoundOnce = false;
  if (rocketCooldown) {
    // A reload starts with a full shade, and a ready launcher has none.
    rocketCooldown->SetFillAmount(check ? 0 : 1);
    rocketCooldown->gameObject().SetActive(!check);
  }
  if (rocketIcon) rocketIcon->SetActive(check);
  // A step of 0 writes the seconds at once without winding the shade.
  ShowRocketCooldown(0);
}

// The shade winds down in game time, as the launcher's reload runs.
void GpUiManager::ShowRocketCooldown(float dt) {
  if (!rocketCooldown || !rocketCooldown->gameObject().activeSelf()) return;
  // The fill is a share of the whole reload: with 10 s, a step of 0.5 s takes off 0.05.
  rocketCooldown->SetFillAmount(rocketCooldown->fillAmount - dt / rocketCooldownSeconds);
  if (rocketCooldownText) {
    // Rounded up, so a fill of 0.73 of 10 s reads 8. The floor of 1 below keeps a 0 from showing
    // while the button still waits to be enabled.
    const int left =
        static_cast<int>(std::ceil(rocketCooldown->fillAmount * rocketCooldownSeconds));
    rocketCooldownText->text = std::to_string(std::max(left, 1));
  }
}

void GpUiManager::SetFlying(bool check) {
  isFlying = check;
  if (flyButtonText)
    flyButtonText->text = check ? Strings::Get("hud.land") : Strings::Get("hud.fly");
  if (flyButtonIcon) flyButtonIcon->icon = check ? UiIcon::Land : UiIcon::Fly;
}

void GpUiManager::RewardCoins(Text* field) {
  SavedProgress::EarnCoins(50);
  // Shows the whole balance after the award, not the 50 just earned.
  field->text = std::to_string(SavedProgress::Coins());
}

void GpUiManager::ShowLevelCompleteDialogue() {
  if (GameConstants::levelFailed || GameConstants::levelComplete) return;
  StopWarning();
  // Set before the calls and events that follow, so an ending triggered from one of them returns
  // at the guard above.
  GameConstants::levelComplete = true;
  SavedProgress::UnlockAfterLevelComplete(levelNumber);
  RewardCoins(coinText);
  SoundManager::instance->levelCompleted = true;
  HideControls();
  ManagePickUp();
  // ManagePickUp has just shown this button, so it must be hidden after that call.
  SetAt(rescueControls, 0, false);
  SoundManager::instance->PlayLevelCompleteSound();
  levelCompleteDialogue->SetActive(true);
  // Levels count from 0 here but are logged from 1, so level 4 is logged as "5".
  CustomAnalytics::logLevelCompleted(std::to_string(levelNumber + 1));
  StartCoroutine(RevealCoins(coinField));
  OnLevelWon.Raise(levelNumber, playSeconds);
}

// Uses the same guard and award as a normal win, but leaves the controls and isGamePaused as they
// are.
void GpUiManager::TutuorialEnd() {
  if (GameConstants::levelFailed || GameConstants::levelComplete) return;
  GameConstants::levelComplete = true;
  SavedProgress::UnlockAfterTutorial(levelNumber);
  RewardCoins(coinText2);
  SoundManager::instance->SetGp(false);
  SoundManager::instance->levelCompleted = true;
  SoundManager::instance->PlayLevelCompleteSound();
  tutorialEndDialogue->SetActive(true);
  StartCoroutine(RevealCoins(coinField2));
  OnLevelWon.Raise(levelNumber, playSeconds);
}

Routine GpUiManager::RevealCoins(GameObject* field) {
  // The coins appear 2 s after the dialog is opened, and their sound follows 0.3 s later.
  co_await WaitForSeconds(2);
  field->SetActive(true);
  co_await WaitForSeconds(0.3f);
  SoundManager::instance->PlaycoinSound();
}

void GpUiManager::ShowLevelFailDialogue() {
  if (GameConstants::levelFailed || GameConstants::levelComplete) return;
  StopWarning();
  GameConstants::levelFailed = true;
  SoundManager::instance->playerDied = true;
  // Set on a loss as well as on a win, unlike GameConstants::levelComplete.
  SoundManager::instance->levelCompleted = true;
  HideControls();
  ManagePickUp();
  SetAt(rescueControls, 0, false);
  SoundManager::instance->PlayLevelFailSound();
  if (levelNumber > GameConstants::TotalLevels)
    CustomAnalytics::logDesignEvent("Robot_War_Failed");
  else
    CustomAnalytics::logLevelFailed(std::to_string(levelNumber + 1));
  ++GameConstants::levelFailCount;
  const int unlocked = Prefs::GetInt(MyPlayerPrefs::LevelsUnlocked, 0);
  // The offer comes on even failure counts, whichever levels those failures were on, and only for
  // the newest unlocked level with another ordinary one after it. With 5 unlocked, a second
  // failure on level 5 shows it, but one on level 3 doesn't.
  if (GameConstants::levelFailCount % 2 == 0 && unlocked == GameConstants::currentLevel &&
      unlocked < GameConstants::TotalLevels)
    watchVideoToUnlock->SetActive(true);
  levelFailDialogue->SetActive(true);
  StartCoroutine(RevealReason());
  OnLevelLost.Raise(levelNumber, playSeconds);
}

Routine GpUiManager::RevealReason() {
  co_await WaitForSeconds(2);
  // A reason outside the list shows nothing, since SetAt checks the index. A negative one turns
  // into a huge size_t and is skipped too.
  SetAt(reasonsOfLevelFail, static_cast<size_t>(GameConstants::reasonOfFailure), true);
  co_await WaitForSeconds(0.3f);
  SoundManager::instance->PlayStampSound();
}

void GpUiManager::ShowLoading() {
  SoundManager::instance->SetGp(false);
  dummyLoading->SetActive(true);
}

void GpUiManager::SetAll(const std::vector<GameObject*>& objects, bool value) {
  for (GameObject* o : objects) o->SetActive(value);
}

void GpUiManager::SetAt(const std::vector<GameObject*>& objects, size_t index, bool value) {
  // Slots beyond the end are ignored, so a scene may list fewer controls, but the entries it does
  // list must not be null.
  if (index < objects.size()) objects[index]->SetActive(value);
}

}  // namespace game
