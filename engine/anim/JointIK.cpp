/*
 * Corrects joint rotations on top of a pose that is already in place. SolveTwoBone first bends the
 * limb to the right length using triangle angles, then swings it as a whole onto the goal. LookAt
 * turns a single joint by a limited part of the rotation towards its target. Both read world
 * positions and rotations from the transforms and write world rotations back, so the order of
 * reads and writes matters.
 */
#include "engine/anim/JointIK.h"

#include <algorithm>
#include <cmath>

namespace engine::JointIK {
namespace {

float AngleBetween(const Vector3& u, const Vector3& v) {
  // Rounding can push the dot product just past 1, where acos would give NaN.
  return std::acos(std::clamp(glm::dot(Vec3::Normalized(u), Vec3::Normalized(v)), -1.f, 1.f));
}

Quaternion AxisAngleRad(const Vector3& axis, float radians) {
  return glm::angleAxis(radians, axis);
}

}  // namespace

void SolveTwoBone(Transform& upper, Transform& middle, Transform& end, const Vector3& goal,
                  float weight) {
  weight = std::clamp(weight, 0.f, 1.f);
  if (weight <= 0) return;
  const Vector3 a = upper.position(), b = middle.position(), c = end.position();
  // The weight moves the target point, not the rotations: at 0.5 the limb is solved for the
  // midpoint between end and goal.
  const Vector3 t = glm::mix(c, goal, weight);
  const float lab = Vec3::Distance(a, b), lcb = Vec3::Distance(b, c);
  if (lab < 1e-5f || lcb < 1e-5f) return;
  const float eps = 1e-4f;
  // Keeps the triangle solvable and lat nonzero for the division below. Two bones of length 1 with
  // a target 3 away get 1.9999, almost straight.
  const float lat = std::clamp(Vec3::Distance(a, t), eps, lab + lcb - eps);

  // Bend: open or close the middle joint so the chain spans the distance to the goal.
  const float acab0 = AngleBetween(c - a, b - a);
  const float babc0 = AngleBetween(a - b, c - b);
  // Law of cosines for the wanted angles at the upper and middle joints. Bones of length 1 and lat
  // = 1 give 60 degrees for both.
  const float acab1 =
      std::acos(std::clamp((lcb * lcb - lab * lab - lat * lat) / (-2 * lab * lat), -1.f, 1.f));
  const float babc1 =
      std::acos(std::clamp((lat * lat - lab * lab - lcb * lcb) / (-2 * lab * lcb), -1.f, 1.f));
  Vector3 bendAxis = Vec3::Cross(c - a, b - a);
  if (Vec3::SqrMagnitude(bendAxis) < 1e-10f) bendAxis = upper.right();  // straight limb
  bendAxis = Vec3::Normalized(bendAxis);
  upper.SetRotation(AxisAngleRad(bendAxis, acab1 - acab0) * upper.rotation());
  middle.SetRotation(AxisAngleRad(bendAxis, babc1 - babc0) * middle.rotation());

  // Swing: turn the whole chain about the upper joint onto the goal.
  const Vector3 reach = end.position() - a;
  Vector3 swingAxis = Vec3::Cross(reach, t - a);
  // No axis can be derived when the two directions are parallel, as when the end already lies on
  // the line to the goal.
  if (Vec3::SqrMagnitude(swingAxis) < 1e-12f) return;
  upper.SetRotation(AxisAngleRad(Vec3::Normalized(swingAxis), AngleBetween(reach, t - a)) *
                    upper.rotation());
}

void LookAt(Transform& joint, const Vector3& target, float weight, float clampWeight) {
  weight = std::clamp(weight, 0.f, 1.f);
  const Vector3 to = target - joint.position();
  if (weight <= 0 || Vec3::SqrMagnitude(to) < 1e-10f) return;
  Quaternion turn = Quat::FromToRotation(joint.forward(), to);
  const float maxDegrees = 180 * (1 - std::clamp(clampWeight, 0.f, 1.f));
  const float degrees = Quat::Angle(Quat::identity, turn);
  float scale = weight;
  // The limit applies before the weight: with clampWeight 0.5 a 120 degree turn is cut to 90, and
  // weight 0.5 then gives 45.
  if (degrees > maxDegrees && degrees > 0) scale *= maxDegrees / degrees;
  joint.SetRotation(Quat::Slerp(Quat::identity, turn, scale) * joint.rotation());
}

}  // namespace engine::JointIK
