#pragma once
// Plays an AnimatorController on its object: parameters, per-layer states and transitions,
// clip events, root motion, the IK pass and the joints' pose. Evaluated by AnimationSystem
// after routines; scripts set parameters in Update or FixedUpdate and read states any time.
//
// Each evaluation, per layer: time advances (state speed x animator speed), then the first
// transition whose conditions hold (Any State ones first) starts; a transition runs to its end
// and is not interrupted. Exit times of looping states are offered once per pass; of other
// states, held from that time on. Then root motion, the pose, OnAnimatorIK for layers with an
// IK pass, and last the clip events met during the step.
//
// Root motion: components that want it derive from RootMotionReceiver as well; when the object
// has one, every enabled component gets OnAnimatorMove() and reads deltaPosition() and
// deltaRotation() instead of the animator moving the transform. Without one, applyRootMotion
// moves the transform. Only the base layer carries root motion.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEventQueue.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/PoseBuffer.h"
#include "engine/core/Component.h"

namespace engine {

// Marks a component that takes the animator's root motion itself (in OnAnimatorMove).
class RootMotionReceiver {
 public:
  virtual ~RootMotionReceiver() = default;
};

// Kept for scripts and saved set-ups; evaluation always animates.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

class Animator : public Component, private AnimationSystem::Driver {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  ~Animator() override;

  float speed = 1;  // playback speed of every layer
  bool applyRootMotion = true;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

  // Swapping keeps every parameter's value by name (and type), restarts each layer in its
  // default state and resets layer weights to the new controller's. A controller that is not
  // finalized (or failed to) animates nothing.
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const {
    return controller_;
  }
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

  // Parameters. Names the controller lacks are kept (and reported once), so a later
  // controller that has them starts from the value set.
  void SetFloat(std::string_view name, float value);  // values that are not finite are ignored
  // Moves the value towards `value` as a first-order lag with time constant dampTime
  // (seconds): after dampTime about 63% of the way, after 3 x dampTime about 95%.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);  // stays set until a transition consumes it
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;  // declared by the current controller

  int layerCount() const { return static_cast<int>(layers_.size()); }
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // clamped to [0, 1]

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // invalid outside a transition
  bool IsInTransition(int layer) const;

  // Jumps to a state (cancelling a transition). layer -1: the first layer that has it.
  // normalizedTime -infinity keeps a state that is already playing, else starts at 0.
  void Play(std::string_view state, int layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity());

  // Root motion of the last evaluation: world-space displacement and rotation.
  Vector3 deltaPosition() const { return deltaPosition_; }
  Quaternion deltaRotation() const { return deltaRotation_; }
  Vector3 velocity() const { return velocity_; }

  // IK goals and look-at, set in OnAnimatorIK; weights return to 0 before each IK pass.
  struct IKGoal {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    float positionWeight = 0;
    float rotationWeight = 0;
  };
  struct LookAt {
    Vector3 position{0};
    float weight = 0, bodyWeight = 0, headWeight = 1, eyesWeight = 0, clampWeight = 0.5f;
  };
  void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  Vector3 GetIKPosition(AvatarIKGoal goal) const { return ik_[Goal(goal)].position; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return ik_[Goal(goal)].positionWeight; }
  Quaternion GetIKRotation(AvatarIKGoal goal) const { return ik_[Goal(goal)].rotation; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return ik_[Goal(goal)].rotationWeight; }
  void SetLookAtPosition(const Vector3& position) { lookAt_.position = position; }
  void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1,
                       float eyesWeight = 0, float clampWeight = 0.5f);
  const IKGoal& ikGoal(AvatarIKGoal goal) const { return ik_[Goal(goal)]; }
  const LookAt& lookAt() const { return lookAt_; }
  // The body's position for the IK pass: the object's position when the pass starts; a
  // script may move it (lowering the body over uneven ground) for the renderer.
  Vector3 bodyPosition() const { return bodyPosition_; }
  void SetBodyPosition(const Vector3& p) { bodyPosition_ = p; }

  // Joints the IK goals move once set (two-bone chains: hip, knee, ankle; shoulder, elbow,
  // wrist) and the joint the look-at turns (a head). Without them goals are only recorded.
  void SetIKChain(AvatarIKGoal goal, std::string upper, std::string middle, std::string end);
  void SetLookAtJoint(std::string joint);

  // Finds the joints again (after the model under the object changed).
  void Rebind() { needsBind_ = true; }

  // One evaluation step of `deltaTime` seconds (before animator speed).
  void Evaluate(float deltaTime) override;
  nlohmann::json Describe() const override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float f = 0;
    int i = 0;
    bool b = false;
    bool declared = false;
  };
  struct StatePlayback {
    int state = -1;
    double nt = 0, prevNt = 0;
    bool entered = false;
    float length = 1;  // seconds per pass at speed 1
    bool loop = false;
    std::vector<float> weights;  // blend tree children
  };
  struct Layer {
    StatePlayback current, next;
    bool inTransition = false;
    float duration = 0, elapsed = 0;
    float weight = 1;
    std::vector<char> mask;
  };

  // Joints moved by IK and their local rotations before it, put back before the next pose.
  struct IKJoints {
    std::string names[3];
    Handle<GameObject> joints[3];
    Quaternion before[3];
    bool applied = false;
  };
  static size_t Goal(AvatarIKGoal g) { return static_cast<size_t>(g); }
  void ApplyIK();
  void UndoIK();
  Param* FindParam(std::string_view name);
  const Param* FindParam(std::string_view name) const;
  Param& Declare(std::string_view name, AnimatorControllerParameterType type);
  const Param& ParamOf(int controllerIndex) const;
  bool usable() const { return controller_ && controller_->finalized(); }
  const AnimatorState& StateOf(size_t layer, int state) const;
  void Enter(StatePlayback& p, int state, float normalizedTime);
  void Measure(size_t layer, StatePlayback& p);  // blend weights and length
  void Advance(size_t layer, StatePlayback& p, float dt);
  bool ExitReached(const StatePlayback& p, float exitTime) const;
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  void StartTransition(size_t layer, const AnimatorStateTransition& t);
  void BeginBlend(size_t layer, int state, float seconds, float offset);
  void StepLayer(size_t layer, float dt);
  void CollectEvents(size_t layer, const StatePlayback& p);
  void AddPose(size_t layer, const StatePlayback& p, float weight);
  void AddRootMotion(size_t layer, const StatePlayback& p, float weight, Vector3& local,
                     float& degrees) const;
  AnimatorStateInfo Info(size_t layer, const StatePlayback& p) const;
  int ResolveLayer(std::string_view state, int layer, int& stateIndex) const;
  void Bind();
  bool HasRootMotionReceiver();
  void FireEvents();

  std::shared_ptr<const AnimatorController> controller_;
  uint64_t controllerGeneration_ = 0;
  std::vector<Param> params_;
  std::vector<int> paramSlot_;  // controller parameter index -> params_ index
  std::vector<Layer> layers_;
  PoseBuffer pose_;
  bool needsBind_ = true;
  AnimationEventQueue events_;
  size_t receiverCheckCount_ = static_cast<size_t>(-1);
  bool hasReceiver_ = false;

  Vector3 deltaPosition_{0};
  Quaternion deltaRotation_{1, 0, 0, 0};
  Vector3 velocity_{0};
  IKGoal ik_[4];
  IKJoints chains_[4];
  IKJoints head_;  // names[0] only
  LookAt lookAt_;
  Vector3 bodyPosition_{0};
};

}  // namespace engine
