/*
 * Builds animator controllers, either through chained calls or from JSON, and prepares them for
 * playback. The builder calls record states, transitions, blend trees and parameters by name only,
 * in any order, so a transition may point to a state added later. Finalize then turns those names
 * into indices, pools the clips and joints of all layers into shared tables and reports the first
 * mistake it meets as text. FromJson drives the same builders, runs Finalize itself and hands out
 * only a controller that passed. One built or edited in code needs its own Finalize call before an
 * Animator will play it.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <map>

#include "engine/anim/AnimJson.h"

namespace engine {

// Mixes in one byte at a time by xor and multiply, wrapping modulo 2^64, so both the bytes and
// their order count. The cast to unsigned char matters: where char is signed, a byte above 127
// would be sign-extended and give another hash than on other platforms.
uint64_t AnimatorHash(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// Conditions add up, one per call. The parameter is kept as a name and gets its index in Finalize,
// so it may be declared afterwards.
AnimatorStateTransition& AnimatorStateTransition::When(AnimatorConditionMode mode,
                                                       std::string parameter, float threshold) {
  AnimatorCondition& c = conditions.emplace_back();
  c.mode = mode;
  c.parameter = std::move(parameter);
  c.threshold = threshold;
  return *this;
}
// Also switches the exit time on; writing the exitTime field alone would leave hasExitTime as it
// was.
AnimatorStateTransition& AnimatorStateTransition::ExitTime(float normalized) {
  hasExitTime = true;
  exitTime = normalized;
  return *this;
}
// Marks the length as seconds along with setting it, so the two fields cannot disagree. Finalize
// raises a negative length to 0.
AnimatorStateTransition& AnimatorStateTransition::Duration(float seconds) {
  duration = seconds;
  hasFixedDuration = true;
  return *this;
}

AnimatorStateTransition& AnimatorState::AddTransition(std::string destination) {
  AnimatorStateTransition& t = transitions.emplace_back();
  t.destination = std::move(destination);
  return t;
}

// Starts a fresh tree and drops one set before, children included. parameterY is looked up only
// for Freeform2D trees, so a 1D tree may leave it out.
BlendTree& AnimatorState::SetBlendTree(BlendTreeType type, std::string parameter,
                                       std::string parameterY) {
  blendTree = std::make_unique<BlendTree>();
  blendTree->type = type;
  blendTree->parameter = std::move(parameter);
  blendTree->parameterY = std::move(parameterY);
  return *blendTree;
}

// The short name is what follows the last dot: "WalkTree.TreeW" gives "TreeW", and a path without
// dots is its own short name. It has to be cut out before fullPath is moved from. A path ending in
// a dot gives an empty short name, which Finalize replaces with the full path.
AnimatorState& AnimatorControllerLayer::AddState(std::string fullPath,
                                                 std::shared_ptr<const AnimationClip> clip) {
  AnimatorState s;
  size_t dot = fullPath.rfind('.');
  s.name = dot == std::string::npos ? fullPath : fullPath.substr(dot + 1);
  s.fullPath = std::move(fullPath);
  s.clip = std::move(clip);
  states.push_back(std::move(s));
  return states.back();
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string destination) {
  AnimatorStateTransition& t = anyStateTransitions.emplace_back();
  t.destination = std::move(destination);
  return t;
}

// Accepts a full path, a short name, or either with the layer's name in front. With layer "Base
// Layer", the text "Base Layer.WalkTree.TreeW" matches nothing directly, so the prefix and its dot
// are cut off and "WalkTree.TreeW" is searched again. Each such call has a shorter text, so the
// recursion ends. Returns -1 when nothing fits.
int AnimatorControllerLayer::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].fullPath == n) return static_cast<int>(i);
  // Short names get their turn only after every full path has failed, so an exact path wins over
  // another state's short name. Where states share a short name, the first one added is found.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  // "Base Layer.WalkTree.TreeW"
  if (n.size() > name.size() + 1 && n.starts_with(name) && n[name.size()] == '.')
    return FindState(n.substr(name.size() + 1));
  return -1;
}

AnimatorController::AnimatorController(std::string n) : name(std::move(n)) {}

AnimatorControllerParameter& AnimatorController::AddFloat(std::string n, float value) {
  parameters.push_back({std::move(n), AnimatorControllerParameterType::Float, value});
  return parameters.back();
}
// The initializer is positional: the float default comes before the int one, and the int before
// the bool, hence the filler zeros here and in AddBool.
AnimatorControllerParameter& AnimatorController::AddInt(std::string n, int value) {
  parameters.push_back({std::move(n), AnimatorControllerParameterType::Int, 0, value});
  return parameters.back();
}
AnimatorControllerParameter& AnimatorController::AddBool(std::string n, bool value) {
  parameters.push_back({std::move(n), AnimatorControllerParameterType::Bool, 0, 0, value});
  return parameters.back();
}
AnimatorControllerParameter& AnimatorController::AddTrigger(std::string n) {
  parameters.push_back({std::move(n), AnimatorControllerParameterType::Trigger});
  return parameters.back();
}
AnimatorControllerLayer& AnimatorController::AddLayer(std::string n, float weight) {
  AnimatorControllerLayer l;
  l.name = std::move(n);
  l.defaultWeight = weight;
  layers.push_back(std::move(l));
  return layers.back();
}

int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

// Clips are matched by pointer, not by name: a clip used by several states takes one slot, while
// two distinct clips with equal names take two.
int AnimatorController::ClipIndex(const std::shared_ptr<const AnimationClip>& clip) {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i] == clip) return static_cast<int>(i);
  clips_.push_back(clip);
  return static_cast<int>(clips_.size() - 1);
}

// Returns an empty string on success, else a message naming the controller and the problem. The
// flag drops first and rises only at the very end, so a failed run leaves the controller
// unplayable even if it was finalized before. The tables are rebuilt from nothing, which makes a
// repeated call after edits valid.
std::string AnimatorController::Finalize() {
  finalized_ = false;
  clips_.clear();
  joints_.clear();
  trackJoints_.clear();
  maxChildren_ = 1;
  const std::string who = "controller \"" + name + "\": ";
  if (layers.empty()) return who + "has no layers";
  // Names must be unique across all types, because FindParameter stops at the first match and a
  // second declaration could never be reached.
  for (size_t i = 0; i < parameters.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (parameters[i].name == parameters[k].name)
        return who + "parameter \"" + parameters[i].name + "\" is declared twice";

  // Destinations are searched in the transition's own layer only, so a transition cannot lead into
  // another layer.
  auto resolveTransition = [&](const AnimatorControllerLayer& layer,
                               AnimatorStateTransition& t) -> std::string {
    t.destinationIndex = layer.FindState(t.destination);
    if (t.destinationIndex < 0)
      return who + "layer \"" + layer.name + "\": no state \"" + t.destination + "\"";
    for (AnimatorCondition& c : t.conditions) {
      c.parameterIndex = FindParameter(c.parameter);
      if (c.parameterIndex < 0)
        return who + "a transition to \"" + t.destination + "\" tests unknown parameter \"" +
               c.parameter + "\"";
    }
    if (t.duration < 0) t.duration = 0;
    return {};
  };
  auto floatParameter = [&](const std::string& n, int& index) -> std::string {
    index = FindParameter(n);
    if (index < 0 ||
        parameters[static_cast<size_t>(index)].type != AnimatorControllerParameterType::Float)
      return who + "\"" + n + "\" is not a float parameter";
    return {};
  };

  for (AnimatorControllerLayer& layer : layers) {
    if (layer.states.empty()) return who + "layer \"" + layer.name + "\" has no states";
    // Without a named default the layer starts in its first state; a name that is given must
    // exist.
    layer.defaultStateIndex = layer.defaultState.empty() ? 0 : layer.FindState(layer.defaultState);
    if (layer.defaultStateIndex < 0)
      return who + "layer \"" + layer.name + "\": no default state \"" + layer.defaultState + "\"";
    for (AnimatorState& s : layer.states) {
      if (s.fullPath.empty()) return who + "a state of layer \"" + layer.name + "\" has no name";
      if (s.name.empty()) s.name = s.fullPath;
      // Three hashes per state, so it can be recognised by path, by short name or by layer and
      // path: "WalkTree.TreeW", "TreeW" and "Base Layer.WalkTree.TreeW". They are computed here
      // because the name fields may have been edited since AddState.
      s.fullPathHash = AnimatorHash(s.fullPath);
      s.shortNameHash = AnimatorHash(s.name);
      s.layerPathHash = AnimatorHash(layer.name + "." + s.fullPath);
      s.tagHash = AnimatorHash(s.tag);
      // Reset first, so that a state whose speed parameter was removed does not keep the index
      // from an earlier run.
      s.speedParameterIndex = -1;
      if (!s.speedParameter.empty()) {
        if (auto e = floatParameter(s.speedParameter, s.speedParameterIndex); !e.empty()) return e;
      }
      // A blend tree takes precedence: the state's own clip is then left out of the table and its
      // clipIndex is -1.
      if (s.blendTree) {
        BlendTree& bt = *s.blendTree;
        if (bt.children.empty()) return who + "state \"" + s.fullPath + "\": empty blend tree";
        if (auto e = floatParameter(bt.parameter, bt.parameterIndex); !e.empty()) return e;
        bt.parameterYIndex = -1;
        if (bt.type == BlendTreeType::Freeform2D) {
          if (auto e = floatParameter(bt.parameterY, bt.parameterYIndex); !e.empty()) return e;
        }
        for (BlendTreeChild& c : bt.children) {
          if (!c.clip) return who + "state \"" + s.fullPath + "\": a blend child has no clip";
          // Written as a negated test so that NaN is replaced by 1 as well as zero and negative
          // scales.
          if (!(c.timeScale > 0)) c.timeScale = 1;
          c.clipIndex = ClipIndex(c.clip);
        }
        maxChildren_ = std::max(maxChildren_, bt.children.size());
        s.clipIndex = -1;
      } else {
        // A state with neither tree nor clip is valid and is marked by -1.
        s.clipIndex = s.clip ? ClipIndex(s.clip) : -1;
      }
      for (AnimatorStateTransition& t : s.transitions)
        if (auto e = resolveTransition(layer, t); !e.empty()) return e;
    }
    for (AnimatorStateTransition& t : layer.anyStateTransitions)
      if (auto e = resolveTransition(layer, t); !e.empty()) return e;
  }

  // Gives each joint name one index shared by all clips and masks, in order of first use.
  auto jointIndex = [&](const std::string& j) {
    for (size_t i = 0; i < joints_.size(); ++i)
      if (joints_[i] == j) return static_cast<int>(i);
    joints_.push_back(j);
    return static_cast<int>(joints_.size() - 1);
  };
  // Fills trackJoints_ in step with clips_: entry [clip][track] is the joint that track moves. If
  // the first clip has tracks for hip and knee and the second for knee and head, the entries are
  // {0, 1} and {1, 2}. The negated length test also rejects NaN.
  for (const auto& clip : clips_) {
    if (!(clip->length > 0)) return who + "clip \"" + clip->name + "\" has no length";
    std::vector<int> tj;
    for (const JointTrack& t : clip->tracks()) tj.push_back(jointIndex(t.joint));
    trackJoints_.push_back(std::move(tj));
  }
  // Runs after the clips, so joints named only by a mask are appended behind the animated ones.
  // Such a joint is not an error.
  for (AnimatorControllerLayer& layer : layers) {
    layer.maskJoints.clear();
    for (const std::string& m : layer.mask) layer.maskJoints.push_back(jointIndex(m));
  }
  finalized_ = true;
  return {};
}

// --- JSON -----------------------------------------------------------------------------------

namespace {
using namespace animjson;
using Clips = std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>;

// Clips defined inside the controller's own JSON hide resolver clips of the same name. The
// resolver may be empty; then only local clips can be found.
std::shared_ptr<const AnimationClip> FindClip(const nlohmann::json& j, const Clips& local,
                                              const AnimatorController::ClipResolver& resolve) {
  std::string n = String(j, "clip");
  if (n.empty()) Fail("a motion needs a \"clip\"");
  if (auto it = local.find(n); it != local.end()) return it->second;
  std::shared_ptr<const AnimationClip> c = resolve ? resolve(n) : nullptr;
  if (!c) Fail("no clip named \"" + n + "\"");
  return c;
}

AnimatorConditionMode ModeOf(const std::string& m) {
  static const std::pair<const char*, AnimatorConditionMode> modes[] = {
      {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
      {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
      {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual}};
  for (auto& [n, mode] : modes)
    if (m == n) return mode;
  Fail("unknown condition mode \"" + m + "\"");
}

AnimatorStateTransition ReadTransition(const nlohmann::json& j) {
  AnimatorStateTransition t;
  t.destination = String(j, "to");
  if (t.destination.empty()) Fail("a transition needs \"to\"");
  // Giving "exitTime" is enough to turn the exit time on, while an explicit "hasExitTime"
  // overrides that: with false and 0.9 the time is stored but not enabled.
  t.hasExitTime = Bool(j, "hasExitTime", j.contains("exitTime"));
  t.exitTime = Number(j, "exitTime", t.exitTime);
  t.duration = Number(j, "duration", t.duration);
  t.hasFixedDuration = Bool(j, "fixedDuration", true);
  t.offset = Number(j, "offset", 0);
  t.canTransitionToSelf = Bool(j, "canTransitionToSelf", false);
  for (const nlohmann::json& c : ArrayOr(j, "conditions"))
    t.When(ModeOf(String(c, "mode", "if")), String(c, "parameter"), Number(c, "threshold", 0));
  return t;
}

void ReadState(AnimatorControllerLayer& layer, const nlohmann::json& j, const Clips& local,
               const AnimatorController::ClipResolver& resolve) {
  std::string n = String(j, "name");
  if (n.empty()) Fail("a state needs a \"name\"");
  AnimatorState& s = layer.AddState(n);
  s.tag = String(j, "tag");
  s.speed = Number(j, "speed", 1);
  s.speedParameter = String(j, "speedParameter");
  // When both keys are present "blendTree" wins and "clip" is not read. With neither, the state
  // simply has no motion.
  if (j.contains("blendTree")) {
    const nlohmann::json& b = j.at("blendTree");
    std::string type = String(b, "type", "1d");
    if (type != "1d" && type != "2d") Fail("state \"" + n + "\": blend tree type is 1d or 2d");
    BlendTree& bt =
        s.SetBlendTree(type == "1d" ? BlendTreeType::Simple1D : BlendTreeType::Freeform2D,
                       String(b, "parameter"), String(b, "parameterY"));
    for (const nlohmann::json& c : ArrayOr(b, "children")) {
      // A 2D child is added with a blank position that is filled in just below from the required
      // "position"; a 1D child is placed by its threshold, 0 if absent.
      BlendTreeChild& child = bt.type == BlendTreeType::Simple1D
                                  ? bt.Add1D(FindClip(c, local, resolve), Number(c, "threshold", 0))
                                  : bt.Add2D(FindClip(c, local, resolve), {});
      if (bt.type == BlendTreeType::Freeform2D) {
        const nlohmann::json& p = Require(c, "position");
        if (!p.is_array() || p.size() != 2) Fail("\"position\" must be [x, y]");
        child.position = {NumberAt(p, 0, "position"), NumberAt(p, 1, "position")};
      }
      child.timeScale = Number(c, "timeScale", 1);
    }
  } else if (j.contains("clip")) {
    s.clip = FindClip(j, local, resolve);
  }
  // The last state in the layer is still the one added above, since nothing in between adds
  // another.
  for (const nlohmann::json& t : ArrayOr(j, "transitions"))
    layer.states.back().transitions.push_back(ReadTransition(t));
}
}  // namespace

// Problems raised while reading, by the JSON library or by Finalize, end in the one handler below:
// the result is null and the text goes to `error`, which may itself be null.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j,
                                                                 const ClipResolver& resolve,
                                                                 std::string* error) {
  try {
    if (!j.is_object()) Fail("a controller must be an object");
    auto c = std::make_shared<AnimatorController>(String(j, "name"));
    // An int default is read as a number and cut towards zero, so 2.7 becomes 2.
    for (const nlohmann::json& p : ArrayOr(j, "parameters")) {
      std::string n = String(p, "name");
      if (n.empty()) Fail("a parameter needs a \"name\"");
      std::string type = String(p, "type", "float");
      if (type == "float")
        c->AddFloat(n, Number(p, "default", 0));
      else if (type == "int")
        c->AddInt(n, static_cast<int>(Number(p, "default", 0)));
      else if (type == "bool")
        c->AddBool(n, Bool(p, "default", false));
      else if (type == "trigger")
        c->AddTrigger(n);
      else
        Fail("parameter \"" + n + "\": unknown type \"" + type + "\"");
    }
    // Has to be filled before the layers are read, because their states look clips up by name at
    // once. A later clip with the same name replaces the earlier one.
    Clips local;
    for (const nlohmann::json& jc : ArrayOr(j, "clips")) {
      std::string clipError;
      auto clip = AnimationClip::FromJson(jc, &clipError);
      if (!clip) Fail(clipError);
      local[clip->name] = std::move(clip);
    }
    // Array order becomes layer order, so the first entry is the base layer, the one that carries
    // root motion.
    for (const nlohmann::json& jl : ArrayOr(j, "layers")) {
      AnimatorControllerLayer& layer =
          c->AddLayer(String(jl, "name", "Base Layer"), Number(jl, "weight", 1));
      std::string blending = String(jl, "blending", "override");
      if (blending == "additive")
        layer.blending = AnimatorLayerBlendingMode::Additive;
      else if (blending != "override")
        Fail("layer \"" + layer.name + "\": blending is override or additive");
      layer.ikPass = Bool(jl, "ikPass", false);
      for (const nlohmann::json& m : ArrayOr(jl, "mask")) {
        if (!m.is_string()) Fail("a layer mask lists joint names");
        layer.mask.push_back(m.get<std::string>());
      }
      layer.defaultState = String(jl, "defaultState");
      for (const nlohmann::json& s : ArrayOr(jl, "states")) ReadState(layer, s, local, resolve);
      for (const nlohmann::json& t : ArrayOr(jl, "anyState"))
        layer.anyStateTransitions.push_back(ReadTransition(t));
    }
    // Turning the message into an exception keeps a controller that failed its checks from being
    // returned.
    if (std::string e = c->Finalize(); !e.empty()) Fail(e);
    return c;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

}  // namespace engine
