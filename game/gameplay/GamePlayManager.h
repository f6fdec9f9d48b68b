#pragma once
// The gameplay event hub: the one component through which the gameplay components talk. When
// enabled it adds its handlers to the 51 static events of the publishers (level set-up, HUD,
// robot, weapons, enemies, missions and dialogs) in a fixed order and removes exactly those when
// disabled, so a hub left in an unloaded scene is never called. Its handlers call the reacting
// components; it also runs the enemy counter, the low-health warning, the death sequence, the
// boost and kill counting.
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "game/Prelude.h"

namespace game {

class GpUiManager;
class LevelHandler;
class HeroCtrl;
class HeroControllerExtension;
class HeroCamera;
class ShakeCamera;
class MiniGun_FireScript_Handler;
class LauncherMechanics_Handler;
class HomingMissile_Launcher;
class PersonSwitchingHandler;
class HiestHandler;
class TriosLevelHandler;
class RobotBattleHandler;
class BoostEffect;

class GamePlayManager : public Component {
 public:
  GameObject* myPlayer = nullptr;
  HeroCtrl* playerController = nullptr;                          // taken from myPlayer on creation
  HeroControllerExtension* playerControllerExtension = nullptr;  // likewise
  HeroCamera* playerCamera = nullptr;                            // likewise
  GameObject* playerCam = nullptr;
  ShakeCamera* camObj = nullptr;  // taken from playerCam on creation
  GameObject* dustParticles = nullptr;
  GpUiManager* gpUiManager = nullptr;
  LevelHandler* levelHandler = nullptr;
  Transform* pickingUpPosition = nullptr;
  int totalEnemiesToKill = 0;
  int enemiesKilledSoFar = 0;
  int wave = 0;                            // robot battles: the wave now fighting, from 1
  int currentLevelType = 0;                // 1 shooting, 2 rescue, 3 fight then rescue
  std::vector<std::string> robotTextures;  // texture names by currentRobot
  std::string robotDeathTexture;
  std::string robotTexture;   // the texture the robot shows now
  MaterialRef robotMaterial;  // the robot's body material; its main texture is swapped
  GameObject* robotDeathScene = nullptr;
  GameObject* flareParticles = nullptr;
  BoostEffect* boostEffect = nullptr;  // the camera's blur, speed lines and brighter jets

  MiniGun_FireScript_Handler* miniGunFireHandler = nullptr;
  LauncherMechanics_Handler* rocketLauncherHandler = nullptr;

  PersonSwitchingHandler* personSwitchingHandler = nullptr;
  HiestHandler* policeHiestHandler = nullptr;
  HiestHandler* streetTerrorHiestHandler = nullptr;
  HiestHandler* museumHiestHandler = nullptr;
  HiestHandler* roofTopHiestHandler = nullptr;
  TriosLevelHandler* criminalOnLoose = nullptr;
  TriosLevelHandler* warDogs = nullptr;
  TriosLevelHandler* killingSpree = nullptr;
  RobotBattleHandler* robotBattleHandler = nullptr;
  RobotBattleHandler* prisonEscapeHandler = nullptr;
  RobotBattleHandler* gangChaosHandler = nullptr;
  RobotBattleHandler* scientificExperimentHandler = nullptr;

  // The hub's own handlers on the 51 events it listens to (other listeners of them not counted).
  static int SubscriptionCount();
  // The hub enabled last, while it stays enabled; null otherwise.
  static const GamePlayManager* Enabled();
  static bool EverEnabled();  // whether any hub has been enabled in this process

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void SetFlying(bool value);
  void SetTexture(const std::string& texture);

  // Level set-up, HUD and robot.
  void SetPickUpPosition(Transform* pickPoint);
  void SetLevelType(int type);
  void SetLevelObjectiveText(std::string text);
  void ShowWeaponary();
  void SetStartPosition(Transform* startPoint);
  void SetEnemiesToKill(int count);
  void OnFlyPressed();
  void OnEquipWeaponPressed();
  void BoostActive();
  void BoostDeActive();
  void OnPickUpPressed();
  void DisableJoyStick();
  void StopRobotFlying();
  void ShowWarning();
  void CancelWarning();
  void OnRobotDied();
  void NormalizedHealthLeft(float value);
  void HasPickedUpPerson();
  void OnLandingEffect();
  void OnSetPosition();
  void RobotFlyingStopped();

  // Weapons and enemies.
  void OnFirePressed(bool check);
  void OnRocketFirePressed();
  void SetRocketButton(bool check);
  void ConsumePlayerHealth(float damage);
  void GunBulletsFired(GameObject* enemy);
  void SetYAxis(int minY, int maxY);
  void RocketFired(GameObject* enemy, HomingMissile_Launcher* referenceObject);

  // Missions and dialogs.
  void ShowLevelObjective();
  void SwitchPersons();
  void ShowControls(GameObject* dialogueReference);
  void OnPickingPosition();
  void LevelCompleteHandler();
  void EnemyKilled();
  void OnNextPressed();
  void OnRestartPressed();
  void TutuorialEnd();
  void OnExitPickingPosition();
  void OnDropingPosition();

 private:
  template <typename Visit>
  static void ForEachSubscription(Visit&& visit);
  void Subscribe(bool add);
  void PlaceRobot(const Transform* at);
  void DamageEnemy(GameObject* enemy, float damage);

  Routine EnemyBar(float wait);
  Routine EquipWeaponPulse();
  Routine Blink();
  Routine BeepOff();
  Routine DeathSequence();
  Routine HideDust();
};

}  // namespace game
