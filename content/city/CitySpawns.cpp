// Spawn points. Soldiers and criminals stand on open ground around each mission site (rings
// of candidates, kept where nothing blocks them); enemy robots enter each arena from a ring of
// points around its centre, more than the largest wave so that a wave can avoid the points of
// the wave before it.
#include <cmath>

#include "content/city/CityGeneration.h"

namespace content::generation {
namespace {

// A cap, not a promise: a crowded site can end with fewer points, and CheckPlayable refuses a
// level with more criminals than its group has points.
constexpr int kSiteSpawns = 12;
constexpr int kArenaSpawns = 8;
constexpr float kClearance = 1.5f;

// An unknown anchor yields the origin, so its group is then ringed round (0, 0, 0).
Vector3 AnchorPosition(const CityPlan& plan, const char* name) {
  const Pose* p = plan.Anchor(name);
  return p ? p->position : Vector3{0, 0, 0};
}

void SiteGroup(CityPlan& plan, const char* name, Vector3 centre) {
  SpawnGroup group{name, {}};
  // Rings are tried from the inside out, so the open points nearest the site fill the group first.
  for (float radius = 4; radius <= 16 && group.points.size() < kSiteSpawns; radius += 3) {
    for (int k = 0; k < 8 && group.points.size() < kSiteSpawns; ++k) {
      // Each ring turns half a step (22.5 degrees) further than the last, so neighbouring rings do
      // not line up: the first candidate is at 30 degrees on the 4 m ring and 52.5 on the 7 m
      // ring. Sine goes to x and cosine to z to match Pose, where yaw 0 is +Z.
      const float a = (static_cast<float>(k) + 0.5f * (radius / 3)) * engine::Mathf::PI / 4;
      const Vector3 p{centre.x + radius * std::sin(a), 0, centre.z + radius * std::cos(a)};
      if (plan.IsOpenGround(p, kClearance)) group.points.push_back({p, YawTowards(p, centre)});
    }
  }
  plan.spawnGroups.push_back(std::move(group));
}

// Places a 4 by 3 grid without testing for obstacles. Across a 30 m roof the columns stand 3, 11,
// 19 and 27 m from the edge; none falls on the centre, so each point has a direction to face.
void RoofGroup(CityPlan& plan, const char* name, const Rect& roof, float height) {
  SpawnGroup group{name, {}};
  const Rect inner = roof.Expanded(-3);
  const Vector3 centre{roof.CentreX(), height, roof.CentreZ()};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 3; ++j) {
      const Vector3 p{inner.minX + inner.Width() * static_cast<float>(i) / 3, height,
                      inner.minZ + inner.Depth() * static_cast<float>(j) / 2};
      group.points.push_back({p, YawTowards(p, centre)});
    }
  }
  plan.spawnGroups.push_back(std::move(group));
}

void ArenaGroup(CityPlan& plan, const std::string& name) {
  const Landmark* arena = plan.FindLandmark(name);
  if (!arena) return;
  const Rect& g = arena->footprint;
  const Vector3 centre{g.CentreX(), 0, g.CentreZ()};
  // The ring stays 5 m inside the shorter side: a 60 by 40 m arena gets a radius of 15.
  const float radius = 0.5f * std::min(g.Width(), g.Depth()) - 5;
  SpawnGroup group{name, {}};
  for (int k = 0; k < kArenaSpawns; ++k) {
    const float a = static_cast<float>(k) * 2 * engine::Mathf::PI / kArenaSpawns;
    const Vector3 p{centre.x + radius * std::sin(a), 0, centre.z + radius * std::cos(a)};
    group.points.push_back({p, YawTowards(p, centre)});
  }
  plan.spawnGroups.push_back(std::move(group));
}

}  // namespace

// Anchors, landmarks and obstacles must already be in the plan, since the groups are worked out
// from them.
void PlaceSpawns(CityPlan& plan) {
  SiteGroup(plan, "bank", AnchorPosition(plan, "bank.steps"));
  SiteGroup(plan, "jewellery_shop", AnchorPosition(plan, "jewellery_shop.door"));
  SiteGroup(plan, "police_station", AnchorPosition(plan, "police_station.yard"));
  SiteGroup(plan, "museum", AnchorPosition(plan, "museum.steps"));
  SiteGroup(plan, "docks", AnchorPosition(plan, "docks.quay"));
  SiteGroup(plan, "street_terror", AnchorPosition(plan, "street_terror.centre"));
  SiteGroup(plan, "highstreet", AnchorPosition(plan, "highstreet.centre"));
  SiteGroup(plan, "trio_drop", AnchorPosition(plan, "trio_drop.drop"));
  if (const Landmark* tower = plan.FindLandmark("office_tower");
      tower && !tower->structures.empty())
    RoofGroup(plan, "office_tower", tower->structures[0].Footprint(), tower->structures[0].Top());
  for (const char* arena : {"arena_stadium", "arena_prison", "arena_market", "arena_lab"})
    ArenaGroup(plan, arena);
}

}  // namespace content::generation
