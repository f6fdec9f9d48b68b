#include "content/combat/CombatTemplates.h"
#include "content/scenes/GamePlayScene.h"
#include "engine/physics/Physics.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/NPCRegistry.h"
#include "game/combat/NPCSpawner.h"

// "NPC Manager": the registry of living soldiers and the spawner a level may fill. Building it
// also registers the combat templates the level and the weapons copy, and keeps the robot's own
// projectiles from striking the robot.
namespace content {

engine::GameObject* BuildNpcManager() {
  RegisterCombatTemplates();
  engine::Physics::IgnoreLayerCollision(game::kRobotLayer, game::kProjectileLayer);
  engine::GameObject* manager = engine::GameObject::Create("NPC Manager");
  manager->AddComponent<game::NPCRegistry>();
  manager->AddComponent<game::NPCSpawner>();
  return manager;
}

}  // namespace content
