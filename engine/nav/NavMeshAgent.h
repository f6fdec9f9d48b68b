#pragma once
// An object that walks the active navmesh, steered by the crowd so agents avoid one another.
// The agent joins the crowd when enabled (if it is close enough to the mesh: isOnNavMesh) and
// leaves it when disabled, forgetting its destination. Each navigation step it writes its
// object's position (updatePosition) and turns it towards its velocity (updateRotation);
// moving the transform by hand places the agent there. Paths are found at once, so pathPending
// is always false and remainingDistance is valid as soon as SetDestination returns.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;          // m/s, the most the agent walks
  float acceleration = 8;      // m/s^2
  float angularSpeed = 120;    // degrees/s when turning towards its velocity
  float radius = 0.5f;         // m, for avoidance (up to 2)
  float height = 2;            // m
  float stoppingDistance = 0;  // m: the path ends this close to the destination
  float baseOffset = 0;        // m: the object's pivot above the mesh surface
  bool updatePosition = true;
  bool updateRotation = true;
  bool isStopped = false;  // holds the agent on its path; clear it to go on

  // Plans a path to the mesh point nearest `target` (within 8 m sideways, 64 m up or down).
  // False when the agent is off the mesh or the target has no mesh near it.
  bool SetDestination(const Vector3& target);
  void ResetPath();
  // Moves the agent (and its object) to the mesh point at `position`; false, nothing moved,
  // when there is no mesh there. A destination it had is planned again from there.
  bool Warp(const Vector3& position);

  bool isOnNavMesh() const;
  bool hasPath() const { return hasPath_; }  // false again once the agent has arrived
  bool pathPending() const { return false; }
  Vector3 destination() const { return destination_; }  // the reachable end of the path
  Vector3 velocity() const;
  // Along the path corners to the destination; 0 without a path.
  float remainingDistance() const;

  void OnEnable() override;
  void OnDisable() override;
  ~NavMeshAgent() override;

 private:
  friend class NavCrowd;
  int slot_ = -1;         // index in the crowd, -1 when off the mesh or not in a crowd
  uint64_t written_ = 0;  // the transform's pose version after our last write
  Vector3 lastWritten_{0};
  bool hasPath_ = false;
  Vector3 target_{0};  // as asked, for planning again after a warp
  Vector3 destination_{0};
};

}  // namespace engine
