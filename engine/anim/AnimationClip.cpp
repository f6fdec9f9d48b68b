#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/AnimJson.h"

namespace engine {

AnimationClip::AnimationClip(std::string n, float len, bool lp)
    : name(std::move(n)), length(len), loop(lp) {}

void AnimationClip::AddEvent(float time, std::string functionName) {
  AnimationEvent e{time, std::move(functionName)};
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
}

JointTrack& AnimationClip::Track(std::string_view joint) {
  for (JointTrack& t : tracks_)
    if (t.joint == joint) return t;
  JointTrack& t = tracks_.emplace_back();
  t.joint = std::string(joint);
  return t;
}

void AnimationClip::AddRotationKey(std::string_view joint, float time, const Quaternion& rotation) {
  JointTrack& t = Track(joint);
  t.times.push_back(time);
  t.rotations.push_back(glm::normalize(rotation));
}

void AnimationClip::AddEulerKey(std::string_view joint, float time, const Vector3& euler) {
  AddRotationKey(joint, time, Quat::Euler(euler));
}

void AnimationClip::AddKey(std::string_view joint, float time, const Quaternion& rotation,
                           const Vector3& position) {
  JointTrack& t = Track(joint);
  t.times.push_back(time);
  t.rotations.push_back(glm::normalize(rotation));
  t.positions.push_back(position);
}

float AnimationClip::WrapTime(float time) const {
  if (loop && length > 0) {
    time = std::fmod(time, length);
    return time < 0 ? time + length : time;
  }
  return std::clamp(time, 0.f, length);
}

void AnimationClip::Sample(size_t index, float time, Quaternion& rotation,
                           Vector3& position) const {
  SampleWrapped(index, WrapTime(time), rotation, position);
}

void AnimationClip::SampleWrapped(size_t index, float time, Quaternion& rotation,
                                  Vector3& position) const {
  const JointTrack& t = tracks_[index];
  const size_t n = t.times.size();
  if (n == 0) return;
  const bool hasPos = t.positions.size() == n;
  size_t a, b;
  float f;
  auto next = std::upper_bound(t.times.begin(), t.times.end(), time);
  if (next == t.times.begin()) {
    a = b = 0;
    f = 0;
  } else if (next == t.times.end()) {
    a = n - 1;
    if (loop && n > 1 && t.times[a] < length) {
      b = 0;
      float gap = length - t.times[a] + t.times[0];
      f = gap > 0 ? (time - t.times[a]) / gap : 0;
    } else {
      b = a;
      f = 0;
    }
  } else {
    b = static_cast<size_t>(next - t.times.begin());
    a = b - 1;
    float span = t.times[b] - t.times[a];
    f = span > 0 ? (time - t.times[a]) / span : 0;
  }
  if (a == b) {
    rotation = t.rotations[a];
    if (hasPos) position = t.positions[a];
    return;
  }
  f = std::clamp(f, 0.f, 1.f);
  if (t.interpolation == KeyInterpolation::Smooth) f = f * f * (3 - 2 * f);
  // Keys are close together: a normalized lerp on the short arc is indistinguishable from a
  // slerp there and far cheaper.
  const Quaternion& qa = t.rotations[a];
  Quaternion qb = t.rotations[b];
  if (glm::dot(qa, qb) < 0) qb = -qb;
  rotation = glm::normalize(qa * (1 - f) + qb * f);
  if (hasPos) position = glm::mix(t.positions[a], t.positions[b], f);
}

namespace {
using namespace animjson;

void ReadTrack(AnimationClip& clip, const nlohmann::json& jt) {
  std::string joint = String(jt, "joint");
  if (joint.empty()) Fail("a track needs a \"joint\"");
  JointTrack& track = clip.Track(joint);
  std::string interp = String(jt, "interpolation", "linear");
  if (interp == "smooth")
    track.interpolation = KeyInterpolation::Smooth;
  else if (interp != "linear")
    Fail("track \"" + joint + "\": interpolation must be \"linear\" or \"smooth\"");
  const nlohmann::json& keys = ArrayOr(jt, "keys");
  bool withPositions = false;
  for (size_t i = 0; i < keys.size(); ++i) {
    const nlohmann::json& k = keys[i];
    float time = Number(k, "time", 0);
    if (!track.times.empty() && time < track.times.back())
      Fail("track \"" + joint + "\": keys must be in ascending time");
    Quaternion q = Quat::identity;
    if (k.contains("rotation"))
      q = QuatOf(k.at("rotation"), "rotation");
    else if (k.contains("euler"))
      q = Quat::Euler(Vec3Of(k.at("euler"), "euler"));
    bool hasPos = k.contains("position");
    if (i == 0) withPositions = hasPos;
    if (hasPos != withPositions)
      Fail("track \"" + joint + "\": give a position on every key or on none");
    track.times.push_back(time);
    track.rotations.push_back(q);
    if (hasPos) track.positions.push_back(Vec3Of(k.at("position"), "position"));
  }
}
}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j,
                                                       std::string* error) {
  try {
    if (!j.is_object()) Fail("a clip must be an object");
    auto clip = std::make_shared<AnimationClip>(String(j, "name"), Number(j, "length", 1),
                                                Bool(j, "loop", false));
    if (clip->name.empty()) Fail("a clip needs a \"name\"");
    if (!(clip->length > 0)) Fail("clip \"" + clip->name + "\": length must be above 0");
    if (j.contains("rootVelocity"))
      clip->rootVelocity = Vec3Of(j.at("rootVelocity"), "rootVelocity");
    clip->rootAngularVelocity = Number(j, "rootAngularVelocity", 0);
    for (const nlohmann::json& e : ArrayOr(j, "events")) {
      float t = Number(e, "time", 0);
      std::string fn = String(e, "function");
      if (fn.empty()) Fail("clip \"" + clip->name + "\": an event needs a \"function\"");
      if (t < 0 || t > clip->length)
        Fail("clip \"" + clip->name + "\": event \"" + fn + "\" lies outside the clip");
      clip->AddEvent(t, std::move(fn));
    }
    for (const nlohmann::json& jt : ArrayOr(j, "tracks")) ReadTrack(*clip, jt);
    return clip;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

}  // namespace engine
