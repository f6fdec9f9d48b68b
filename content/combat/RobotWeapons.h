#pragma once
// Gives the robot's weapon mounts their behaviour: the mini-gun (aim line, flash, tracer, shell
// ejection, camera shake) and the rocket launcher with its launch point, plus the point ahead of
// the robot that rockets fly to when there is no enemy. The HUD wires the gun's crosshairs and
// lock indicators.
#include "engine/core/GameObject.h"

namespace content {

// `robot` carries HeroControllerExtension with its miniGun and rocketLauncher mounts.
void MountRobotWeapons(engine::GameObject& robot);

}  // namespace content
