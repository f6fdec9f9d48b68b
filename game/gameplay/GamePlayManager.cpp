/*
 * Connects the parts of a level: missions, robot, weapons and HUD raise events, and the handlers
 * here pass them on to whichever part must react. A single table pairs events with handlers, and
 * enabling or disabling the hub walks it to add or remove them. The kill count, the target and the
 * wave number are the shared state: missions announce the target, kills raise the count, and when
 * the two match the level ends, a pick-up step opens or the next wave is called. Timed effects
 * such as the warning blink and the death sequence run as coroutines on the hub.
 */
#include "game/gameplay/GamePlayManager.h"

#include <type_traits>

#include "engine/core/SceneManager.h"
#include "game/combat/CharacterDamage.h"
#include "game/combat/HomingMissile_Launcher.h"
#include "game/combat/LauncherMechanics_Handler.h"
#include "game/combat/MiniGun_FireScript_Handler.h"
#include "game/combat/NPCAttack.h"
#include "game/gameplay/LevelHandler.h"
#include "game/menus/SoundManager.h"
#include "game/missions/AccidentHandler.h"
#include "game/missions/AmbulanceHandler.h"
#include "game/missions/DropPerson.h"
#include "game/missions/FinalSpotHandler.h"
#include "game/missions/HiestHandler.h"
#include "game/missions/PersonHitHandler.h"
#include "game/missions/PersonSwitchingHandler.h"
#include "game/missions/PickUpHandler.h"
#include "game/missions/RobotBattleHandler.h"
#include "game/missions/RoofTopFireHandler.h"
#include "game/missions/TriosLevelHandler.h"
#include "game/missions/TutorialHandler.h"
#include "game/missions/petrolPumpBlastHandler.h"
#include "game/robot/BoostEffect.h"
#include "game/robot/HeroCamera.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/robot/HeroCtrl.h"
#include "game/robot/ShakeCamera.h"
#include "game/state/GameConstants.h"
#include "game/ui/GpUiManager.h"
#include "game/ui/LevelEndHandler.h"
#include "game/ui/ObjectiveDialogueHandler.h"
#include "game/ui/PauseHandler.h"

// The robot's, the weapons' and the missions' components are reached through references that a
// scene may leave empty while those parts are absent (a bare robot, a level without its mission
// objects); the handlers then skip the call rather than fault, and the rest of the level plays.

namespace game {

void GamePlayManager::Awake() {
  if (myPlayer) {
    playerController = myPlayer->GetComponent<HeroCtrl>();
    playerControllerExtension = myPlayer->GetComponent<HeroControllerExtension>();
    playerCamera = myPlayer->GetComponent<HeroCamera>();
  }
  if (playerCam) camObj = playerCam->GetComponentInChildren<ShakeCamera>();
  // A negative robot number becomes a huge size_t, so the single upper-bound test rejects it too
  // and the texture stays as it is.
  const size_t robot = static_cast<size_t>(GameConstants::currentRobot);
  if (robot < robotTextures.size()) SetTexture(robotTextures[robot]);
  // These two names must match the strings given to StartCoroutine in OnEquipWeaponPressed and to
  // Invoke in EnemyKilled.
  RegisterRoutine("equipWeaponHandler", [this] { return EquipWeaponPulse(); });
  RegisterOperation("LevelCompleteHandler", [this] { LevelCompleteHandler(); });
}

namespace {
// The hub that is listening now, or null. The second flag is never cleared, so a caller can tell
// "not enabled yet" from "no longer enabled".
const GamePlayManager* enabledHub = nullptr;
bool everEnabled = false;
}  // namespace

const GamePlayManager* GamePlayManager::Enabled() {
  return enabledHub;
}
bool GamePlayManager::EverEnabled() {
  return everEnabled;
}

void GamePlayManager::OnEnable() {
  // The events are static and outlive the hub, so what is added here has to be removed in
  // OnDisable.
  Subscribe(true);
  enabledHub = this;
  everEnabled = true;
}

void GamePlayManager::OnDisable() {
  Subscribe(false);
  enabledHub = nullptr;
}
void GamePlayManager::Start() {
  // This first text waits ten seconds; a mission that announces its count earlier refreshes the
  // bar sooner through SetEnemiesToKill.
  StartCoroutine(EnemyBar(10));
}

// Every event the hub listens to with its handler, in the order the handlers are added: when
// several components listen to one event they run in the order they subscribed, so keep it.
template <typename Visit>
void GamePlayManager::ForEachSubscription(Visit&& visit) {
  using G = GamePlayManager;
  // A row's handler must take the parameters its event sends. Several events may share a handler:
  // ShowLevelObjective serves eight mission types. Because adding, removing and counting all walk
  // these rows, a new row needs no change elsewhere.
  visit(LevelHandler::SetPickUpPosition, &G::SetPickUpPosition);                   // 1
  visit(LevelHandler::SetLevelType, &G::SetLevelType);                             // 2
  visit(LevelHandler::SetLevelObjectiveText, &G::SetLevelObjectiveText);           // 3
  visit(LevelHandler::ShowWeaponary, &G::ShowWeaponary);                           // 4
  visit(LevelHandler::SetStartPosition, &G::SetStartPosition);                     // 5
  visit(LevelHandler::SetEnemiesToKill, &G::SetEnemiesToKill);                     // 6
  visit(RobotBattleHandler::SetEnemiesToKill, &G::SetEnemiesToKill);               // 7
  visit(RobotBattleHandler::ShowLevelObjective, &G::ShowLevelObjective);           // 8
  visit(GpUiManager::OnFlyPressed, &G::OnFlyPressed);                              // 9
  visit(GpUiManager::OnFirePressed, &G::OnFirePressed);                            // 10
  visit(GpUiManager::OnEquipWeaponPressed, &G::OnEquipWeaponPressed);              // 11
  visit(GpUiManager::OnRocketFirePressed, &G::OnRocketFirePressed);                // 12
  visit(GpUiManager::OnBoostActivePressed, &G::BoostActive);                       // 13
  visit(GpUiManager::OnBoostDeActivePressed, &G::BoostDeActive);                   // 14
  visit(GpUiManager::OnPickUpPressed, &G::OnPickUpPressed);                        // 15
  visit(GpUiManager::DisableJoyStick, &G::DisableJoyStick);                        // 16
  visit(GpUiManager::StopRobotFlying, &G::StopRobotFlying);                        // 17
  visit(GpUiManager::ShowWarning, &G::ShowWarning);                                // 18
  visit(GpUiManager::CancelWarning, &G::CancelWarning);                            // 19
  visit(GpUiManager::OnRobotDied, &G::OnRobotDied);                                // 20
  visit(LauncherMechanics_Handler::SetRocketButton, &G::SetRocketButton);          // 21
  visit(HeroControllerExtension::NormalizedHealthLeft, &G::NormalizedHealthLeft);  // 22
  visit(HeroControllerExtension::HasPickedUpPerson, &G::HasPickedUpPerson);        // 23
  visit(HeroControllerExtension::SwitchPersons, &G::SwitchPersons);                // 24
  visit(HeroControllerExtension::OnLandingEffect, &G::OnLandingEffect);            // 25
  visit(HeroControllerExtension::OnSetPosition, &G::OnSetPosition);                // 26
  visit(NPCAttack::ConsumePlayerHealth, &G::ConsumePlayerHealth);                  // 27
  visit(MiniGun_FireScript_Handler::GunBulletsFired, &G::GunBulletsFired);         // 28
  visit(MiniGun_FireScript_Handler::SetYAxis, &G::SetYAxis);                       // 29
  visit(HomingMissile_Launcher::RocketFired, &G::RocketFired);                     // 30
  visit(ObjectiveDialogueHandler::ShowControls, &G::ShowControls);                 // 31
  visit(PickUpHandler::OnPickingPosition, &G::OnPickingPosition);                  // 32
  visit(AccidentHandler::ShowLevelObjective, &G::ShowLevelObjective);              // 33
  visit(HiestHandler::ShowLevelObjective, &G::ShowLevelObjective);                 // 34
  visit(petrolPumpBlastHandler::ShowLevelObjective, &G::ShowLevelObjective);       // 35
  visit(PersonHitHandler::ShowLevelObjective, &G::ShowLevelObjective);             // 36
  visit(AmbulanceHandler::ShowLevelObjective, &G::ShowLevelObjective);             // 37
  visit(RoofTopFireHandler::ShowLevelObjective, &G::ShowLevelObjective);           // 38
  visit(TriosLevelHandler::ShowLevelObjective, &G::ShowLevelObjective);            // 39
  visit(FinalSpotHandler::LevelCompleteHandler, &G::LevelCompleteHandler);         // 40
  visit(CharacterDamage::EnemyKilled, &G::EnemyKilled);                            // 41
  visit(LevelEndHandler::OnNextPressed, &G::OnNextPressed);                        // 42
  visit(LevelEndHandler::OnRestartPressed, &G::OnRestartPressed);                  // 43
  visit(HeroCtrl::RobotFlyingStopped, &G::RobotFlyingStopped);                     // 44
  visit(PauseHandler::ShowGameControls, &G::ShowControls);                         // 45
  visit(PauseHandler::OnRestartPressed, &G::OnRestartPressed);                     // 46
  visit(TutorialHandler::LevelCompleteHandler, &G::TutuorialEnd);                  // 47
  visit(TutorialHandler::DisableJoyStick, &G::DisableJoyStick);                    // 48
  visit(TriosLevelHandler::OnExitPickingPosition, &G::OnExitPickingPosition);      // 49
  visit(TriosLevelHandler::SetPickUpPosition, &G::SetPickUpPosition);              // 50
  visit(DropPerson::OnDropingPosition, &G::OnDropingPosition);                     // 51
}

void GamePlayManager::Subscribe(bool add) {
  // The lambda is generic because the events and methods in the table differ in type.
  ForEachSubscription(
      [this, add](auto& event, auto method) { engine::SetHandler(event, this, method, add); });
}

int GamePlayManager::SubscriptionCount() {
  int count = 0;
  // Counts by class and not by instance, so handlers left behind by another hub would add to the
  // total.
  ForEachSubscription(
      [&count](auto& event, auto) { count += event.template CountBoundTo<GamePlayManager>(); });
  return count;
}

void GamePlayManager::SetFlying(bool value) {
  gpUiManager->SetFlying(value);
}
void GamePlayManager::SetTexture(const std::string& texture) {
  robotTexture = texture;
  if (robotMaterial) robotMaterial->SetMainTexture(texture);
}

void GamePlayManager::PlaceRobot(const Transform* at) {
  // With no target or no robot the call does nothing, so handlers can pass on a position that was
  // never set.
  if (!at || !myPlayer) return;
  myPlayer->transform().SetPositionAndRotation(at->position(), at->rotation());
  // Has to follow the move, since the camera lines up with the robot's new position and heading.
  if (playerCamera) playerCamera->AlignBehindHero();
}

// A zero wait still gives up one frame. The text is built after the wait, so it shows the counts
// as they stand then: two kills in one frame both lead to the same, final text.
Routine GamePlayManager::EnemyBar(float wait) {
  if (wait > 0)
    co_await WaitForSeconds(wait);
  else
    co_await NextFrame();
  gpUiManager->UpdateEnemyBar(std::to_string(enemiesKilledSoFar) + "/" +
                              std::to_string(totalEnemiesToKill));
}

// Level set-up, HUD and robot.

void GamePlayManager::SetPickUpPosition(Transform* pickPoint) {
  pickingUpPosition = pickPoint;
}

void GamePlayManager::SetLevelType(int type) {
  // EnemyKilled reads this later: in type 3, reaching the target opens a pick-up step instead of
  // ending the level.
  currentLevelType = type;
  gpUiManager->SetLevelType(type);
}

void GamePlayManager::SetLevelObjectiveText(std::string text) {
  gpUiManager->ShowObjectiveDialogue(text);
}

void GamePlayManager::ShowWeaponary() {
  if (playerControllerExtension) playerControllerExtension->ShowWeaponary();
}

void GamePlayManager::SetStartPosition(Transform* startPoint) {
  PlaceRobot(startPoint);
}

void GamePlayManager::SetEnemiesToKill(int count) {
  totalEnemiesToKill = count;
  StartCoroutine(EnemyBar(0));
  // In the robot battles every count announced is the next wave's size.
  if (GameConstants::currentLevel > GameConstants::TotalLevels) {
    // EnemyKilled sets the kill count back to zero before it asks for a wave, so after a cleared
    // wave the progress starts at 0 of `count`.
    ++wave;
    gpUiManager->UpdateWaveProgress(wave, enemiesKilledSoFar, totalEnemiesToKill);
  }
}

void GamePlayManager::OnFlyPressed() {
  if (!playerController) return;
  if (playerController->PlayerState())
    playerController->StopFlying();
  else
    playerController->StartFlying();
  // The state is read again rather than assumed to have flipped, so the HUD shows what the
  // controller reports after the call.
  SetFlying(playerController->PlayerState());
}

void GamePlayManager::OnEquipWeaponPressed() {
  if (!playerController) return;
  // A press is sent as a short pulse: the flag flips now and EquipWeaponPulse flips it back 0.1 s
  // later.
  playerController->doCombat = !playerController->doCombat;
  StartCoroutine("equipWeaponHandler");
}

Routine GamePlayManager::EquipWeaponPulse() {
  co_await WaitForSeconds(0.1f);
  // Flipping, rather than writing a fixed value, returns the flag to what it was before the press,
  // whichever that was.
  playerController->doCombat = !playerController->doCombat;
}

void GamePlayManager::BoostActive() {
  if (boostEffect) boostEffect->SetBoost(true);
  if (SoundManager::instance) SoundManager::instance->PlayBoostSound();
  if (!playerController) return;
  // These five fields are the same ones BoostDeActive sets back, for example flySpeed from 20 to
  // 7.5 and flyDrag from 1 to 1.4. A field added to one of the two methods must be added to the
  // other, or the boost would outlast its button.
  playerController->moveSpeed = 4;
  playerController->animSpeed = 2.3f;
  playerController->flySpeed = 20;
  playerController->flyRotSpeed = 3;
  playerController->flyDrag = 1;
}

void GamePlayManager::BoostDeActive() {
  if (boostEffect) boostEffect->SetBoost(false);
  if (!playerController) return;
  playerController->moveSpeed = 1.5f;
  playerController->animSpeed = 1.2f;
  playerController->flySpeed = 7.5f;
  playerController->flyRotSpeed = 1;
  playerController->flyDrag = 1.4f;
}

void GamePlayManager::OnPickUpPressed() {
  if (playerController) playerController->PickUpPerson();
}

void GamePlayManager::DisableJoyStick() {
  if (!playerController) return;
  // Clears the last stick input, which would otherwise stay in the controller and go on steering
  // the robot.
  playerController->h = 0;
  playerController->v = 0;
}

void GamePlayManager::StopRobotFlying() {
  if (playerController) playerController->StopFlying();
}

void GamePlayManager::ShowWarning() {
  // The flag lets repeated warnings through only once, so a second blink chain and a second beep
  // timer are not started on top of the first.
  if (GameConstants::isShowingWarning) return;
  GameConstants::isShowingWarning = true;
  SoundManager::instance->PlayWarningBeepSound(true);
  StartCoroutine(Blink());
  StartCoroutine(BeepOff());
}

Routine GamePlayManager::Blink() {
  // The flag is tested only at the head of a round, which lasts 1.5 s. A round under way when the
  // warning is cancelled runs to its end, where it puts the robot's normal texture back.
  if (!GameConstants::isShowingWarning) co_return;
  co_await WaitForSeconds(0.75f);
  SetTexture(robotDeathTexture);
  co_await WaitForSeconds(0.75f);
  const size_t robot = static_cast<size_t>(GameConstants::currentRobot);
  if (robot < robotTextures.size()) SetTexture(robotTextures[robot]);
  // Each round starts the next as a new coroutine, so the blinking goes on until a round finds the
  // flag cleared.
  StartCoroutine(Blink());
}

Routine GamePlayManager::BeepOff() {
  // The beep has its own limit of ten seconds, while the blinking lasts until the warning is
  // cancelled.
  co_await WaitForSeconds(10);
  SoundManager::instance->PlayWarningBeepSound(false);
}

void GamePlayManager::CancelWarning() {
  GameConstants::isShowingWarning = false;
  SoundManager::instance->PlayWarningBeepSound(false);
  // Restores the normal texture at once instead of waiting for the current blink round to do it.
  const size_t robot = static_cast<size_t>(GameConstants::currentRobot);
  if (robot < robotTextures.size()) SetTexture(robotTextures[robot]);
}

void GamePlayManager::OnRobotDied() {
  if (robotDeathScene && myPlayer) {
    // The death scene takes over the robot's position and heading before the two are swapped, so
    // the wreck appears where the robot stood.
    robotDeathScene->transform().SetPositionAndRotation(myPlayer->transform().position(),
                                                        myPlayer->transform().rotation());
  }
  if (myPlayer) myPlayer->SetActive(false);
  if (robotDeathScene) robotDeathScene->SetActive(true);
  // Runs on the hub and not on the robot, which has just been deactivated.
  StartCoroutine(DeathSequence());
}

// The sparks sound for 4 s, then the flares go out and the power-down sound plays for 2 s, so the
// fail dialog opens 6 s after the robot dies.
Routine GamePlayManager::DeathSequence() {
  SoundManager::instance->PlaySparkSound(true);
  co_await WaitForSeconds(4);
  SoundManager::instance->PlaySparkSound(false);
  SoundManager::instance->PlayRobotOffSound(true);
  if (flareParticles) flareParticles->SetActive(false);
  co_await WaitForSeconds(2);
  SoundManager::instance->PlayRobotOffSound(false);
  gpUiManager->ShowLevelFailDialogue();
}

void GamePlayManager::NormalizedHealthLeft(float value) {
  gpUiManager->UpdateHealthBar(value);
}
void GamePlayManager::HasPickedUpPerson() {
  gpUiManager->HasPickedUp();
}

void GamePlayManager::OnLandingEffect() {
  Log::Info("ShakingCam");
  if (dustParticles && myPlayer)
    dustParticles->transform().SetPosition(myPlayer->transform().position());
  // Switched on only after it has been moved, so the dust rises at the landing spot and not at the
  // previous one.
  if (dustParticles) dustParticles->SetActive(true);
  if (SoundManager::instance) SoundManager::instance->PlayLandingSound();
  if (camObj) {
    // Set before DoShake so that the shake starts with this strength.
    camObj->shakeIntensity = 0.2f;
    camObj->DoShake();
  }
  StartCoroutine(HideDust());
}

Routine GamePlayManager::HideDust() {
  co_await WaitForSeconds(0.5f);
  // The dust has to be off again before the next landing, since activating an object that is
  // already active changes nothing.
  if (dustParticles) dustParticles->SetActive(false);
}

void GamePlayManager::OnSetPosition() {
  const LevelModel* record = levelHandler ? levelHandler->levelModel : nullptr;
  // Without a level record the robot is moved; only a record with snapAfterPickUp off leaves it
  // where it stands.
  if (!record || record->snapAfterPickUp) PlaceRobot(pickingUpPosition);
}

void GamePlayManager::RobotFlyingStopped() {
  if (playerController) SetFlying(playerController->PlayerState());
}

// Weapons and enemies.

void GamePlayManager::OnFirePressed(bool check) {
  if (miniGunFireHandler) miniGunFireHandler->fireButton_State(check);
}

void GamePlayManager::OnRocketFirePressed() {
  if (rocketLauncherHandler) rocketLauncherHandler->rocketLauncher_Clicked();
}

void GamePlayManager::SetRocketButton(bool check) {
  gpUiManager->setRocketLauncherButton(check);
}

void GamePlayManager::ConsumePlayerHealth(float damage) {
  if (playerControllerExtension) playerControllerExtension->ApplyDamage(damage);
}

void GamePlayManager::DamageEnemy(GameObject* enemy, float damage) {
  // A shot without an enemy, or at an object that has no CharacterDamage, does nothing. Both
  // weapon handlers rely on this and pass their target on untested.
  auto* target = enemy ? enemy->GetComponent<CharacterDamage>() : nullptr;
  if (!target) return;
  target->ApplyDamage(damage, Vector3(0), Vector3(0), myPlayer ? &myPlayer->transform() : nullptr,
                      true, false, nullptr, 0);
}

void GamePlayManager::GunBulletsFired(GameObject* enemy) {
  DamageEnemy(enemy, static_cast<float>(Random::Range(3, 8)));
}

void GamePlayManager::SetYAxis(int minY, int maxY) {
  if (!playerCamera) return;
  playerCamera->minAngleY = minY;
  playerCamera->maxAngleY = maxY;
}

void GamePlayManager::RocketFired(GameObject* enemy, HomingMissile_Launcher* referenceObject) {
  // The missile is removed whether or not it has an enemy to damage.
  if (referenceObject) referenceObject->DestroyGameobject();
  // The same amount as RocketDamage_AreaHandler::kRocketDamage but held separately, so a change to
  // one does not reach the other.
  DamageEnemy(enemy, 200);
}

// Missions and dialogs.

void GamePlayManager::ShowLevelObjective() {
  levelHandler->SetObjectiveText();
}

void GamePlayManager::SwitchPersons() {
  if (personSwitchingHandler) personSwitchingHandler->SwitchPersons();
}

void GamePlayManager::ShowControls(GameObject* dialogueReference) {
  gpUiManager->ShowControls(dialogueReference);
}

void GamePlayManager::OnPickingPosition() {
  gpUiManager->ManagePickUp();
  PlaceRobot(pickingUpPosition);
  // Read after the robot has been placed, so the HUD's flight controls match the state it arrives
  // in.
  if (playerController) SetFlying(playerController->PlayerState());
}

void GamePlayManager::LevelCompleteHandler() {
  // EnemyKilled slows time to 0.3 before it schedules this call; without the reset the slow motion
  // would carry on behind the dialog.
  Time::SetTimeScale(1);
  gpUiManager->ShowLevelCompleteDialogue();
}

// Counts a kill and acts when the target is met. Levels above TotalLevels are wave battles: each
// kill gives 10 health, and the last one of a wave asks the battle handler for more enemies. In
// the other levels the bar is refreshed, and meeting the target either ends the level after a
// slow-motion moment or, for type 3, shows the picking position.
void GamePlayManager::EnemyKilled() {
  ++enemiesKilledSoFar;
  const int level = GameConstants::currentLevel;
  if (level > GameConstants::TotalLevels) {
    if (enemiesKilledSoFar == totalEnemiesToKill) {
      // Must come before ManageEnemies, which may announce the next wave's size; SetEnemiesToKill
      // would then show the old count against the new target.
      enemiesKilledSoFar = 0;
      if (playerControllerExtension) playerControllerExtension->AddHealth(10);
      // Levels 17, 18 and 19 have their own handlers; any other level that gets here uses the last
      // one.
      RobotBattleHandler* battle = level == 17   ? robotBattleHandler
                                   : level == 18 ? prisonEscapeHandler
                                   : level == 19 ? gangChaosHandler
                                                 : scientificExperimentHandler;
      if (battle) battle->ManageEnemies();
    } else {
      if (playerControllerExtension) playerControllerExtension->AddHealth(10);
      gpUiManager->UpdateWaveProgress(wave, enemiesKilledSoFar, totalEnemiesToKill);
    }
    return;
  }
  StartCoroutine(EnemyBar(0));
  // The test is for equality, so the steps below run on the kill that meets the target and not on
  // later ones: with a target of 5, the fifth kill passes and a sixth returns here.
  if (enemiesKilledSoFar != totalEnemiesToKill) return;
  if (currentLevelType != 3) {
    Time::SetTimeScale(0.3f);
    // Found by the name registered in Awake. The delay leaves the final kill on screen before the
    // dialog.
    Invoke("LevelCompleteHandler", 1.3f);
    return;
  }
  // The two choices share no level number, so at most one handler is set: level 13 gives
  // roofTopHiestHandler and no trio, level 15 gives warDogs and no heist. A type 3 level outside
  // both lists does nothing more.
  HiestHandler* heist = level == 7    ? policeHiestHandler
                        : level == 10 ? streetTerrorHiestHandler
                        : level == 11 ? museumHiestHandler
                        : level == 13 ? roofTopHiestHandler
                                      : nullptr;
  TriosLevelHandler* trio = level == 14   ? criminalOnLoose
                            : level == 15 ? warDogs
                            : level == 16 ? killingSpree
                                          : nullptr;
  if (heist) heist->ShowPickingPosition();
  if (trio) trio->ShowPickingPosition();
}

void GamePlayManager::OnNextPressed() {
  gpUiManager->ShowLoading();
  // Next and Restart both reload the same scene. What opens is decided by the routing flags that
  // GameManager::Start reads, so they have to be set before that scene starts; with none set it
  // opens the main menu.
  SceneManager::LoadScene("GamePlay");
}

void GamePlayManager::OnRestartPressed() {
  OnNextPressed();
}

void GamePlayManager::TutuorialEnd() {
  gpUiManager->TutuorialEnd();
}

void GamePlayManager::OnExitPickingPosition() {
  // The person shown in the robot's hand is hidden as the controller leaves its carrying state, so
  // the two stay in step.
  if (personSwitchingHandler) personSwitchingHandler->HidePersonInHand();
  if (playerController) playerController->GotoNormalMode();
}

void GamePlayManager::OnDropingPosition() {
  const int level = GameConstants::currentLevel;
  // Here warDogs is the fallback for all levels but 14 and 16, while EnemyKilled picks it for
  // level 15 alone.
  TriosLevelHandler* trio = level == 14 ? criminalOnLoose : level == 16 ? killingSpree : warDogs;
  if (trio) trio->ShowCriminals();
}

}  // namespace game
