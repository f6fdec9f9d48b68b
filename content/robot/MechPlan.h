#pragma once
// The five robots' body plans on the one shared skeleton (RobotJoints()): where each plan puts the
// joints and how it is built round them. The clips rotate joints and set the pelvis height, so
// every plan keeps the pelvis 1.55 m up and legs that reach the ground from there; plans differ
// in proportions, stance and armour. Robot n of the robot selection is plan n.
#include "engine/core/Math.h"

namespace content {

enum class MechBody { Bulky, Hunched, Slim, Tracked, Tall };

struct MechPlan {
  MechBody body;
  const char* key;           // names the plan's cached meshes
  float scale;               // of the whole model, about the feet
  engine::Vector3 shoulder;  // the right arm's joint on the spine (the left one mirrored)
  float upperArm, foreArm;   // elbow below the arm joint, wrist below the elbow
  float hipX;                // the legs' joints either side of the hips
  float thigh;               // knee below the hip; the shin takes the rest of 1.4 m
  engine::Vector3 head;      // the head joint on the spine
  engine::Vector3 chest;     // the chest block
  float chestY, chestZ;      // the chest's centre above and ahead of the spine joint
  float lean;                // degrees the chest and back tip forward
  float limb;                // limb thickness against the standard frame
  engine::Color glow;        // visor and lights
};

// Plan `robot`, clamped to 0-4.
const MechPlan& MechPlanFor(int robot);
constexpr int kMechPlanCount = 5;

}  // namespace content
