/*
 * Builds a JSON snapshot of the fight from the registry, the scene's tags and the robot's gun,
 * looking each up anew on every call, and registers that collector with the state dump.
 */
#include "game/combat/CombatDump.h"

#include "engine/core/StateDump.h"
#include "game/combat/MiniGun_FireScript_Handler.h"
#include "game/combat/NPCRegistry.h"
#include "game/robot/HeroControllerExtension.h"

namespace game {

nlohmann::json CombatDump::Collect() {
  nlohmann::json out;
  NPCRegistry* registry = NPCRegistry::Find();
  out["soldiers"] = registry ? registry->Npcs.size() : 0;
  out["enemies"] = GameObject::FindGameObjectsWithTag("Enemy").size();
  out["rockets"] = GameObject::FindGameObjectsWithTag("Rocket").size();
  GameObject* robot = GameObject::Find("RobotHero");
  auto* ext = robot ? robot->GetComponent<HeroControllerExtension>() : nullptr;
  auto* gun =
      ext && ext->miniGun ? ext->miniGun->GetComponent<MiniGun_FireScript_Handler>() : nullptr;
  // Without a robot, its extension or a gun the "miniGun" key is left out altogether, whereas a
  // missing registry still gives "soldiers" as 0.
  if (gun)
    out["miniGun"] = {{"shown", gun->gameObject().activeInHierarchy()},
                      {"locked", gun->isTargetLocked},
                      {"firing", gun->firing},
                      {"reports", gun->reports}};
  return out;
}

void CombatDump::Register() {
  StateDump::RegisterSection("combat", &CombatDump::Collect);
}

}  // namespace game
