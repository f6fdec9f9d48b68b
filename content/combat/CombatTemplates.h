#pragma once
// The combat templates, registered by name for the missions, the levels and the weapons:
// "Soldier", "EnemyRobot", "Rocket", "Explosion" and "Shell". Registering again replaces them.
namespace content {

void RegisterCombatTemplates();

// The layers of the robot's projectiles and of the robot itself, which never collide.
inline constexpr int kProjectileLayer = 9;
inline constexpr int kRobotLayer = 8;

}  // namespace content
