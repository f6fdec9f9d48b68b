#pragma once
// The meshes of a body plan, one per joint that carries armour (index 0 of a pair is the left
// side), in each joint's own frame. Built on first use and shared by every robot of that plan.
#include <array>

#include "content/robot/MechPlan.h"
#include "engine/render/Mesh.h"

namespace content {

struct MechArmour {
  using Pair = std::array<engine::MeshRef, 2>;
  engine::MeshRef hips, spine, spineLights, head, headLights, miniGun, rocketPod;
  Pair arm, foreArm, hand, upLeg, leg, foot;
  // On the spine: the weapon mounts, the exhaust nozzles' mouths and the carried person's place.
  engine::Vector3 miniGunMount, rocketPodMount, personHold;
  std::array<engine::Vector3, 2> exhausts;
};

const MechArmour& MechArmourFor(int plan);

// How tall plan `plan` stands at rest, metres from its soles to the top of its head.
float MechHeight(int plan);

// In the mounts' frames (+Z forward): where the barrels and the launch tubes end.
constexpr float kMiniGunMuzzle = 1.04f;
constexpr float kRocketPodMouth = 0.46f;

}  // namespace content
