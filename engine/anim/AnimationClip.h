#pragma once
// A clip: length, looping, root motion (a constant velocity in the character's local space),
// events that call named operations at given times, and joint tracks (local rotation and
// optionally position keys per joint name) for procedural models. Clips are immutable once
// shared with animators; build them, then hand them out as shared_ptr<const AnimationClip>.
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

struct AnimationEvent {
  float time = 0;            // seconds from the clip's start, within [0, length]
  std::string functionName;  // operation called on the object's components
};

enum class KeyInterpolation { Linear, Smooth };

// Keys of one channel, in ascending time; empty when the track leaves that channel alone.
template <typename T>
struct KeyCurve {
  std::vector<float> times;
  std::vector<T> values;
  bool empty() const { return times.empty(); }
};

// What a track drives on one joint (local space), by name.
struct JointTrack {
  std::string joint;  // a descendant's name, or a path of names ("Hips/Spine")
  KeyInterpolation interpolation = KeyInterpolation::Linear;
  KeyCurve<Quaternion> rotation;
  KeyCurve<Vector3> position;
  KeyCurve<Vector3> scale;
};

// A joint's local pose; Sample overwrites only the channels the track has.
struct JointPose {
  Quaternion rotation{1, 0, 0, 0};
  Vector3 position{0};
  Vector3 scale{1};
};

class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string name, float length, bool loop = false);

  std::string name;
  float length = 1;  // seconds, > 0
  bool loop = false;
  Vector3 rootVelocity{0};        // m/s in the character's local space
  float rootAngularVelocity = 0;  // degrees/s about the character's up axis

  void AddEvent(float time, std::string functionName);  // kept sorted by time
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Keys for `joint` (a track is made on first use); each channel's keys in ascending time.
  void AddRotationKey(std::string_view joint, float time, const Quaternion& rotation);
  void AddEulerKey(std::string_view joint, float time, const Vector3& eulerDegrees);
  void AddPositionKey(std::string_view joint, float time, const Vector3& position);
  void AddScaleKey(std::string_view joint, float time, const Vector3& scale);
  JointTrack& Track(std::string_view joint);
  const std::vector<JointTrack>& tracks() const { return tracks_; }

  float WrapTime(float time) const;  // into [0, length]
  // Sample with a time already wrapped.
  void SampleWrapped(size_t index, float time, JointPose& pose) const;

  // Calls `fire(event)` for every event whose time lies in (from, to] of unwrapped clip time
  // (seconds), or in [from, to] when `includeFrom`. When `looping`, the events repeat every
  // length, so a long step fires an event once per pass (at most 64 passes in one call).
  template <typename F>
  void ForEachEvent(double from, double to, bool includeFrom, bool looping, F&& fire) const;

  // Reads a clip object (see AnimatorController::FromJson for the format). Returns null and
  // sets `error` on bad data.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::string* error);

 private:
  std::vector<AnimationEvent> events_;
  std::vector<JointTrack> tracks_;
};

template <typename F>
void AnimationClip::ForEachEvent(double from, double to, bool includeFrom, bool looping,
                                 F&& fire) const {
  if (events_.empty() || to < from || (to == from && !includeFrom)) return;
  if (!looping || !(length > 0)) {
    for (const AnimationEvent& e : events_) {
      double t = e.time;
      if ((t > from || (includeFrom && t == from)) && t <= to) fire(e);
    }
    return;
  }
  double len = length;
  auto firstPass = static_cast<long long>(std::floor(from / len));
  auto lastPass = static_cast<long long>(std::floor(to / len));
  if (lastPass - firstPass > 64) firstPass = lastPass - 64;
  for (long long pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEvent& e : events_) {
      double t = static_cast<double>(pass) * len + e.time;
      if ((t > from || (includeFrom && t == from)) && t <= to) fire(e);
    }
  }
}

}  // namespace engine
