#pragma once
// The combat templates, registered by name for the missions, the levels and the weapons:
// "Soldier", "EnemyRobot", "Rocket", "Explosion" and "Shell". Registering again replaces them.
namespace content {

void RegisterCombatTemplates();

}  // namespace content
