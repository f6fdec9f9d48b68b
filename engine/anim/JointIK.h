#pragma once
// Pose corrections applied after the animated pose: an analytic two-bone solver (a leg or an
// arm reaching a goal, bending in the plane it already bends in) and a look-at turn of one
// joint. Both work on world poses and leave the joints' local rotations set.
#include "engine/core/Transform.h"

namespace engine {

namespace JointIK {

// Turns `upper` and `middle` so that `end` reaches the goal (as far as the limbs allow), by
// `weight` in [0, 1] from the current end position towards it.
void SolveTwoBone(Transform& upper, Transform& middle, Transform& end, const Vector3& goal,
                  float weight);

// Turns `joint` so its forward (+Z) points at `target` by `weight`, by at most
// 180 x (1 - clampWeight) degrees (clampWeight 0: free, 1: no turn).
void LookAt(Transform& joint, const Vector3& target, float weight, float clampWeight);

}  // namespace JointIK

}  // namespace engine
