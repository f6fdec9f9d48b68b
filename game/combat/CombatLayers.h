#pragma once
// The physics layers of the robot and of its own projectiles (rockets, spent shells). The two
// never collide, and the mini-gun's aim line looks through projectiles. The robot's layer is one
// of those the soldiers' sight and shots collide with (AI::kSearchMask): on any other the robot
// would be invisible and bullet-proof to them.
namespace game {

inline constexpr int kRobotLayer = 11;
inline constexpr int kProjectileLayer = 9;

}  // namespace game
