#pragma once
// The player's robot, "RobotHero" tagged "Player": body, capsule, animator with the six
// controllers, HeroCtrl, HeroControllerExtension and HeroCamera with their editor values from
// robot.json, and the procedural model. The follow camera it drives is the object tagged
// "MainCamera" present when it is built (none: set HeroCamera::cam yourself). Registered as the
// template "RobotHero" too, for small test scenes.
#include "engine/core/GameObject.h"

namespace content {

engine::GameObject* BuildRobotHeroObject(engine::Transform* parent = nullptr);
void RegisterRobotHeroTemplate();

}  // namespace content
