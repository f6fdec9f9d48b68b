/*
 * Reports the level's hub and, through its pointers, the HUD and the robot, in one JSON object.
 * With no hub enabled it stops early, so a reader must expect every key but "subscriptions" to be
 * missing.
 */
#include "app/dump/GameSections.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/ui/GpUiManager.h"

namespace app {
namespace {
// Gives the array [x, y, z], or JSON null for a null transform, so callers can pass optional
// objects straight on.
nlohmann::json Position(const engine::Transform* t) {
  if (!t) return nullptr;
  const engine::Vector3 p = t->position();
  return {p.x, p.y, p.z};
}
}  // namespace

nlohmann::json GameplaySection() {
  using game::GamePlayManager;
  const GamePlayManager* hub = GamePlayManager::Enabled();
  if (!hub) return {{"subscriptions", GamePlayManager::SubscriptionCount()}};
  // An enabled hub must have its gpUiManager set, along with that object's rocketLauncherButton
  // and criminalCount: all are dereferenced untested, while the robot and player pointers may be
  // null.
  const game::GpUiManager& ui = *hub->gpUiManager;
  const game::HeroControllerExtension* robot = hub->playerControllerExtension;
  return {
      {"subscriptions", GamePlayManager::SubscriptionCount()},
      {"currentLevelType", hub->currentLevelType},
      {"totalEnemiesToKill", hub->totalEnemiesToKill},
      {"enemiesKilledSoFar", hub->enemiesKilledSoFar},
      {"wave", hub->wave},
      {"pickingUpPosition", Position(hub->pickingUpPosition)},
      {"robotPosition", Position(hub->myPlayer ? &hub->myPlayer->transform() : nullptr)},
      {"robotTexture", hub->robotTexture},
      {"weaponsShown", robot && robot->miniGun && robot->miniGun->activeSelf()},
      {"hud",
       {{"isGamePaused", ui.isGamePaused},
        {"isShootingLevel", ui.isShootingLevel},
        {"isRescueLevel", ui.isRescueLevel},
        {"isDualLevel", ui.isDualLevel},
        {"inPickingPosition", ui.inPickingPosition},
        {"isFlying", ui.isFlying},
        {"isBoost", ui.isBoost},
        {"rocketButtonUsable", ui.rocketLauncherButton->interactable},
        {"enemyCounter", ui.criminalCount->text}}},
  };
}

}  // namespace app
