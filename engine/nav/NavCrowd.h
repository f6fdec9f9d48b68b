#pragma once
// Private to the navigation module: the DetourCrowd of the active navmesh and the enabled
// agents of the scene. NavigationSystem steps it; NavMeshAgent joins and leaves it.
#include <recastnavigation/DetourCrowd.h>

#include <memory>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshAgent;

class NavCrowd {
 public:
  static constexpr int kMaxAgents = 256;
  static NavCrowd& Instance();

  // Every registered agent is placed anew on the new mesh (or leaves the crowd without one).
  void SetNavMesh(std::shared_ptr<const NavMesh> mesh);
  const NavMesh* navMesh() const { return mesh_.get(); }

  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  // The mesh point nearest `position` close enough for the agent to stand on.
  bool Nearest(const NavMeshAgent& agent, const Vector3& position, Vector3& nearest) const;
  // Puts the agent in the crowd at the mesh point nearest `position`; false when none is near.
  bool Place(NavMeshAgent& agent, const Vector3& position);
  bool PlanPath(NavMeshAgent& agent, const Vector3& target);
  void ResetPath(NavMeshAgent& agent);
  float RemainingDistance(const NavMeshAgent& agent) const;
  const dtCrowdAgent* Agent(const NavMeshAgent& agent) const;

  void Step(float dt);
  void Clear();  // the scene is gone: no agents, no active mesh (the cache keeps the mesh)
  int agentCount() const { return static_cast<int>(agents_.size()); }

 private:
  NavCrowd() = default;
  void RemoveFromCrowd(NavMeshAgent& agent);
  dtCrowdAgentParams Params(const NavMeshAgent& agent) const;
  Vector3 AwayFromOthers(const NavMeshAgent& agent, const Vector3& point) const;
  void BeforeStep(NavMeshAgent& agent);
  void AfterStep(NavMeshAgent& agent, float dt);

  std::shared_ptr<const NavMesh> mesh_;
  dtCrowd* crowd_ = nullptr;
  std::vector<NavMeshAgent*> agents_;  // enabled agents, in or out of the crowd
};

}  // namespace engine
