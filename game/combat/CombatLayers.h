#pragma once
// The physics layers of the robot and of its own projectiles (rockets, spent shells). The two
// never collide, and the mini-gun's aim line looks through projectiles.
namespace game {

inline constexpr int kRobotLayer = 8;
inline constexpr int kProjectileLayer = 9;

}  // namespace game
