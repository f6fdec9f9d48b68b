/*
 * Moves an object along its waypoints by spending each frame's distance, speed times frame time,
 * on as many legs as it covers. Update ends a timed pause, walks the legs and calls the handlers
 * on the way, then turns the object. moving_ and paused_ are kept apart, so Resume cannot restart
 * a path that was stopped or has ended.
 */
#include "engine/motion/PathMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void PathMover::SetWaypoints(std::vector<Vector3> positions) {
  waypoints_.clear();
  for (const Vector3& p : positions) waypoints_.push_back({p, {}});
  if (next_ >= waypointCount()) next_ = 0;
}

Vector3 PathMover::WaypointPosition(int index) const {
  const Waypoint& w = waypoints_.at(static_cast<size_t>(index));
  GameObject* o = w.object.get();
  return o ? o->transform().position() : w.position;
}

void PathMover::StartMoving() {
  if (waypoints_.empty()) {
    Log::Warning("PathMover on '" + gameObject().Path() + "' has no waypoints to move along");
    return;
  }
  next_ = 0;
  moving_ = true;
  paused_ = false;
}

void PathMover::Stop() {
  moving_ = paused_ = false;
  next_ = 0;
}

void PathMover::Pause(float seconds) {
  if (!moving_) return;
  paused_ = true;
  pauseLeft_ = seconds > 0 ? seconds : 0;
}

void PathMover::Resume() {
  paused_ = false;
}

void PathMover::Start() {
  if (moveOnStart) StartMoving();
}

void PathMover::Face(const Vector3& direction) {
  if (!faceTravelDirection || Vec3::SqrMagnitude(direction) < 1e-10f) return;
  Quaternion look = Quat::LookRotation(direction);
  transform().SetRotation(turnSpeed > 0 ? Quat::RotateTowards(transform().rotation(), look,
                                                              turnSpeed * Time::deltaTime())
                                        : look);
}

void PathMover::Update() {
  if (!moving_) return;
  float dt = Time::deltaTime();
  if (paused_) {
    // A pause of 0 returns here each frame until it is resumed. Pause(0.05) at 0.02 s a frame
    // counts 0.03, 0.01, -0.01 and moves again on the third frame, with its full step.
    if (pauseLeft_ <= 0 || (pauseLeft_ -= dt) > 0) return;
    paused_ = false;
  }
  float step = speed * dt;
  Vector3 pos = transform().position(), heading(0);
  // Distance left at a waypoint carries on to the next one, so corners cost no time. The bound
  // ends a lap whose waypoints all coincide.
  for (int visits = 0; step > 0 && moving_ && !paused_ && visits <= waypointCount(); ++visits) {
    Vector3 to = WaypointPosition(next_) - pos;
    float len = Vec3::Magnitude(to);
    // A waypoint at the current position has no direction, so the heading of the leg before is
    // kept.
    if (len > 1e-6f) heading = to / len;
    if (len > step) {
      pos += heading * step;
      break;
    }
    pos = to + pos;
    step -= len;
    int reached = next_;
    bool last = ++next_ >= waypointCount();
    if (last) {
      next_ = 0;
      if (!loop) moving_ = false;
    }
    // Progress and position are brought up to date before the handlers run, so one that calls
    // Pause, Stop or StartMoving acts on the new state, and the loop condition obeys it.
    transform().SetPosition(pos);
    if (onWaypointReached) onWaypointReached(reached);
    if (last && onPathEnd) onPathEnd();
    pos = transform().position();  // a handler may have moved it
  }
  transform().SetPosition(pos);
  Face(heading);
}

}  // namespace engine
