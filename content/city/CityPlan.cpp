/*
 * Answers questions about a finished plan: where a street's surfaces lie, what a name refers to
 * and what kind of ground a point is on. The point tests build on the rectangles derived from the
 * streets and scan the plan's lists on each call, so they follow any change to those lists.
 */
#include "content/city/CityPlan.h"

#include <algorithm>
#include <cmath>

namespace content {

// Degrees clockwise from +Z seen from above, in [0, 360): a target due +X gives 90, one due -X
// gives -90 and so 270.
float YawTowards(const Vector3& from, const Vector3& to) {
  float yaw = std::atan2(to.x - from.x, to.z - from.z) * engine::Mathf::Rad2Deg;
  if (yaw < 0) yaw += 360;
  // A tiny negative angle plus 360 can round to exactly 360, which has to become 0.
  return yaw >= 360 ? 0 : yaw;
}

Rect Street::Carriageway() const {
  const float h = CityPlan::kCarriageHalfWidth;
  return axis == StreetAxis::X ? Rect{from, offset - h, to, offset + h}
                               : Rect{offset - h, from, offset + h, to};
}

// For a street along X at offset 50 this covers z from 42 to 58, and the carriageway 45 to 55.
Rect Street::Corridor() const {
  const float h = CityPlan::kCarriageHalfWidth + CityPlan::kSidewalkWidth;
  return axis == StreetAxis::X ? Rect{from, offset - h, to, offset + h}
                               : Rect{offset - h, from, offset + h, to};
}

Rect Intersection::Area() const {
  const float h = CityPlan::kCarriageHalfWidth;
  return {centre.x - h, centre.z - h, centre.x + h, centre.z + h};
}

const CityPlan& CityPlan::Default() {
  static const CityPlan plan = Generate(kDefaultSeed);
  return plan;
}

// Null if the name is unknown; otherwise the pointer leads into the plan and lives no longer than
// it.
const Pose* CityPlan::Anchor(std::string_view name) const {
  auto it = anchors.find(name);
  return it == anchors.end() ? nullptr : &it->second;
}

const Landmark* CityPlan::FindLandmark(std::string_view name) const {
  for (const Landmark& l : landmarks)
    if (l.name == name) return &l;
  return nullptr;
}

const SpawnGroup* CityPlan::FindSpawnGroup(std::string_view name) const {
  for (const SpawnGroup& g : spawnGroups)
    if (g.name == name) return &g;
  return nullptr;
}

bool CityPlan::InsideMap(float x, float z) const {
  return std::abs(x) <= kHalfSize && std::abs(z) <= kHalfSize;
}

bool CityPlan::OnCarriageway(float x, float z) const {
  return std::any_of(streets.begin(), streets.end(),
                     [&](const Street& s) { return s.Carriageway().Contains(x, z); });
}

bool CityPlan::OnSidewalk(float x, float z) const {
  // Tested first because a corridor includes its carriageway, and at a crossing one street's
  // sidewalk strip runs over the other's carriageway.
  if (OnCarriageway(x, z)) return false;
  return std::any_of(streets.begin(), streets.end(),
                     [&](const Street& s) { return s.Corridor().Contains(x, z); });
}

// Anything reaching below this height blocks a character on the ground; higher parts (a
// canopy) are overhead.
static constexpr float kHeadroom = 3.0f;

bool CityPlan::IsOpenGround(const Vector3& p, float clearance) const {
  if (std::abs(p.y) > 0.01f) return false;
  if (!InsideMap(p.x, p.z)) return false;
  // An obstacle counts only if its underside is below kHeadroom, so one starting at exactly 3 m
  // does not block.
  for (const Box& b : obstacles)
    if (b.Bottom() < kHeadroom && b.Footprint().Expanded(clearance).Contains(p.x, p.z))
      return false;
  return true;
}

bool CityPlan::IsOnRoof(const Vector3& p, float clearance) const {
  // Height above 0 leaves out the ground areas in the same list, and the negative expansion
  // shrinks the roof by the clearance.
  return std::any_of(walkable.begin(), walkable.end(), [&](const WalkableArea& w) {
    return w.y > 0 && std::abs(p.y - w.y) <= 0.01f &&
           w.area.Expanded(-clearance).Contains(p.x, p.z);
  });
}

}  // namespace content
