#pragma once
// Moves its object along a list of waypoints at a set speed (scaled game time, every frame):
// start, stop, pause for N seconds (0: until resumed) and resume; once or looping; facing the
// direction of travel. Waypoints are world positions or objects (followed where they are now).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace engine {

class PathMover : public Component {
 public:
  float speed = 5;    // m/s
  bool loop = false;  // after the last waypoint, on to the first again
  bool faceTravelDirection = true;
  float turnSpeed = 0;       // degrees/s towards the travel direction; 0 turns at once
  bool moveOnStart = false;  // StartMoving when the component starts
  std::function<void(int)> onWaypointReached;  // with the waypoint's index
  std::function<void()> onPathEnd;             // at the last waypoint (every lap when looping)

  void SetWaypoints(std::vector<Vector3> positions);
  int waypointCount() const { return static_cast<int>(waypoints_.size()); }
  Vector3 WaypointPosition(int index) const;

  // From the object's position towards the first waypoint, then along the path.
  void StartMoving();
  // Halts and forgets the progress: the next StartMoving begins the path again.
  void Stop();
  // Halts where it is; for `seconds` of game time (then it goes on by itself), or until
  // Resume when 0. A later Pause replaces the earlier one. Ignored when not moving.
  void Pause(float seconds);
  void Resume();  // ends a pause; does nothing after Stop or at the end of the path

  bool isMoving() const { return moving_ && !paused_; }
  bool isPaused() const { return moving_ && paused_; }
  int nextWaypoint() const { return next_; }

  void Start() override;
  void Update() override;

 private:
  struct Waypoint {
    Vector3 position{0};
    Handle<GameObject> object;
  };
  void Face(const Vector3& direction);

  std::vector<Waypoint> waypoints_;
  int next_ = 0;
  bool moving_ = false;
  bool paused_ = false;
  float pauseLeft_ = 0;  // 0: until resumed
};

}  // namespace engine
