/*
 * Tests sight lines against the boxes of a city plan and searches for another camera position when
 * one is blocked. ClearEye tries candidates in a fixed order and asks SeesClearly about each
 * target; SeesClearly checks the plan's obstacles first, then its decor. No state is kept between
 * calls.
 */
#include "content/missions/ClearView.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityDecor.h"

namespace content::missions {
namespace {

constexpr float kMargin = 0.5f;  // keeps the line of sight off walls it only grazes

// Slab test of the segment a -> b against the box grown by kMargin.
bool SegmentHitsBox(const Vector3& a, const Vector3& b, const Box& box) {
  float enter = 0, leave = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const float lo = box.centre[axis] - box.halfExtents[axis] - kMargin;
    const float hi = box.centre[axis] + box.halfExtents[axis] + kMargin;
    const float d = b[axis] - a[axis];
    // Parallel to this pair of faces: dividing by d would blow up, so the segment need only start
    // between them.
    if (std::abs(d) < 1e-6f) {
      if (a[axis] < lo || a[axis] > hi) return false;
      continue;
    }
    float t0 = (lo - a[axis]) / d, t1 = (hi - a[axis]) / d;
    if (t0 > t1) std::swap(t0, t1);
    // The overlap of all three slabs so far. Entering z at 0.7 after leaving x at 0.6 is a miss.
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

bool SeesClearly(const CityPlan& plan, const Vector3& eye, const Vector3& target) {
  auto hits = [&](const Box& box) { return SegmentHitsBox(eye, target, box); };
  if (std::any_of(plan.obstacles.begin(), plan.obstacles.end(), hits)) return false;
  for (const DecorSolid& d : CityDecorSolids(plan))
    if (hits(d.box)) return false;
  return true;
}

Vector3 ClearEye(const CityPlan& plan, const Vector3& eye, std::span<const Vector3> targets) {
  // targets[0] is the pivot below, so an empty span has to leave here.
  if (targets.empty()) return eye;
  auto clear = [&](const Vector3& e) {
    return std::all_of(targets.begin(), targets.end(),
                       [&](const Vector3& t) { return SeesClearly(plan, e, t); });
  };
  if (clear(eye)) return eye;
  const Vector3 pivot = targets[0];
  const Vector3 offset = eye - pivot;
  const float reach = std::sqrt(offset.x * offset.x + offset.z * offset.z);
  const float start = std::atan2(offset.x, offset.z);
  constexpr float kStep = engine::Mathf::PI / 12;  // 15 degrees
  // Lift is the outer loop, so a full swing at the given height comes before any rise. Angles
  // widen alternately: 0, +15, -15, +30 degrees.
  for (float lift : {0.0f, 6.0f, 12.0f, 20.0f, 30.0f}) {
    for (int i = 0; i <= 12; ++i) {
      for (int side : {1, -1}) {
        if (i == 0 && side < 0) continue;
        const float yaw = start + side * i * kStep;
        const Vector3 e{pivot.x + reach * std::sin(yaw), eye.y + lift,
                        pivot.z + reach * std::cos(yaw)};
        if (clear(e)) return e;
      }
    }
  }
  return eye;
}

}  // namespace content::missions
