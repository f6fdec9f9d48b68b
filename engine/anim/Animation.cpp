/*
 * Plays named clips on an object's joints, mixing them by layer and weight. AddClip, Play and
 * CrossFade only change the states; Evaluate then moves time and fades forward, collects events,
 * writes the pose when it is due, stops finished clips and fires the events last. Adding a clip
 * marks the joint binding as stale, and the next Evaluate rebuilds it before use. The component is
 * registered with AnimationSystem while enabled.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

Animation::~Animation() {
  AnimationSystem::Remove(this);
}

void Animation::OnEnable() {
  AnimationSystem::Add(this);
  // The default clip starts when the component is first enabled, unless a script has
  // already chosen what plays.
  if (autoPlayDone_) return;
  // Set even if nothing starts, so enabling the component again later never autoplays.
  autoPlayDone_ = true;
  if (playAutomatically && clip && !isPlaying()) Play();
}
void Animation::OnDisable() {
  AnimationSystem::Remove(this);
}

// An existing name keeps its state, with its time and weight, and only swaps the clip. States are
// held by unique_ptr, so returned pointers stay valid as the list grows. A null clip adds nothing
// and returns null.
AnimationState* Animation::AddClip(std::shared_ptr<const AnimationClip> c, std::string name) {
  if (!c) return nullptr;
  if (name.empty()) name = c->name;
  AnimationState* s = GetState(name);
  if (!s) {
    states_.push_back(std::make_unique<AnimationState>());
    s = states_.back().get();
    s->name = std::move(name);
  }
  s->clip = std::move(c);
  ++generation_;
  needsBind_ = true;
  return s;
}

AnimationState* Animation::GetState(std::string_view name) {
  for (auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

bool Animation::Play() {
  if (!clip) return false;
  for (auto& s : states_)
    if (s->clip == clip) return Play(s->name);
  return Play(AddClip(clip)->name);
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = GetState(name);
  if (!target) {
    Log::Warning("Animation on \"" + gameObject().Path() + "\": no clip \"" + std::string(name) +
                 "\" to play");
    return false;
  }
  for (auto& s : states_)
    if (s.get() != target && s->layer == target->layer) StopState(*s);
  // A state that is already enabled keeps its time, so calling Play again every frame does not
  // restart the clip.
  if (!target->enabled) {
    target->time = 0;
    target->entered = true;
  }
  target->enabled = true;
  target->weight = 1;
  target->fadeRate = 0;
  target->stopWhenFaded = false;
  return true;
}

// Weights move at 1 / fadeLength per second: with 0.25 the rate is 4, so a 0.05 s frame moves them
// by 0.2. Only states on the target's layer fade out. A target that is already enabled fades on
// from its present weight.
void Animation::CrossFade(std::string_view name, float fadeLength) {
  AnimationState* target = GetState(name);
  if (!target || fadeLength <= 0) {
    Play(name);
    return;
  }
  for (auto& s : states_) {
    if (s.get() == target || s->layer != target->layer || !s->enabled) continue;
    s->fadeTarget = 0;
    s->fadeRate = 1 / fadeLength;
    s->stopWhenFaded = true;
  }
  if (!target->enabled) {
    target->time = 0;
    target->weight = 0;
    target->entered = true;
  }
  target->enabled = true;
  target->fadeTarget = 1;
  target->fadeRate = 1 / fadeLength;
  target->stopWhenFaded = false;
}

void Animation::StopState(AnimationState& s) {
  s.enabled = false;
  s.time = 0;
  s.weight = 0;
  s.fadeRate = 0;
  s.stopWhenFaded = false;
}

void Animation::Stop() {
  for (auto& s : states_) StopState(*s);
}

bool Animation::IsPlaying(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name == name) return s->enabled;
  return false;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

// The state's own mode wins, then the component's, and the clip's loop flag decides if both are
// Default.
WrapMode Animation::WrapOf(const AnimationState& s) const {
  WrapMode m = s.wrapMode != WrapMode::Default ? s.wrapMode : wrapMode;
  if (m == WrapMode::Default) m = s.clip->loop ? WrapMode::Loop : WrapMode::Once;
  return m;
}

// Builds one list of distinct joints for all clips and gives each track its index there. If one
// clip moves Hip and Knee and the next Knee and Foot, the list is Hip, Knee, Foot and the second
// clip gets 1, 2.
void Animation::Bind() {
  needsBind_ = false;
  joints_.clear();
  for (auto& s : states_) {
    s->trackJoints.clear();
    for (const JointTrack& t : s->clip->tracks()) {
      auto it = std::find(joints_.begin(), joints_.end(), t.joint);
      if (it == joints_.end()) it = joints_.insert(joints_.end(), t.joint);
      s->trackJoints.push_back(static_cast<int>(it - joints_.begin()));
    }
  }
  pose_.Bind(transform(), std::span<const std::string>(joints_.data(), joints_.size()));
}

void Animation::Evaluate(float dt) {
  if (!isActiveAndEnabled() || states_.empty()) return;
  if (needsBind_) Bind();

  bool anyFinished = false;
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled) continue;
    const float len = s.clip->length;
    const float prev = s.time;
    s.time += dt * s.speed;
    const WrapMode wrap = WrapOf(s);
    double from = prev, to = s.time;
    // Time may run past the end, but the event interval may not. In a 2 s clip, a step from 1.95
    // to 2.05 covers 1.95 to 2, and later steps shrink to the single point 2. Loops pass their
    // unwrapped times.
    if (wrap != WrapMode::Loop) {
      from = std::clamp(from, 0.0, static_cast<double>(len));
      to = std::clamp(to, 0.0, static_cast<double>(len));
    }
    s.clip->ForEachEvent(from, to, s.entered, wrap == WrapMode::Loop,
                         [&](const AnimationEvent& e) { events_.Push(e); });
    s.entered = false;
    if (s.fadeRate > 0) {
      s.weight = Mathf::MoveTowards(s.weight, s.fadeTarget, s.fadeRate * dt);
      if (s.weight == s.fadeTarget) {
        s.fadeRate = 0;
        if (s.stopWhenFaded && s.weight <= 0) StopState(s);
      }
    }
    // Only noted here: stopping the state now would clear its time and weight before Pose could
    // use them. The test below 0 covers clips played backwards.
    if (wrap == WrapMode::Once && (s.time >= len || s.time < 0)) anyFinished = true;
  }

  // Within a frame's rounding of the interval: 1/30 s is posed every second frame at 60.
  constexpr float kIntervalSlack = 1e-4f;
  sincePose_ += dt;
  if (anyFinished || sincePose_ + kIntervalSlack >= poseInterval) {  // a clip's last pose kept
    sincePose_ = 0;
    Pose();
  }

  // Done after Pose, so the clip's end has been written to the joints before its state is reset.
  if (anyFinished)
    for (auto& s : states_)
      if (s->enabled && WrapOf(*s) == WrapMode::Once && (s->time >= s->clip->length || s->time < 0))
        StopState(*s);

  // A callback may change this component. The check given to Fire turns false once a clip has been
  // added or the component is no longer active and enabled.
  const uint64_t generation = generation_;
  events_.Fire(gameObject(), [&] { return generation == generation_ && isActiveAndEnabled(); });
}

// The states' clips, layer by layer from the lowest, onto the joints.
void Animation::Pose() {
  pose_.BeginFrame();
  int layer = INT_MIN;
  bool first = true;
  // Each pass finds the lowest layer above the last one that has a state with weight; layers need
  // not be sorted or consecutive.
  for (;;) {
    int next = INT_MAX;
    bool found = false;
    for (auto& s : states_)
      if (s->enabled && s->weight > 0 && (first || s->layer > layer) && s->layer <= next) {
        next = s->layer;
        found = true;
      }
    if (!found) break;
    first = false;
    layer = next;
    float sum = 0;
    for (auto& s : states_)
      if (s->enabled && s->layer == layer) sum += s->weight;
    // Weights are scaled down only when they exceed 1 together: 1 and 0.5 become about 0.67 and
    // 0.33, while a lone 0.4 stays 0.4.
    const float scale = sum > 1 ? 1 / sum : 1;
    pose_.BeginLayer();
    for (auto& s : states_) {
      if (!s->enabled || s->layer != layer) continue;
      const float len = s->clip->length;
      float t = s->time;
      if (WrapOf(*s) == WrapMode::Loop) {
        // fmod keeps the sign, so a time of -0.5 in a 2 s clip is moved up to 1.5.
        t = std::fmod(t, len);
        if (t < 0) t += len;
      } else {
        t = std::clamp(t, 0.f, len);
      }
      pose_.AddClip(*s->clip, s->trackJoints, t, s->weight * scale);
    }
    pose_.MergeOverride(1, {});
  }
  pose_.Write();
}

nlohmann::json Animation::Describe() const {
  nlohmann::json playing = nlohmann::json::array();
  for (const auto& s : states_)
    if (s->enabled)
      playing.push_back({{"clip", s->name}, {"time", s->time}, {"weight", s->weight}});
  return {{"object", gameObject().Path()}, {"playing", std::move(playing)}};
}

}  // namespace engine
