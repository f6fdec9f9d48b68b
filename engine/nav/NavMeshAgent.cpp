/*
 * Passes an agent's calls on to the single NavCrowd, which does the planning and placing. The
 * agent is registered while enabled; its destructor unregisters it too, because the crowd's list
 * holds raw pointers.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/nav/NavCrowd.h"

namespace engine {

void NavMeshAgent::OnEnable() {
  NavCrowd::Instance().Register(*this);
}

void NavMeshAgent::OnDisable() {
  NavCrowd::Instance().Unregister(*this);
}

NavMeshAgent::~NavMeshAgent() {
  NavCrowd::Instance().Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  return NavCrowd::Instance().PlanPath(*this, target);
}

void NavMeshAgent::ResetPath() {
  NavCrowd::Instance().ResetPath(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  NavCrowd& crowd = NavCrowd::Instance();
  Vector3 nearest;
  // Looking for a mesh point first means Place is not reached without one, so the agent keeps its
  // old position.
  if (!isActiveAndEnabled() || !crowd.Nearest(*this, position, nearest)) return false;
  return crowd.Place(*this, position);
}

bool NavMeshAgent::isOnNavMesh() const {
  return slot_ >= 0;
}

Vector3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* ag = NavCrowd::Instance().Agent(*this);
  return ag ? Vector3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vec3::zero;
}

float NavMeshAgent::remainingDistance() const {
  return NavCrowd::Instance().RemainingDistance(*this);
}

}  // namespace engine
