#pragma once
// The procedural robot: a jointed model (pelvis as the root bone, hips, spine, "head", arms and
// hands, legs and feet) of boxes, cylinders and spheres about 3.4 m tall, the jet pack with its
// two exhausts, the mini-gun and rocket-launcher mounts (hidden until armed) and the anchor in
// front of the hands where a carried person is held. Joint names match RobotJoints().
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

// Builds the model under `robot` (whose origin is between the feet, facing +Z), its painted
// plates in the shared RobotBodyMaterial() or in `body`.
RobotModel BuildRobotModel(engine::Transform& robot);
RobotModel BuildRobotModel(engine::Transform& robot, const engine::MaterialRef& body);

}  // namespace content
