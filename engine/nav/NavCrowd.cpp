/*
 * Steers the registered agents over a navigation mesh with one Detour crowd. An agent's slot_ is
 * its index in that crowd, or -1 while it has no place there, and has to be checked before the
 * crowd is touched. Place puts an agent on the mesh, PlanPath writes a route into its crowd entry,
 * and Step takes over moves made by others, advances the crowd and copies the results back to the
 * transforms. The crowd points into the mesh, so it is freed before the mesh is let go.
 */
#include "engine/nav/NavCrowd.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshImpl.h"

namespace engine {
namespace {

constexpr float kMaxAgentRadius = 2;
constexpr int kMaxPath = 256;
constexpr float kArrived = 0.1f;  // m: closer than this to the end of its path an agent has arrived
// Half extents of the search box: a destination may lie up to 64 above or below the mesh, but only
// 8 off to each side.
const Vector3 kDestinationExtents(8, 64, 8);

const float* F(const Vector3& v) {
  // Detour reads and writes points as three floats in a row, so x, y and z must stay adjacent and
  // in this order in Vector3.
  return &v.x;
}
Vector3 V(const float* f) {
  return {f[0], f[1], f[2]};
}

Vector3 PlacementExtents(const NavMeshAgent& a) {
  float side = std::max(2 * a.radius, 1.0f);
  return {side, std::max(a.height, 1.0f), side};
}

// Compares the fields that can change from frame to frame; Params keeps the others constant for an
// agent. A further field that varies has to be added here, or its changes go unnoticed.
bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
         a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
         a.pathOptimizationRange == b.pathOptimizationRange && a.updateFlags == b.updateFlags;
}

}  // namespace

// Never destroyed: agents of a scene still alive at exit unregister from it after statics end.
NavCrowd& NavCrowd::Instance() {
  static NavCrowd& crowd = *new NavCrowd;
  return crowd;
}

void NavCrowd::SetNavMesh(std::shared_ptr<const NavMesh> mesh) {
  // Slots index the old crowd and mean nothing in the next one. hasPath_ is left as it is, so that
  // Place below plans again to the same target on the new mesh.
  for (NavMeshAgent* a : agents_) a->slot_ = -1;
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  mesh_ = std::move(mesh);
  if (mesh_) {
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_->impl().mesh)) {
      Log::Error("NavMesh: the agent crowd could not be set up");
      dtFreeCrowd(crowd_);
      crowd_ = nullptr;
    } else {
      // Preset 0 is the one Params selects. Five divisions, two rings and depth 2 try about 2 x (1
      // + 5 x 2) = 22 velocities for an agent in a step.
      dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
      avoid.velBias = 0.5f;
      avoid.adaptiveDivs = 5;
      avoid.adaptiveRings = 2;
      avoid.adaptiveDepth = 2;
      crowd_->setObstacleAvoidanceParams(0, &avoid);
    }
  }
  // The transform sits baseOffset above the agent's point on the mesh: the offset is taken off
  // here and added back when the crowd's position is written to the transform.
  for (NavMeshAgent* a : agents_) Place(*a, a->transform().position() - Vec3::up * a->baseOffset);
}

void NavCrowd::Register(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
  Place(agent, agent.transform().position() - Vec3::up * agent.baseOffset);
}

void NavCrowd::Unregister(NavMeshAgent& agent) {
  RemoveFromCrowd(agent);
  agent.hasPath_ = false;
  std::erase(agents_, &agent);
}

void NavCrowd::RemoveFromCrowd(NavMeshAgent& agent) {
  if (crowd_ && agent.slot_ >= 0) crowd_->removeAgent(agent.slot_);
  agent.slot_ = -1;
}

dtCrowdAgentParams NavCrowd::Params(const NavMeshAgent& a) const {
  dtCrowdAgentParams p{};
  p.radius = std::max(a.radius, 0.0f);
  p.height = std::max(a.height, 0.01f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  // Stopping only takes the speed away; the route stays, and the agent goes on along it once
  // isStopped is cleared.
  p.maxSpeed = a.isStopped ? 0 : std::max(a.speed, 0.0f);
  // A radius of 0.5 gives ranges of 6 and 15; the floor of 0.1 keeps both above zero for an agent
  // without a radius.
  p.collisionQueryRange = std::max(p.radius, 0.1f) * 12;
  p.pathOptimizationRange = std::max(p.radius, 0.1f) * 30;
  // No separation force: it pushes agents standing near one another off their destinations.
  // Avoidance steers them round each other, and the crowd's collision pass keeps them apart.
  p.separationWeight = 0;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  // AwayFromOthers recognises an agent's own entry by this pointer.
  p.userData = const_cast<NavMeshAgent*>(&a);
  return p;
}

bool NavCrowd::Nearest(const NavMeshAgent& agent, const Vector3& position, Vector3& nearest) const {
  if (!crowd_) return false;
  const NavMesh::Impl& m = mesh_->impl();
  dtPolyRef ref = 0;
  m.query->findNearestPoly(F(position), F(PlacementExtents(agent)), &m.filter, &ref, &nearest.x);
  return ref != 0;
}

// The crowd's collision pass pushes overlapping agents apart along the line between them; two
// standing on the very same point have no such line and would stay one inside the other for
// good (two fighters sent to one spawn point). A small step aside gives them one.
Vector3 NavCrowd::AwayFromOthers(const NavMeshAgent& agent, const Vector3& point) const {
  constexpr float kSame = 0.01f, kStep = 0.05f;
  constexpr int kTries = 16;
  auto taken = [&](const Vector3& p) {
    for (int i = 0; i < crowd_->getAgentCount(); ++i) {
      const dtCrowdAgent* other = crowd_->getAgent(i);
      if (other->active && other->params.userData != &agent &&
          Vec3::SqrMagnitude(Vec3::Flat(p - V(other->npos))) < kSame * kSame)
        return true;
    }
    return false;
  };
  // Candidates spiral out from the point, each turned by the golden angle from the last.
  Vector3 candidate = point;
  for (int k = 1; k <= kTries && taken(candidate); ++k) {
    const float angle = 2.39996f * static_cast<float>(k);
    const Vector3 aside = point + Vector3(std::cos(angle), 0, std::sin(angle)) * (kStep * k);
    // Snapping to the mesh can land on a taken spot again, hence the new test each round. With no
    // mesh there, the original point comes back and the next turn is tried, the steps growing from
    // 0.05 to 0.8.
    if (!Nearest(agent, aside, candidate)) candidate = point;
  }
  return candidate;
}

bool NavCrowd::Place(NavMeshAgent& agent, const Vector3& position) {
  Vector3 nearest;
  bool found = Nearest(agent, position, nearest);
  // The old entry goes even when no mesh is near: an agent moved off the mesh must not be steered
  // on from its former place.
  RemoveFromCrowd(agent);
  if (!found) {
    agent.hasPath_ = false;
    return false;
  }
  nearest = AwayFromOthers(agent, nearest);
  dtCrowdAgentParams params = Params(agent);
  agent.slot_ = crowd_->addAgent(F(nearest), &params);
  if (agent.slot_ < 0) {
    Log::Error("NavMeshAgent '" + agent.gameObject().Path() + "': the crowd is full (" +
               std::to_string(kMaxAgents) + " agents)");
    return false;
  }
  if (agent.updatePosition) {
    Vector3 p = nearest + Vec3::up * agent.baseOffset;
    agent.transform().SetPosition(p);
    // Noting the position and the pose version keeps BeforeStep from taking this write for a move
    // made by others.
    agent.lastWritten_ = p;
    agent.written_ = agent.transform().poseVersion();
  }
  // The fresh entry has no route, so the one the agent was following is planned again from its new
  // place.
  if (agent.hasPath_) PlanPath(agent, agent.target_);
  return true;
}

// Finds the route at once and writes it into the crowd's agent instead of filing a move request,
// so hasPath_ and destination_ are already set when it returns true.
bool NavCrowd::PlanPath(NavMeshAgent& agent, const Vector3& target) {
  agent.target_ = target;
  if (!crowd_ || agent.slot_ < 0) return false;
  dtCrowdAgent* ag = crowd_->getEditableAgent(agent.slot_);
  const NavMesh::Impl& m = mesh_->impl();
  dtNavMeshQuery& q = *m.query;
  dtPolyRef endRef = 0;
  Vector3 end;
  q.findNearestPoly(F(target), F(kDestinationExtents), &m.filter, &endRef, &end.x);
  dtPolyRef startRef = ag->corridor.getFirstPoly();
  if (!endRef || !startRef) return false;

  dtPolyRef path[kMaxPath];
  int npath = 0;
  dtStatus status =
      q.findPath(startRef, endRef, ag->npos, F(end), &m.filter, path, &npath, kMaxPath);
  if (dtStatusFailed(status) || npath == 0) return false;
  bool reached = path[npath - 1] == endRef;
  // A search cut short (node pool or path buffer) keeps the real target: the crowd replans
  // as the agent nears the end of what was found. An unreachable target becomes the nearest
  // reachable point.
  bool truncated =
      dtStatusDetail(status, DT_OUT_OF_NODES) || dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
  Vector3 pathEnd = end;
  if (!reached) q.closestPointOnPoly(path[npath - 1], F(end), &pathEnd.x, nullptr);

  ag->corridor.setCorridor(F(pathEnd), path, npath);
  ag->boundary.reset();
  ag->partial = !reached;
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;
  // For a target on an island the route cannot enter, this is the last polygon found, and
  // destination_ becomes the point on it closest to the target.
  ag->targetRef = reached || truncated ? endRef : path[npath - 1];
  dtVcopy(ag->targetPos, reached || truncated ? F(end) : F(pathEnd));
  ag->targetPathqRef = DT_PATHQ_INVALID;
  ag->targetReplan = false;
  ag->targetReplanTime = 0;

  agent.hasPath_ = true;
  agent.destination_ = V(ag->targetPos);
  return true;
}

void NavCrowd::ResetPath(NavMeshAgent& agent) {
  agent.hasPath_ = false;
  if (crowd_ && agent.slot_ >= 0) crowd_->resetMoveTarget(agent.slot_);
}

const dtCrowdAgent* NavCrowd::Agent(const NavMeshAgent& agent) const {
  return crowd_ && agent.slot_ >= 0 ? crowd_->getAgent(agent.slot_) : nullptr;
}

float NavCrowd::RemainingDistance(const NavMeshAgent& agent) const {
  if (!agent.hasPath_ || !crowd_ || agent.slot_ < 0) return 0;
  dtCrowdAgent* ag = crowd_->getEditableAgent(agent.slot_);
  const NavMesh::Impl& m = mesh_->impl();
  constexpr int kCorners = 32;
  float corners[kCorners * 3];
  unsigned char flags[kCorners];
  dtPolyRef polys[kCorners];
  int n = ag->corridor.findCorners(corners, flags, polys, kCorners, m.query, &m.filter);
  float d = 0;
  const float* from = ag->npos;
  for (int i = 0; i < n; ++i) {
    d += dtVdist(from, &corners[i * 3]);
    from = &corners[i * 3];
  }
  // The straight piece stands in for what the corners leave out, when there are none or the last
  // one is not the route's end. Legs of 3 and 4 up to the end give 7.
  if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) d += dtVdist(from, ag->targetPos);
  return d;
}

void NavCrowd::BeforeStep(NavMeshAgent& agent) {
  Transform& t = agent.transform();
  // The version is a cheap first test; the position then decides, and a shift of more than 0.0001
  // counts as a move made by others, which puts the agent on the mesh anew.
  if (agent.updatePosition && t.poseVersion() != agent.written_) {
    agent.written_ = t.poseVersion();
    Vector3 p = t.position();
    if (Vec3::SqrMagnitude(p - agent.lastWritten_) > 1e-8f) {
      Place(agent, p - Vec3::up * agent.baseOffset);
      if (agent.slot_ < 0) return;
    }
  }
  const dtCrowdAgent* ag = crowd_->getAgent(agent.slot_);
  dtCrowdAgentParams params = Params(agent);
  // A stopped agent on its way somewhere is steered at speed 0, and every velocity avoidance
  // could sample for it is 0 too: skip the sampling (a crowd's costliest part).
  if (params.maxSpeed == 0 && ag->targetState == DT_CROWDAGENT_TARGET_VALID)
    params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
  if (!SameParams(params, ag->params)) crowd_->updateAgentParameters(agent.slot_, &params);
}

void NavCrowd::AfterStep(NavMeshAgent& agent, float dt) {
  const dtCrowdAgent* ag = crowd_->getAgent(agent.slot_);
  if (agent.hasPath_) {
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
      ResetPath(agent);
    } else if (ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
      // The crowd keeps just the next few corners, so the distance left is known here only once
      // the last of them is the route's end. With a stoppingDistance of 0 the agent arrives within
      // 0.1.
      float d = 0;
      const float* from = ag->npos;
      for (int i = 0; i < ag->ncorners; ++i) {
        d += dtVdist(from, &ag->cornerVerts[i * 3]);
        from = &ag->cornerVerts[i * 3];
      }
      if (d <= std::max(agent.stoppingDistance, kArrived)) ResetPath(agent);
    }
  }
  Transform& t = agent.transform();
  Quaternion rotation = t.rotation();
  Vector3 flat(ag->vel[0], 0, ag->vel[2]);
  // At a speed of 0.01 or less the agent keeps its facing, since so small a velocity gives no
  // steady direction. An angularSpeed of 120 over 0.02 s turns it by 2.4 degrees at most.
  if (agent.updateRotation && Vec3::SqrMagnitude(flat) > 1e-4f)
    rotation = Quat::RotateTowards(rotation, Quat::LookRotation(flat), agent.angularSpeed * dt);
  if (agent.updatePosition) {
    Vector3 p = V(ag->npos) + Vec3::up * agent.baseOffset;
    t.SetPositionAndRotation(p, rotation);
    agent.lastWritten_ = p;
  } else if (agent.updateRotation) {
    t.SetRotation(rotation);
  }
  // Read after the writes above, so that the next BeforeStep sees only changes made since.
  agent.written_ = t.poseVersion();
}

void NavCrowd::Step(float dt) {
  if (!crowd_ || !(dt > 0)) return;
  for (NavMeshAgent* a : agents_)
    if (a->slot_ >= 0) BeforeStep(*a);
  crowd_->update(dt, nullptr);
  // The slot is tested again because BeforeStep may have taken an agent off the crowd.
  for (NavMeshAgent* a : agents_)
    if (a->slot_ >= 0) AfterStep(*a, dt);
}

void NavCrowd::Clear() {
  // Agents can outlive this call; with slot -1, a later Unregister leaves the crowd alone.
  for (NavMeshAgent* a : agents_) a->slot_ = -1, a->hasPath_ = false;
  agents_.clear();
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  mesh_.reset();
}

}  // namespace engine
