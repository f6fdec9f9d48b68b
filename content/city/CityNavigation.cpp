#include "content/city/CityNavigation.h"

#include <map>

#include "engine/nav/NavMesh.h"

namespace content {
using namespace engine;

const NavMeshBuildInput& CityNavMeshInput(const CityPlan& plan) {
  static std::map<std::uint64_t, NavMeshBuildInput> inputs;
  auto it = inputs.find(plan.seed);
  if (it != inputs.end()) return it->second;
  NavMeshBuildInput in;
  // Soldiers are about a metre across; half-metre voxels keep the streets' edges within a
  // step of the walls and the whole city under a second to build.
  in.settings.agentRadius = 0.5f;
  in.settings.cellSize = 0.5f;
  in.settings.cellHeight = 0.2f;
  in.settings.agentMaxClimb = 0.5f;
  for (const WalkableArea& w : plan.walkable)
    in.AddRectangle({w.area.CentreX(), w.y, w.area.CentreZ()}, w.area.Width(), w.area.Depth());
  for (const Box& o : plan.obstacles) in.AddObstacle(o.centre, o.halfExtents);
  return inputs.emplace(plan.seed, std::move(in)).first->second;
}

void CityNavMesh::OnEnable() {
  const CityPlan& p = plan ? *plan : CityPlan::Default();
  NavMesh::SetActive(NavMesh::Build(CityNavMeshInput(p)));
}

}  // namespace content
