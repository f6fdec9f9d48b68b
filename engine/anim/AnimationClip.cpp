/*
 * Builds a clip's events and joint tracks, from code or from JSON, and samples them. Both routes
 * end in the same sorted event list and in per-channel arrays of times and values that run in
 * parallel. To sample, the caller wraps the time first; SampleWrapped then finds the two keys
 * around it for each channel and blends them. That key search is binary and relies on ascending
 * times: ReadTrack checks the order, while the Add...Key methods append and leave it to the
 * caller.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/AnimJson.h"

namespace engine {

AnimationClip::AnimationClip(std::string n, float len, bool lp)
    : name(std::move(n)), length(len), loop(lp) {}

void AnimationClip::AddEvent(float time, std::string functionName) {
  AnimationEvent e{time, std::move(functionName)};
  // upper_bound places the new event behind those already stored at the same time, so events
  // sharing a time keep the order in which they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
}

// The reference points into tracks_, so it holds only until a track for another joint is added,
// which may move the vector.
JointTrack& AnimationClip::Track(std::string_view joint) {
  for (JointTrack& t : tracks_)
    if (t.joint == joint) return t;
  JointTrack& t = tracks_.emplace_back();
  t.joint = std::string(joint);
  return t;
}

void AnimationClip::AddRotationKey(std::string_view joint, float time, const Quaternion& rotation) {
  KeyCurve<Quaternion>& c = Track(joint).rotation;
  c.times.push_back(time);
  // Normalized here because SampleWrapped hands out a key's value as it stands when the time falls
  // on that key.
  c.values.push_back(glm::normalize(rotation));
}

void AnimationClip::AddEulerKey(std::string_view joint, float time, const Vector3& euler) {
  AddRotationKey(joint, time, Quat::Euler(euler));
}

void AnimationClip::AddPositionKey(std::string_view joint, float time, const Vector3& position) {
  KeyCurve<Vector3>& c = Track(joint).position;
  c.times.push_back(time);
  c.values.push_back(position);
}

void AnimationClip::AddScaleKey(std::string_view joint, float time, const Vector3& scale) {
  KeyCurve<Vector3>& c = Track(joint).scale;
  c.times.push_back(time);
  c.values.push_back(scale);
}

float AnimationClip::WrapTime(float time) const {
  if (loop && length > 0) {
    // fmod keeps the sign of its input: with length 1, -0.25 stays -0.25 and adding the length
    // makes it 0.75. A time equal to the length becomes 0.
    time = std::fmod(time, length);
    return time < 0 ? time + length : time;
  }
  return std::clamp(time, 0.f, length);
}

namespace {

// The keys around `time` and the blend factor between them.
struct Span {
  size_t a = 0, b = 0;
  float f = 0;
};

Span Locate(const std::vector<float>& times, float time, bool loop, float length,
            KeyInterpolation interpolation) {
  const size_t n = times.size();
  Span s;
  // Finds the first key later than `time`, so between keys times[a] <= time < times[b]. Of two
  // keys at the same time the later one becomes `a`, which lets a curve jump.
  auto next = std::upper_bound(times.begin(), times.end(), time);
  if (next == times.begin()) return s;
  if (next == times.end()) {
    s.a = s.b = n - 1;
    // Past its last key a loop blends back towards the first. With keys at 0 and 0.4 in a clip of
    // length 1, time 0.7 sees a gap of 0.6 and gets f = 0.5.
    if (loop && n > 1 && times[s.a] < length) {
      s.b = 0;
      float gap = length - times[s.a] + times[0];
      s.f = gap > 0 ? (time - times[s.a]) / gap : 0;
    }
  } else {
    s.b = static_cast<size_t>(next - times.begin());
    s.a = s.b - 1;
    float span = times[s.b] - times[s.a];
    s.f = span > 0 ? (time - times[s.a]) / span : 0;
  }
  s.f = std::clamp(s.f, 0.f, 1.f);
  // Eases in and out of each key: 0.25 becomes 0.15625, while 0, 0.5 and 1 stay put.
  if (interpolation == KeyInterpolation::Smooth) s.f = s.f * s.f * (3 - 2 * s.f);
  return s;
}

}  // namespace

void AnimationClip::SampleWrapped(size_t index, float time, JointPose& pose) const {
  const JointTrack& t = tracks_[index];
  // A channel without keys leaves its part of `pose` untouched, so the caller's value shows
  // through.
  if (!t.rotation.empty()) {
    Span s = Locate(t.rotation.times, time, loop, length, t.interpolation);
    const Quaternion& qa = t.rotation.values[s.a];
    if (s.a == s.b || s.f == 0) {
      pose.rotation = qa;
    } else {
      // Keys are close together: a normalized lerp on the short arc is indistinguishable from
      // a slerp there and far cheaper.
      Quaternion qb = t.rotation.values[s.b];
      // q and -q are the same rotation; flipping one when the dot product is negative keeps the
      // blend on the shorter way round.
      if (glm::dot(qa, qb) < 0) qb = -qb;
      pose.rotation = glm::normalize(qa * (1 - s.f) + qb * s.f);
    }
  }
  if (!t.position.empty()) {
    Span s = Locate(t.position.times, time, loop, length, t.interpolation);
    pose.position = glm::mix(t.position.values[s.a], t.position.values[s.b], s.f);
  }
  if (!t.scale.empty()) {
    Span s = Locate(t.scale.times, time, loop, length, t.interpolation);
    pose.scale = glm::mix(t.scale.values[s.a], t.scale.values[s.b], s.f);
  }
}

namespace {
using namespace animjson;

void ReadTrack(AnimationClip& clip, const nlohmann::json& jt) {
  std::string joint = String(jt, "joint");
  if (joint.empty()) Fail("a track needs a \"joint\"");
  // A joint listed twice continues the same track, so the order check also runs against the keys
  // of the earlier entry.
  JointTrack& track = clip.Track(joint);
  std::string interp = String(jt, "interpolation", "linear");
  if (interp == "smooth")
    track.interpolation = KeyInterpolation::Smooth;
  else if (interp != "linear")
    Fail("track \"" + joint + "\": interpolation must be \"linear\" or \"smooth\"");
  // Each key gives any of "rotation" (or "euler"), "position" and "scale"; a channel's keys
  // must ascend in time.
  auto ascending = [&](const std::vector<float>& times, float time) {
    // Equal times pass, so a channel may hold a step.
    if (!times.empty() && time < times.back())
      Fail("track \"" + joint + "\": keys must be in ascending time");
  };
  for (const nlohmann::json& k : ArrayOr(jt, "keys")) {
    float time = Number(k, "time", 0);
    if (k.contains("rotation") || k.contains("euler")) {
      ascending(track.rotation.times, time);
      track.rotation.times.push_back(time);
      track.rotation.values.push_back(k.contains("rotation")
                                          ? QuatOf(k.at("rotation"), "rotation")
                                          : Quat::Euler(Vec3Of(k.at("euler"), "euler")));
    }
    if (k.contains("position")) {
      ascending(track.position.times, time);
      track.position.times.push_back(time);
      track.position.values.push_back(Vec3Of(k.at("position"), "position"));
    }
    if (k.contains("scale")) {
      ascending(track.scale.times, time);
      track.scale.times.push_back(time);
      track.scale.values.push_back(Vec3Of(k.at("scale"), "scale"));
    }
  }
}
}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j,
                                                       std::string* error) {
  // Errors raised anywhere below end in the catch, so a half-built clip is dropped and the caller
  // gets null with the message.
  try {
    if (!j.is_object()) Fail("a clip must be an object");
    auto clip = std::make_shared<AnimationClip>(String(j, "name"), Number(j, "length", 1),
                                                Bool(j, "loop", false));
    if (clip->name.empty()) Fail("a clip needs a \"name\"");
    // Written as a negation so that NaN is refused as well.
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
