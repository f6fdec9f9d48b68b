#pragma once
// The procedural robot: one of the five body plans (MechPlan.h) on the shared skeleton, pelvis as
// the root bone, then hips, spine, "head", arms and hands, legs and feet; about 3.4 m tall. The
// armour that moves with a joint is one mesh, "<Joint>Armour", in the body material (the figure
// atlas in the robot's look); the visor and lights are "<Joint>Lights" in one emissive material.
// On the spine: the jet pack with its two exhausts, the mini-gun ("MiniGun", firing from its
// "Muzzle") and rocket pod ("RocketLauncher", from its "LaunchPoint") on the shoulders, hidden
// until armed, and the anchor in front of the hands where a carried person is held. Joint names
// match RobotJoints().
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace content {

struct RobotModel {
  engine::Transform* rootBone = nullptr;  // "Pelvis"
  engine::Transform* head = nullptr;
  engine::Transform* personHold = nullptr;
  engine::GameObject* miniGun = nullptr;
  engine::GameObject* rocketLauncher = nullptr;
  std::vector<engine::GameObject*> flyParticles;  // inactive
};

// Builds robot `plan`'s model under `robot` (whose origin is between the feet, facing +Z), its
// armour in the shared RobotBodyMaterial() or in `body`.
RobotModel BuildRobotModel(engine::Transform& robot, int plan);
RobotModel BuildRobotModel(engine::Transform& robot, int plan, const engine::MaterialRef& body);

// The emissive material of every robot's lights; the colour comes from the meshes.
const engine::MaterialRef& RobotLightMaterial();

}  // namespace content
