#pragma once
// Named clips played directly, without a state machine (props, soldiers, UI buttons): Play,
// CrossFade, Stop, per-clip wrap mode, speed and layer. Higher layers cover lower ones by
// their weight; within a layer, weights above a total of 1 are shared out. Clip events fire
// as with the Animator. Evaluated by AnimationSystem after routines, in scaled time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEventQueue.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/PoseBuffer.h"
#include "engine/core/Component.h"

namespace engine {

// Default: the clip's own loop flag. Once: stops at the end and rewinds. ClampForever: holds
// the last frame and keeps playing.
enum class WrapMode { Default, Once, Loop, ClampForever };

class AnimationState {
 public:
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float time = 0;  // seconds; grows past the length in a loop
  float speed = 1;
  float weight = 0;
  WrapMode wrapMode = WrapMode::Default;
  int layer = 0;
  bool enabled = false;  // playing

  float length() const { return clip ? clip->length : 0.f; }
  float normalizedTime() const { return clip && clip->length > 0 ? time / clip->length : 0.f; }

 private:
  friend class Animation;
  float fadeTarget = 1;
  float fadeRate = 0;  // weight per second towards fadeTarget; 0 when not fading
  bool stopWhenFaded = false;
  bool entered = false;
  std::vector<int> trackJoints;
};

class Animation : public Component, private AnimationSystem::Driver {
 public:
  Animation() = default;
  ~Animation() override;

  std::shared_ptr<const AnimationClip> clip;  // played by Play() and at start
  bool playAutomatically = true;          // play `clip` when first enabled, unless something plays
  WrapMode wrapMode = WrapMode::Default;  // for states that leave theirs at Default
  // Seconds: the joints are posed at most this often, while clip times, fades and events still
  // advance every frame. For a figure far from the camera, where a pose kept for a frame is not
  // seen; 0 poses every frame.
  float poseInterval = 0;

  // Adds (or replaces) a named state for the clip; the name defaults to the clip's.
  AnimationState* AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
  AnimationState* operator[](std::string_view name) { return GetState(name); }
  AnimationState* GetState(std::string_view name);  // null when absent
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  // Play stops the other states of the same layer; a state already playing is not rewound.
  // False (with a warning) when there is no such clip.
  bool Play();
  bool Play(std::string_view name);
  // Fades `name` in and the other states of its layer out over fadeLength seconds.
  void CrossFade(std::string_view name, float fadeLength = 0.3f);
  void Stop();  // every state, rewound
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;

  void Evaluate(float deltaTime) override;
  nlohmann::json Describe() const override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  WrapMode WrapOf(const AnimationState& s) const;
  void StopState(AnimationState& s);
  void Bind();
  void Pose();

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<std::string> joints_;
  PoseBuffer pose_;
  bool needsBind_ = true;
  float sincePose_ = Mathf::Infinity;  // s since the joints were last posed
  AnimationEventQueue events_;
  uint64_t generation_ = 0;
  bool autoPlayDone_ = false;  // grows when clips are added or removed
};

}  // namespace engine
