/*
 * Builds the fight part of the dump from the scene as it stands: the registry gives the soldiers,
 * tag searches give enemies and rockets, and the robot, found by name, leads to its mini-gun. The
 * registry, robot, extension, gun and handler may each be null.
 */
#include "app/dump/GameSections.h"
#include "game/combat/MiniGun_FireScript_Handler.h"
#include "game/combat/NPCRegistry.h"
#include "game/robot/HeroControllerExtension.h"

namespace app {

nlohmann::json CombatSection() {
  using engine::GameObject;
  nlohmann::json out;
  game::NPCRegistry* registry = game::NPCRegistry::Find();
  out["soldiers"] = registry ? registry->Npcs.size() : 0;
  const float closest = registry ? registry->ClosestPairDistance() : -1;
  // A negative distance, also the stand-by when there is no registry, becomes JSON null.
  out["closestFighters"] = closest < 0 ? nlohmann::json() : nlohmann::json(closest);
  out["enemies"] = GameObject::FindGameObjectsWithTag("Enemy").size();
  out["rockets"] = GameObject::FindGameObjectsWithTag("Rocket").size();
  GameObject* robot = GameObject::Find("RobotHero");
  auto* extension = robot ? robot->GetComponent<game::HeroControllerExtension>() : nullptr;
  auto* gun = extension && extension->miniGun
                  ? extension->miniGun->GetComponent<game::MiniGun_FireScript_Handler>()
                  : nullptr;
  // Without a gun handler the "miniGun" key is absent rather than null.
  if (gun)
    out["miniGun"] = {{"shown", gun->gameObject().activeInHierarchy()},
                      {"locked", gun->isTargetLocked},
                      {"firing", gun->firing},
                      {"reports", gun->reports}};
  return out;
}

}  // namespace app
