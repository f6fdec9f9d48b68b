/*
 * Lists the extra solid boxes for a plan, some placed relative to the arenas and the rest at fixed
 * map coordinates. The list is built once per seed and then shared, so later changes to a plan
 * with the same seed do not show in it.
 */
#include "content/city/CityDecor.h"

#include <map>

namespace content {

namespace {

Box At(Vector3 centre, Vector3 size) {
  return {centre, size * 0.5f};
}

}  // namespace

const std::vector<DecorSolid>& CityDecorSolids(const CityPlan& plan) {
  static std::map<std::uint64_t, std::vector<DecorSolid>> cache;
  auto it = cache.find(plan.seed);
  if (it != cache.end()) return it->second;
  std::vector<DecorSolid> out;
  for (const Landmark& l : plan.landmarks)
    if (l.name.rfind("arena_", 0) == 0) {
      // The masts stand 3 units inside the footprint's corners.
      const Rect g = l.footprint.Expanded(-3);
      for (float x : {g.minX, g.maxX})
        for (float z : {g.minZ, g.maxZ})
          out.push_back({DecorSolid::Mast, At({x, 7, z}, {0.4f, 14, 0.4f})});
    }
  for (float x : {28.f, 36.f})
    for (float z : {-198.f, -194.f})
      out.push_back({DecorSolid::Crane, At({x, 8, z}, {0.6f, 16, 0.6f})});
  // The legs end at 16, this deck fills 16 to 17 and the boom above it 17 to 18.
  out.push_back({DecorSolid::Crane, At({32, 16.5f, -196}, {10, 1, 5})});
  out.push_back({DecorSolid::Crane, At({32, 17.5f, -203}, {1.2f, 1, 22})});
  out.push_back({DecorSolid::Pylon, At({-160, 3.5f, -40}, {0.3f, 7, 0.3f})});
  out.push_back({DecorSolid::Pylon, At({-160, 7.8f, -40}, {0.3f, 1.6f, 4.4f})});
  for (float z : {-30.f, -20.f})
    out.push_back({DecorSolid::Post, At({-172, 3.1f, z}, {0.4f, 3.8f, 0.4f})});
  out.push_back({DecorSolid::Portico, Box::OnGround({62, 116.8f, 88, 120}, 1, 8)});
  // Map entries do not move when others are added, so returned references stay valid.
  return cache.emplace(plan.seed, std::move(out)).first->second;
}

}  // namespace content
