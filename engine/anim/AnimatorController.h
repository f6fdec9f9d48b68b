#pragma once
// An animator's state machine as data: parameters with defaults, layers (weight, override or
// additive blending, an optional joint mask, an IK pass flag), states (full path name such as
// "WalkTree.TreeW", tag, speed, a clip or a blend tree) and transitions on parameter
// conditions and exit time. Build it in code or read it from JSON, then Finalize() it once;
// animators share a finalized controller as shared_ptr<const AnimatorController>.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BlendTree.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
  int parameterIndex = -1;  // set by Finalize
};

struct AnimatorStateTransition {
  std::string destination;  // a state's full path name in the same layer
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.75f;  // normalized time of the source state
  float duration = 0.25f;  // seconds, or a fraction of the source state without fixedDuration
  bool hasFixedDuration = true;
  float offset = 0;                  // normalized start time in the destination
  bool canTransitionToSelf = false;  // Any State transitions only
  int destinationIndex = -1;         // set by Finalize

  AnimatorStateTransition& When(AnimatorConditionMode mode, std::string parameter,
                                float threshold = 0);
  AnimatorStateTransition& ExitTime(float normalized);
  AnimatorStateTransition& Duration(float seconds);
};

struct AnimatorState {
  std::string name;      // the short name ("TreeW")
  std::string fullPath;  // sub-state-machine prefix and name ("WalkTree.TreeW")
  std::string tag;
  float speed = 1;
  std::string speedParameter;  // optional float multiplying speed
  std::shared_ptr<const AnimationClip> clip;
  std::unique_ptr<BlendTree> blendTree;  // used instead of clip when set
  std::vector<AnimatorStateTransition> transitions;

  int clipIndex = -1;            // set by Finalize
  int speedParameterIndex = -1;  // set by Finalize
  uint64_t fullPathHash = 0, shortNameHash = 0, layerPathHash = 0, tagHash = 0;

  AnimatorStateTransition& AddTransition(std::string destination);
  BlendTree& SetBlendTree(BlendTreeType type, std::string parameter, std::string parameterY = {});
};

enum class AnimatorLayerBlendingMode { Override, Additive };

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1;  // the base layer always counts as 1
  AnimatorLayerBlendingMode blending = AnimatorLayerBlendingMode::Override;
  bool ikPass = false;
  std::vector<std::string> mask;  // joints the layer drives; empty for all
  std::string defaultState;       // full path; the first state when empty
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;

  int defaultStateIndex = 0;    // set by Finalize
  std::vector<int> maskJoints;  // controller joint indices of `mask`, set by Finalize

  // The reference stays valid until the next AddState on this layer.
  AnimatorState& AddState(std::string fullPath, std::shared_ptr<const AnimationClip> clip = {});
  AnimatorStateTransition& AddAnyStateTransition(std::string destination);
  int FindState(std::string_view fullOrShortName) const;  // -1 when absent
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = {});

  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  AnimatorControllerParameter& AddFloat(std::string name, float value = 0);
  AnimatorControllerParameter& AddInt(std::string name, int value = 0);
  AnimatorControllerParameter& AddBool(std::string name, bool value = false);
  AnimatorControllerParameter& AddTrigger(std::string name);
  AnimatorControllerLayer& AddLayer(std::string name, float weight = 1);  // valid until next
  int FindParameter(std::string_view name) const;

  // Resolves names (states, parameters, clips, joints) and hashes. Returns an empty string
  // when the controller is sound, else what is wrong; an unsound one animates nothing.
  std::string Finalize();
  bool finalized() const { return finalized_; }

  // Every distinct clip of the states and blend trees, and every joint their tracks name;
  // trackJoints(c)[t] is the joint index of clip c's track t.
  const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }
  const std::vector<std::string>& joints() const { return joints_; }
  const std::vector<int>& trackJoints(size_t clip) const { return trackJoints_[clip]; }
  size_t maxBlendChildren() const { return maxChildren_; }

  // Clip lookup for FromJson: clips defined in the document come first, then this.
  using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(std::string_view)>;
  // Reads and finalizes a controller. On bad data returns null and sets `error`.
  //   {"name", "parameters": [{"name", "type": "float|int|bool|trigger", "default"}],
  //    "clips": [{"name", "length", "loop", "rootVelocity": [x,y,z], "rootAngularVelocity",
  //               "events": [{"time", "function"}],
  //               "tracks": [{"joint", "interpolation": "linear|smooth",
  //                           "keys": [{"time", "euler": [x,y,z] | "rotation": [x,y,z,w],
  //                                     "position": [x,y,z], "scale": [x,y,z]}]}]}],
  //    "layers": [{"name", "weight", "blending": "override|additive", "ikPass", "mask": [..],
  //                "defaultState", "anyState": [transition],
  //                "states": [{"name": "Sub.State", "tag", "speed", "speedParameter",
  //                            "clip": "name" | "blendTree": {"type": "1d|2d",
  //                               "parameter", "parameterY", "children": [{"clip",
  //                               "threshold" | "position": [x,y], "timeScale"}]},
  //                            "transitions": [transition]}]}]}
  //   transition: {"to", "conditions": [{"parameter", "mode": "if|ifNot|greater|less|equals|
  //                notEqual", "threshold"}], "hasExitTime", "exitTime", "duration",
  //                "fixedDuration", "offset", "canTransitionToSelf"}
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j,
                                                      const ClipResolver& clips,
                                                      std::string* error);

 private:
  int ClipIndex(const std::shared_ptr<const AnimationClip>& clip);
  bool finalized_ = false;
  std::vector<std::shared_ptr<const AnimationClip>> clips_;
  std::vector<std::string> joints_;
  std::vector<std::vector<int>> trackJoints_;
  size_t maxChildren_ = 1;
};

// The hash used for state names and tags (64-bit FNV-1a).
uint64_t AnimatorHash(std::string_view text);

}  // namespace engine
