/*
 * Reports the current robot's position, motion and health, or null when there is none. The camera
 * and the extension are looked up as components of the same object.
 */
#include "app/dump/GameSections.h"
#include "game/robot/HeroCamera.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/robot/HeroCtrl.h"

namespace app {

nlohmann::json RobotSection() {
  const game::HeroCtrl* robot = game::HeroCtrl::Current();
  if (!robot) return nullptr;
  const engine::Vector3 p = robot->transform().position();
  const auto* extension = robot->GetComponent<game::HeroControllerExtension>();
  const auto* camera = robot->GetComponent<game::HeroCamera>();
  // The camera and the extension may each be absent; "invertLook" or "health" is then null while
  // the key stays, so the object's shape does not change.
  return {{"position", {p.x, p.y, p.z}},
          {"motionState", game::HeroCtrl::StateName(robot->baseState)},
          {"grounded", robot->grounded},
          {"personInHand", robot->isPersonInHand},
          {"lookFactor", robot->lookFactor},
          {"invertLook", camera ? nlohmann::json(camera->invertMouseY) : nlohmann::json()},
          {"health",
           extension ? nlohmann::json(extension->NormalizedHealthValue()) : nlohmann::json()}};
}

}  // namespace app
