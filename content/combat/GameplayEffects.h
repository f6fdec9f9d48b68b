#pragma once
// The effects of play that belong to no template: the landing dust, the robot's wreck, the hits
// the robot takes, the boost's look on the camera and the HUD's lock-on marks and hit flash.
// Mounted once the hub, camera, robot and HUD exist; the hub and the weapons are given their
// references here.
#include "engine/core/GameObject.h"

namespace content {

void MountGameplayEffects(engine::GameObject* gpManager, engine::GameObject* mainCam,
                          engine::GameObject* robot, engine::GameObject* gpUi);

}  // namespace content
