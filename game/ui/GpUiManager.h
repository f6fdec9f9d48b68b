#pragma once
// The HUD during play: touch controls, the health, timer, stamina and boost bars, the enemy
// counter, the low-health glow, the loading overlays and the opening and closing of the in-game
// dialogs. Its buttons never act on the robot: each raises one of the static events below and
// the gameplay hub routes it. When a level ends it writes the unlock and the coin award.
// Bars and timer advance in game time and stand still while isGamePaused.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Prelude.h"

namespace game {

class GpUiManager : public Component {
 public:
  using FlyPressed = Delegate<>;
  using FirePressed = Delegate<bool>;  // check: the fire button is held
  using EquipWeaponPressed = Delegate<>;
  using RocketFirePressed = Delegate<>;
  using BoostActivePressed = Delegate<>;
  using BoostDeActivePressed = Delegate<>;
  using PickUpPressed = Delegate<>;
  using JoyStickManager = Delegate<>;
  using StopFlying = Delegate<>;
  using LowHealthWarning = Delegate<>;
  using HealthMaintained = Delegate<>;
  using RobotDied = Delegate<>;
  using LevelEnded = Delegate<int, float>;  // the level, seconds of play since the objective's OK
  static inline Event<FlyPressed> OnFlyPressed;
  static inline Event<FirePressed> OnFirePressed;
  static inline Event<EquipWeaponPressed> OnEquipWeaponPressed;
  static inline Event<RocketFirePressed> OnRocketFirePressed;
  static inline Event<BoostActivePressed> OnBoostActivePressed;
  static inline Event<BoostDeActivePressed> OnBoostDeActivePressed;
  static inline Event<PickUpPressed> OnPickUpPressed;
  static inline Event<JoyStickManager> DisableJoyStick;
  static inline Event<StopFlying> StopRobotFlying;
  static inline Event<LowHealthWarning> ShowWarning;
  static inline Event<HealthMaintained> CancelWarning;
  static inline Event<RobotDied> OnRobotDied;
  static inline Event<LevelEnded> OnLevelWon;   // level complete or tutorial end
  static inline Event<LevelEnded> OnLevelLost;  // time up or robot destroyed

  bool isShootingLevel = false, isRescueLevel = false, isDualLevel = false;
  bool inPickingPosition = false;
  bool isGamePaused = true;
  bool isFlying = false;
  bool isBoost = false;
  int levelNumber = 0;
  float playSeconds = 0;  // game time while play ran (not paused), for the records

  // commonControls: [0] joystick, [0..2] movement hidden at a pick-up spot, [4] hidden in robot
  // battles. shootingControls: [0], [1] hidden whenever controls are shown, [2] hidden in robot
  // battles. rescueControls: [0] the pick-up button.
  std::vector<GameObject*> commonControls;
  std::vector<GameObject*> shootingControls;
  std::vector<GameObject*> rescueControls;
  Button* rocketLauncherButton = nullptr;
  Text* flyButtonText = nullptr;   // reads LAND while the robot flies
  Image* flyButtonIcon = nullptr;  // points down while the robot flies
  // Over the rocket button while it reloads: a shade that winds down and the seconds left.
  Image* rocketCooldown = nullptr;
  Text* rocketCooldownText = nullptr;
  GameObject* rocketIcon = nullptr;  // the count stands in its place while the launcher reloads
  float rocketCooldownSeconds = 10;  // > 0, the launcher's reload
  GameObject* map = nullptr;
  Image* healthBarFiller = nullptr;
  Image* timerFiller = nullptr;
  Image* staminaFiller = nullptr;
  Image* boostFiller = nullptr;
  Text* criminalCount = nullptr;
  // The robot battles' wave and its kills, shown there in place of the enemy counter.
  GameObject* waveCounter = nullptr;
  Text* waveText = nullptr;
  GameObject* GlowImage = nullptr;
  GameObject* objectiveDialogue = nullptr;
  GameObject* pauseDialogue = nullptr;
  GameObject* levelCompleteDialogue = nullptr;
  GameObject* levelFailDialogue = nullptr;
  GameObject* tutorialEndDialogue = nullptr;
  GameObject* watchVideoToUnlock = nullptr;
  std::vector<GameObject*> reasonsOfLevelFail;  // by reasonOfFailure: 0 time up, 1 robot destroyed
  GameObject* realLoading = nullptr;
  GameObject* dummyLoading = nullptr;
  RectTransform* joystickBase = nullptr;
  RectTransform* joyStickPosition = nullptr;
  GameObject* coinField = nullptr;
  Text* coinText = nullptr;
  GameObject* coinField2 = nullptr;
  Text* coinText2 = nullptr;
  float timeDecreaseAmount = 0.01f;  // timer fill per second of game time, before the level factors
  float staminaIncreaseAmount = 0.2f;
  float staminaDecreaseAmount = 0.1f;
  float boostRate = 0.25f;

  void OnEnable() override;
  void Update() override;

  // Buttons.
  void flyButtonPressed();
  void fireButtonPressed(bool check);
  void equipWeaponButtonPressed();
  void rocketFireButtonPressed();
  void BoostActiveButtonPressed();
  void BoostDeActiveButtonPressed();
  void pickUpButtonPressed();
  void ShowPauseDialogue();

  // Called by the hub and the dialogs.
  void SetLevelType(int type);
  void ShowObjectiveDialogue(const std::string& text);
  void ShowControls(GameObject* dialog);
  void HideControls();
  void ManagePickUp();
  void HasPickedUp();
  void UpdateHealthBar(float healthLeft);
  void UpdateEnemyBar(const std::string& text);
  void UpdateWaveProgress(int wave, int killed, int waveSize);
  void setRocketLauncherButton(bool check);
  void SetFlying(bool check);
  void ShowLevelCompleteDialogue();
  void ShowLevelFailDialogue();
  void TutuorialEnd();
  void ShowLoading();

 private:
  void ShowRocketCooldown(float dt);
  void HealthLost();
  void StopWarning();
  static void SetAll(const std::vector<GameObject*>& objects, bool value);
  static void SetAt(const std::vector<GameObject*>& objects, size_t index, bool value);
  void RewardCoins(Text* field);
  Routine HideRealLoading();
  Routine RevealCoins(GameObject* field);
  Routine RevealReason();
};

}  // namespace game
