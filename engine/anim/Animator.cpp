/*
 * Plays a controller's state machine on one object: each evaluation advances the layers, works out
 * root motion, writes the joint pose, adjusts it with IK and fires the clip events met on the way.
 * StepLayer does the timing: Advance moves a state's normalized time and collects events, and
 * transitions are looked for only while no blend is running. Parameters are the shared input, read
 * through ParamOf by blend trees, speeds and conditions. Handlers called midway may replace the
 * controller, so controllerGeneration_ is compared after them before layers or clips are used
 * again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/JointIK.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
using PT = AnimatorControllerParameterType;

// Normalized time counts passes, so a loop uses only its fraction: 2.25 in a clip of 2 s is 0.5 s.
// Other clips hold their first or last frame outside 0 to 1.
float ClipTime(double nt, const AnimationClip& clip) {
  if (clip.loop) {
    double f = nt - std::floor(nt);
    return static_cast<float>(f * clip.length);
  }
  return static_cast<float>(std::clamp(nt, 0.0, 1.0) * clip.length);
}

// Clip seconds passed between two normalized times (a clip that does not loop stops at its end).
double ClipSeconds(double from, double to, const AnimationClip& clip) {
  // From 0.9 to 1.1 in a clip of 2 s is 0.4 s when it loops, but 0.2 s when it stops at its end.
  if (!clip.loop) {
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
  }
  return (to - from) * clip.length;
}
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetRuntimeAnimatorController(std::move(controller));
}

Animator::~Animator() {
  // Remove ignores a driver that is not registered, so this may follow OnDisable.
  AnimationSystem::Remove(this);
}

void Animator::OnEnable() {
  AnimationSystem::Add(this);
}
void Animator::OnDisable() {
  AnimationSystem::Remove(this);
}

// --- controller and parameters ----------------------------------------------------------------

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> c) {
  if (c == controller_) return;
  controller_ = std::move(c);
  // Lets an evaluation in progress notice that its layers and clips have been replaced.
  ++controllerGeneration_;
  layers_.clear();
  paramSlot_.clear();
  // Entries survive a change of controller with their values; only the declared mark is renewed
  // below. A value set before the controller arrives is thus kept instead of the default, provided
  // the type matches.
  for (Param& p : params_) p.declared = false;
  needsBind_ = true;
  if (!controller_) return;
  // Leaves layers_ empty, so there is nothing to evaluate.
  if (!controller_->finalized()) {
    Log::Error("Animator: controller \"" + controller_->name +
               "\" is not finalized and animates nothing");
    return;
  }
  for (const AnimatorControllerParameter& cp : controller_->parameters) {
    Param* p = FindParam(cp.name);
    // A stored value of another type cannot be carried over, so the entry starts again from the
    // controller's default.
    if (p && p->type != cp.type) {
      *p = Param{cp.name, cp.type};
      p->f = cp.defaultFloat;
      p->i = cp.defaultInt;
      p->b = cp.defaultBool;
    } else if (!p) {
      params_.push_back(Param{cp.name, cp.type, cp.defaultFloat, cp.defaultInt, cp.defaultBool});
      p = &params_.back();
    }
    p->declared = true;
  }
  // Maps the controller's parameter order to positions in params_, which may also hold older
  // entries in a different order.
  for (const AnimatorControllerParameter& cp : controller_->parameters)
    paramSlot_.push_back(static_cast<int>(FindParam(cp.name) - params_.data()));

  const size_t children = controller_->maxBlendChildren();
  const size_t joints = controller_->joints().size();
  layers_.resize(controller_->layers.size());
  for (size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorControllerLayer& cl = controller_->layers[i];
    Layer& l = layers_[i];
    l.weight = i == 0 ? 1.f : std::clamp(cl.defaultWeight, 0.f, 1.f);
    // Sized for the controller's largest blend tree, so Measure can fill the weights of any state
    // without allocating.
    l.current.weights.assign(children, 0.f);
    l.next.weights.assign(children, 0.f);
    if (!cl.maskJoints.empty()) {
      // One flag per joint in the order of controller_->joints(), the same list that Bind gives to
      // the pose buffer. Without mask joints the mask stays empty.
      l.mask.assign(joints, 0);
      for (int j : cl.maskJoints) l.mask[static_cast<size_t>(j)] = 1;
    }
    Enter(l.current, cl.defaultStateIndex, 0);
  }
}

Animator::Param* Animator::FindParam(std::string_view name) {
  for (Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}
const Animator::Param* Animator::FindParam(std::string_view name) const {
  for (const Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

Animator::Param& Animator::Declare(std::string_view name, PT type) {
  // An existing entry is returned whatever its type, which is why SetFloat and SetInteger look at
  // p.type before storing. An unknown name gets an entry below, so its warning is not repeated on
  // the next call.
  if (Param* p = FindParam(name)) return *p;
  if (controller_)
    Log::Warning("Animator on \"" + gameObject().name() + "\": controller \"" + controller_->name +
                 "\" has no parameter \"" + std::string(name) + "\"");
  // Growing the store may move entries; paramSlot_ holds indices, so it stays right.
  params_.push_back(Param{std::string(name), type});
  return params_.back();
}

const Animator::Param& Animator::ParamOf(int controllerIndex) const {
  return params_[static_cast<size_t>(paramSlot_[static_cast<size_t>(controllerIndex)])];
}

void Animator::SetFloat(std::string_view name, float value) {
  if (!std::isfinite(value)) return;
  Param& p = Declare(name, PT::Float);
  // The value goes into the field that an Int parameter is read from, cut towards zero: 2.9 is
  // stored as 2.
  if (p.type == PT::Int)
    p.i = static_cast<int>(value);
  else
    p.f = value;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float dt) {
  if (!std::isfinite(value) || !std::isfinite(dampTime) || !std::isfinite(dt)) return;
  Param& p = Declare(name, PT::Float);
  if (p.type == PT::Int || dampTime <= 0) return SetFloat(name, value);
  // Covers a share of the remaining distance that stays below 1, so a long frame cannot overshoot.
  // With dampTime 0.1 and dt 0.1, going from 0 to 1 gives 0.5, then 0.75.
  if (dt > 0) p.f += (value - p.f) * (dt / (dampTime + dt));
}

void Animator::SetBool(std::string_view name, bool value) {
  Declare(name, PT::Bool).b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  Param& p = Declare(name, PT::Int);
  if (p.type == PT::Float)
    p.f = static_cast<float>(value);
  else
    p.i = value;
}
void Animator::SetTrigger(std::string_view name) {
  // The flag outlasts the frame: it waits until StartTransition takes a transition that tests it,
  // or until it is reset.
  Declare(name, PT::Trigger).b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(name)) p->b = false;
}

float Animator::GetFloat(std::string_view name) const {
  const Param* p = FindParam(name);
  return !p ? 0.f : p->type == PT::Int ? static_cast<float>(p->i) : p->f;
}
bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && p->b;
}
int Animator::GetInteger(std::string_view name) const {
  const Param* p = FindParam(name);
  return !p ? 0 : p->type == PT::Float ? static_cast<int>(p->f) : p->i;
}
bool Animator::HasParameter(std::string_view name) const {
  const Param* p = FindParam(name);
  // Entries made only by a setter, or left from an earlier controller, do not count.
  return p && p->declared;
}

// --- layers and states ------------------------------------------------------------------------

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // The base layer always weighs 1.
  if (layer <= 0 || layer >= layerCount() || !std::isfinite(weight)) return;
  layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.f, 1.f);
}

const AnimatorState& Animator::StateOf(size_t layer, int state) const {
  return controller_->layers[layer].states[static_cast<size_t>(state)];
}

AnimatorStateInfo Animator::Info(size_t layer, const StatePlayback& p) const {
  AnimatorStateInfo info;
  if (p.state < 0) return info;
  const AnimatorState& s = StateOf(layer, p.state);
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.shortNameHash;
  info.layerPathHash = s.layerPathHash;
  info.tagHash = s.tagHash;
  info.normalizedTime = static_cast<float>(p.nt);
  info.length = p.length;
  info.speed = s.speed;
  info.speedMultiplier = s.speedParameterIndex >= 0 ? ParamOf(s.speedParameterIndex).f : 1.f;
  info.loop = p.loop;
  info.valid = true;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return Info(static_cast<size_t>(layer), layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  // Outside a blend `next` still holds what the last swap left there, so it must not be reported.
  if (!IsInTransition(layer)) return {};
  return Info(static_cast<size_t>(layer), layers_[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].inTransition;
}

// With a negative `layer` the lowest layer that has the state wins. On failure the result and
// `stateIndex` are both -1.
int Animator::ResolveLayer(std::string_view state, int layer, int& stateIndex) const {
  stateIndex = -1;
  if (!usable()) return -1;
  if (layer >= 0) {
    if (layer >= layerCount()) return -1;
    stateIndex = controller_->layers[static_cast<size_t>(layer)].FindState(state);
    return stateIndex >= 0 ? layer : -1;
  }
  for (int i = 0; i < layerCount(); ++i) {
    stateIndex = controller_->layers[static_cast<size_t>(i)].FindState(state);
    if (stateIndex >= 0) return i;
  }
  return -1;
}

void Animator::Enter(StatePlayback& p, int state, float normalizedTime) {
  p.state = state;
  // Equal times mean that no root motion is due until the first Advance. The entered mark makes
  // that Advance include an event lying exactly at the start time.
  p.nt = p.prevNt = normalizedTime;
  p.entered = true;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int s;
  int li = ResolveLayer(state, layer, s);
  if (li < 0) {
    Log::Warning("Animator on \"" + gameObject().name() + "\": no state \"" + std::string(state) +
                 "\" to play");
    return;
  }
  Layer& l = layers_[static_cast<size_t>(li)];
  // Negative infinity asks for the state without a restart: if it is already current and no blend
  // runs, nothing happens, otherwise it starts at 0. Any other value restarts even the current
  // state.
  if (std::isinf(normalizedTime) && normalizedTime < 0) {
    if (l.current.state == s && !l.inTransition) return;
    normalizedTime = 0;
  }
  l.inTransition = false;
  Enter(l.current, s, normalizedTime);
  // Measured at once, so state info read before the next evaluation has the new state's length and
  // loop flag.
  Measure(static_cast<size_t>(li), l.current);
}

void Animator::BeginBlend(size_t li, int state, float seconds, float offset) {
  Layer& l = layers_[li];
  // An instant change. Taking it here also keeps `duration` above 0 for the divisions by it in
  // Evaluate.
  if (seconds <= 0) {
    l.inTransition = false;
    Enter(l.current, state, offset);
    Measure(li, l.current);
    return;
  }
  // The former source lands in `next` and is overwritten by Enter below, so a layer never blends
  // more than two states.
  if (l.inTransition) std::swap(l.current, l.next);  // the state being entered takes over
  l.inTransition = true;
  l.duration = seconds;
  l.elapsed = 0;
  Enter(l.next, state, offset);
  Measure(li, l.next);
}

// --- evaluation ---------------------------------------------------------------------------------

void Animator::Measure(size_t li, StatePlayback& p) {
  const AnimatorState& s = StateOf(li, p.state);
  if (s.blendTree) {
    const BlendTree& bt = *s.blendTree;
    float x = ParamOf(bt.parameterIndex).f;
    float y = bt.parameterYIndex >= 0 ? ParamOf(bt.parameterYIndex).f : 0.f;
    // Covers only this tree's children; the buffer may be longer, and the entries behind them are
    // not read.
    std::span<float> w(p.weights.data(), bt.children.size());
    bt.Weights(x, y, w);
    // The children share one normalized time, so the state's length is the weighted mean of
    // theirs. Lengths 1.2 and 0.8 with weights 0.25 and 0.75 give 0.9 s; a timeScale of 2 on the
    // second makes it 0.6 s.
    float len = 0;
    for (size_t i = 0; i < bt.children.size(); ++i)
      len += w[i] * bt.children[i].clip->length / bt.children[i].timeScale;
    // Advance divides by the length, so it must not reach 0.
    p.length = std::max(len, 1e-4f);
    p.loop = bt.children[0].clip->loop;
  } else if (s.clip) {
    p.length = s.clip->length;
    p.loop = s.clip->loop;
  } else {
    // A state without motion lasts one second, so its normalized time counts seconds at rate 1 and
    // exit times still work.
    p.length = 1;
    p.loop = false;
  }
}

void Animator::Advance(size_t li, StatePlayback& p, float dt) {
  const AnimatorState& s = StateOf(li, p.state);
  // Measured on every step because the parameters, and with them the blend weights and length, may
  // have changed since the last one.
  Measure(li, p);
  float rate = s.speed;
  if (s.speedParameterIndex >= 0) rate *= ParamOf(s.speedParameterIndex).f;
  p.prevNt = p.nt;
  // At speed 2 in a state of 4 s, a dt of 0.1 adds 0.05.
  p.nt += static_cast<double>(dt) * rate / p.length;
  // Upper layers at weight 0 keep time but fire no events. This must come before the entered mark
  // is cleared, since CollectEvents reads it.
  if (li == 0 || layers_[li].weight > 0) CollectEvents(li, p);
  p.entered = false;
}

bool Animator::ExitReached(const StatePlayback& p, float exitTime) const {
  // Without looping, or from 1 upwards, the exit stays open once it is reached.
  if (!p.loop || exitTime >= 1) return p.nt >= exitTime;
  // A looping state offers its exit once per pass, at the exit time.
  return std::floor(p.nt - exitTime) > std::floor(p.prevNt - exitTime);
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  // The first failing condition decides, and a transition without conditions passes.
  for (const AnimatorCondition& c : t.conditions) {
    const Param& p = ParamOf(c.parameterIndex);
    float v = p.type == PT::Float ? p.f : static_cast<float>(p.i);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = p.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !p.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = v < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::StartTransition(size_t li, const AnimatorStateTransition& t) {
  // Triggers are used up only here, once the transition is certain, so one that is tested but not
  // taken stays set.
  for (const AnimatorCondition& c : t.conditions) {
    const Param& p = ParamOf(c.parameterIndex);
    if (p.type == PT::Trigger) const_cast<Param&>(p).b = false;
  }
  const Layer& l = layers_[li];
  // A duration that is not fixed is a share of the current state's length: 0.25 of a 2 s state
  // blends for 0.5 s. Advance has just measured that length.
  float seconds = t.hasFixedDuration ? t.duration : t.duration * l.current.length;
  BeginBlend(li, t.destinationIndex, seconds, t.offset);
}

void Animator::StepLayer(size_t li, float dt) {
  Layer& l = layers_[li];
  const AnimatorControllerLayer& cl = controller_->layers[li];
  Advance(li, l.current, dt);
  if (l.inTransition) {
    Advance(li, l.next, dt);
    l.elapsed += dt;
    // The swap also exchanges the weight buffers, so nothing is copied. Transitions out of the new
    // state are looked at from the next step on, because this one returns.
    if (l.elapsed >= l.duration) {
      std::swap(l.current, l.next);
      l.inTransition = false;
    }
    return;
  }
  // Any-state transitions go before the state's own, and in both lists the first one that matches
  // wins.
  for (const AnimatorStateTransition& t : cl.anyStateTransitions) {
    // Without this check a condition that stays true would enter the same state again after each
    // blend.
    if (t.destinationIndex == l.current.state && !t.canTransitionToSelf) continue;
    if (t.hasExitTime && !ExitReached(l.current, t.exitTime)) continue;
    if (!ConditionsHold(t)) continue;
    StartTransition(li, t);
    return;
  }
  for (const AnimatorStateTransition& t : StateOf(li, l.current.state).transitions) {
    if (t.hasExitTime && !ExitReached(l.current, t.exitTime)) continue;
    if (!ConditionsHold(t)) continue;
    StartTransition(li, t);
    return;
  }
}

// Events of a blend tree come from its heaviest child only, so blended gaits do not step twice.
void Animator::CollectEvents(size_t li, const StatePlayback& p) {
  const AnimatorState& s = StateOf(li, p.state);
  const AnimationClip* clip = s.clip.get();
  if (s.blendTree) {
    size_t best = 0;
    // On a tie the child with the lower index is kept.
    for (size_t i = 1; i < s.blendTree->children.size(); ++i)
      if (p.weights[i] > p.weights[best]) best = i;
    clip = s.blendTree->children[best].clip.get();
  }
  if (!clip || clip->events().empty()) return;
  // The state's normalized time is turned into seconds of this clip, whose length may differ from
  // the blended one.
  double from = p.prevNt * clip->length, to = p.nt * clip->length;
  // Once the clip has ended, both bounds sit at its length and the range is empty, so an event at
  // the very end fires once. Playing backwards fires none, as ForEachEvent returns when `to` is
  // below `from`.
  if (!clip->loop) {
    from = std::clamp(from, 0.0, static_cast<double>(clip->length));
    to = std::clamp(to, 0.0, static_cast<double>(clip->length));
  }
  clip->ForEachEvent(from, to, p.entered, clip->loop,
                     [this](const AnimationEvent& e) { events_.Push(e); });
}

void Animator::AddPose(size_t li, const StatePlayback& p, float weight) {
  if (weight <= 0) return;
  const AnimatorState& s = StateOf(li, p.state);
  if (s.blendTree) {
    const BlendTree& bt = *s.blendTree;
    // The children are sampled at one normalized time, each scaled to its own length, so that
    // cycles of different lengths stay in phase.
    for (size_t i = 0; i < bt.children.size(); ++i) {
      const BlendTreeChild& c = bt.children[i];
      const size_t ci = static_cast<size_t>(c.clipIndex);
      pose_.AddClip(*c.clip, controller_->trackJoints(ci), ClipTime(p.nt, *c.clip),
                    weight * p.weights[i]);
    }
  } else if (s.clip) {
    pose_.AddClip(*s.clip, controller_->trackJoints(static_cast<size_t>(s.clipIndex)),
                  ClipTime(p.nt, *s.clip), weight);
  }
}

void Animator::AddRootMotion(size_t li, const StatePlayback& p, float weight, Vector3& local,
                             float& degrees) const {
  if (weight <= 0) return;
  const AnimatorState& s = StateOf(li, p.state);
  // Root motion is velocity times the clip seconds passed in this step, not the frame time, so it
  // follows the playback rate and stops with a clip that does not loop.
  auto add = [&](const AnimationClip& clip, float w) {
    float secs = static_cast<float>(ClipSeconds(p.prevNt, p.nt, clip));
    local += clip.rootVelocity * (secs * w);
    degrees += clip.rootAngularVelocity * secs * w;
  };
  if (s.blendTree) {
    for (size_t i = 0; i < s.blendTree->children.size(); ++i)
      if (p.weights[i] > 0) add(*s.blendTree->children[i].clip, weight * p.weights[i]);
  } else if (s.clip) {
    add(*s.clip, weight);
  }
}

void Animator::Bind() {
  needsBind_ = false;
  const auto& joints = controller_->joints();
  pose_.Bind(transform(), std::span<const std::string>(joints.data(), joints.size()));
  auto find = [&](const std::string& name) -> Handle<GameObject> {
    Transform* t = PoseBuffer::FindJoint(transform(), name);
    return t ? &t->gameObject() : nullptr;
  };
  // A joint that is not found leaves a null handle, and ApplyIK then skips the chain or head it
  // belongs to.
  for (IKJoints& c : chains_)
    for (int i = 0; i < 3; ++i) c.joints[i] = find(c.names[i]);
  head_.joints[0] = find(head_.names[0]);
}

void Animator::SetIKChain(AvatarIKGoal goal, std::string upper, std::string middle,
                          std::string end) {
  // The saved rotations belong to the joints bound now, so they must go back before Bind replaces
  // the handles.
  UndoIK();
  IKJoints& c = chains_[Goal(goal)];
  c.names[0] = std::move(upper);
  c.names[1] = std::move(middle);
  c.names[2] = std::move(end);
  needsBind_ = true;
}

void Animator::SetLookAtJoint(std::string joint) {
  UndoIK();
  head_.names[0] = std::move(joint);
  needsBind_ = true;
}

void Animator::UndoIK() {
  auto undo = [](IKJoints& c) {
    // Restores only what ApplyIK changed; the flag keeps a second call from overwriting later
    // rotations with old ones.
    if (!c.applied) return;
    c.applied = false;
    for (int i = 2; i >= 0; --i)
      if (GameObject* o = c.joints[i].get()) o->transform().SetLocalRotation(c.before[i]);
  };
  for (IKJoints& c : chains_) undo(c);
  undo(head_);
}

void Animator::ApplyIK() {
  auto save = [](IKJoints& c, int count) {
    for (int i = 0; i < count; ++i) c.before[i] = c.joints[i]->transform().localRotation();
    c.applied = true;
  };
  for (size_t g = 0; g < 4; ++g) {
    IKJoints& c = chains_[g];
    const IKGoal& goal = ik_[g];
    // Either weight alone is enough to run the chain; with both at 0 the animated pose stays.
    if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
    if (!c.joints[0] || !c.joints[1] || !c.joints[2]) continue;
    // Saved before solving, so UndoIK can bring back the pose as it was without IK.
    save(c, 3);
    Transform& end = c.joints[2]->transform();
    JointIK::SolveTwoBone(c.joints[0]->transform(), c.joints[1]->transform(), end, goal.position,
                          goal.positionWeight);
    // Comes after the two-bone solve, which turns the joints above the end and would carry its
    // rotation along.
    if (goal.rotationWeight > 0)
      end.SetRotation(Quat::Slerp(end.rotation(), goal.rotation, goal.rotationWeight));
  }
  if (lookAt_.weight > 0 && head_.joints[0]) {
    save(head_, 1);
    JointIK::LookAt(head_.joints[0]->transform(), lookAt_.position,
                    lookAt_.weight * lookAt_.headWeight, lookAt_.clampWeight);
  }
}

bool Animator::HasRootMotionReceiver() {
  const auto& components = gameObject().components();
  // The dynamic_cast scan is repeated only when the number of components differs from the last one
  // seen, so an ordinary frame costs one comparison.
  if (components.size() != receiverCheckCount_) {
    receiverCheckCount_ = components.size();
    hasReceiver_ = std::any_of(components.begin(), components.end(), [](const auto& c) {
      return dynamic_cast<const RootMotionReceiver*>(c.get()) != nullptr;
    });
  }
  return hasReceiver_;
}

void Animator::FireEvents() {
  if (events_.empty()) return;
  // Handlers may swap the controller or switch this animator off: keep the clips alive and
  // drop the rest once the state they came from is gone.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  const uint64_t generation = controllerGeneration_;
  events_.Fire(gameObject(),
               [&] { return generation == controllerGeneration_ && isActiveAndEnabled(); });
}

void Animator::Evaluate(float deltaTime) {
  // Reset before the early return, so a player that is switched off or has no usable controller
  // reports no motion.
  deltaPosition_ = Vector3{0};
  deltaRotation_ = Quat::identity;
  velocity_ = Vector3{0};
  if (!usable() || !isActiveAndEnabled()) return;
  if (needsBind_) Bind();
  const uint64_t generation = controllerGeneration_;
  float dt = deltaTime * speed;
  if (!std::isfinite(dt)) dt = 0;

  for (size_t li = 0; li < layers_.size(); ++li) StepLayer(li, dt);

  // Root motion from the base layer.
  Vector3 local{0};
  float degrees = 0;
  {
    const Layer& base = layers_[0];
    // The blend weight runs from 0 to 1 over the duration: 0.1 s into a blend of 0.4 s, the old
    // state counts 0.75 and the new one 0.25.
    float tw = base.inTransition ? std::clamp(base.elapsed / base.duration, 0.f, 1.f) : 0.f;
    AddRootMotion(0, base.current, 1 - tw, local, degrees);
    if (base.inTransition) AddRootMotion(0, base.next, tw, local, degrees);
  }
  // For a turn of 10 degrees in this frame the local motion is rotated by 5, then by the object's
  // own rotation into world space.
  if (local != Vector3{0} || degrees != 0) {
    Transform& t = transform();
    deltaRotation_ = Quat::AngleAxis(degrees, Vec3::up);
    // Turning and moving happen together over the frame: move along the mid-frame heading.
    deltaPosition_ = t.rotation() * Quat::AngleAxis(degrees * 0.5f, Vec3::up) * local;
    // Divided by the unscaled deltaTime, so a playback `speed` of 2 shows up as twice the
    // velocity.
    if (deltaTime > 0) velocity_ = deltaPosition_ / deltaTime;
  }

  // Pose.
  pose_.BeginFrame();
  for (size_t li = 0; li < layers_.size(); ++li) {
    const Layer& l = layers_[li];
    const float w = li == 0 ? 1.f : l.weight;
    // A hidden layer is not posed, but StepLayer has still advanced it, so it is up to date when
    // its weight rises again.
    if (w <= 0) continue;
    pose_.BeginLayer();
    float tw = l.inTransition ? std::clamp(l.elapsed / l.duration, 0.f, 1.f) : 0.f;
    AddPose(li, l.current, 1 - tw);
    if (l.inTransition) AddPose(li, l.next, tw);
    std::span<const char> mask(l.mask.data(), l.mask.size());
    // The base layer has nothing below to add to, so it overrides even when marked Additive.
    if (controller_->layers[li].blending == AnimatorLayerBlendingMode::Additive && li > 0)
      pose_.MergeAdditive(w, mask);
    else
      pose_.MergeOverride(w, mask);
  }

  GameObject& object = gameObject();
  if (HasRootMotionReceiver()) {
    // With a receiver present the motion is left to the handlers and applyRootMotion is not
    // consulted. The size is read again on each turn, since a handler may add components.
    for (size_t i = 0; i < object.components().size(); ++i) {
      Component* c = object.components()[i].get();
      if (c->isActiveAndEnabled()) c->OnAnimatorMove();
    }
  } else if (applyRootMotion && (local != Vector3{0} || degrees != 0)) {
    Transform& t = transform();
    t.SetPositionAndRotation(t.position() + deltaPosition_, t.rotation() * deltaRotation_);
  }
  // A handler that swapped the controller or switched the animator off ends this evaluation.
  const auto interrupted = [&] {
    if (generation == controllerGeneration_ && isActiveAndEnabled()) return false;
    // The queued events point into clips that may have gone with the old controller, so they are
    // dropped, not fired later.
    events_.Clear();
    return true;
  };
  if (interrupted()) return;
  // Last frame's IK must be off before the new pose is written; otherwise a joint that no clip
  // drives would keep its bend and be bent further each frame.
  UndoIK();
  pose_.Write();

  bool ikReset = false;
  for (size_t li = 0; li < layers_.size(); ++li) {
    if (!controller_->layers[li].ikPass) continue;
    // Goals last for one evaluation: the first IK layer clears the weights, so handlers set them
    // anew each time. Later IK layers keep what earlier ones set.
    if (!ikReset) {
      ikReset = true;
      for (IKGoal& g : ik_) g.positionWeight = g.rotationWeight = 0;
      lookAt_.weight = 0;
      bodyPosition_ = transform().position();
    }
    for (size_t i = 0; i < object.components().size(); ++i) {
      Component* c = object.components()[i].get();
      if (c->isActiveAndEnabled()) c->OnAnimatorIK(static_cast<int>(li));
    }
    // Checked before the loop goes on, as layers_ and controller_ may have changed under it.
    if (interrupted()) return;
  }
  // Solved once, after all IK layers have had their say. Without such a layer the stored goals
  // have no effect.
  if (ikReset) ApplyIK();
  // Fired last, so handlers see the finished pose.
  FireEvents();
}

nlohmann::json Animator::Describe() const {
  nlohmann::json j{{"object", gameObject().Path()},
                   {"controller", controller_ ? controller_->name : std::string()},
                   {"speed", speed}};
  nlohmann::json layers = nlohmann::json::array();
  // State names come from the controller, so the layers are listed only while it is usable.
  for (size_t li = 0; li < layers_.size() && usable(); ++li) {
    const Layer& l = layers_[li];
    nlohmann::json e{{"state", StateOf(li, l.current.state).fullPath},
                     {"normalizedTime", l.current.nt},
                     {"weight", li == 0 ? 1.f : l.weight}};
    if (l.inTransition) e["next"] = StateOf(li, l.next.state).fullPath;
    layers.push_back(std::move(e));
  }
  j["layers"] = std::move(layers);
  return j;
}

// --- IK ------------------------------------------------------------------------------------------

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
  ik_[Goal(goal)].position = position;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  // Clamped because ApplyIK uses the weight directly as a blend factor.
  ik_[Goal(goal)].positionWeight = std::clamp(weight, 0.f, 1.f);
}
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
  lookAt_.weight = std::clamp(weight, 0.f, 1.f);
  lookAt_.bodyWeight = std::clamp(bodyWeight, 0.f, 1.f);
  lookAt_.headWeight = std::clamp(headWeight, 0.f, 1.f);
  lookAt_.eyesWeight = std::clamp(eyesWeight, 0.f, 1.f);
  lookAt_.clampWeight = std::clamp(clampWeight, 0.f, 1.f);
}

}  // namespace engine
