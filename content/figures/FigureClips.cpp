#include "content/figures/FigureClips.h"

#include <map>
#include <string>

#include "content/figures/HumanFigure.h"

namespace content {
using namespace engine;
namespace {

// One pose of the figure. Angles in degrees about each joint's X (negative swings a limb
// forwards, positive bends a knee or tips the torso forward), Y and Z.
struct Stance {
  Vector3 hips{0}, torso{0}, armL{0}, armR{0}, foreL{0}, foreR{0}, legL{0}, legR{0}, shinL{0},
      shinR{0};
  Vector3 at{0, kFigureHipHeight, 0};
};

void Key(AnimationClip& c, float t, const Stance& s) {
  c.AddEulerKey("Hips", t, s.hips);
  c.AddPositionKey("Hips", t, s.at);
  c.AddEulerKey("Torso", t, s.torso);
  c.AddEulerKey("ArmL", t, s.armL);
  c.AddEulerKey("ArmR", t, s.armR);
  c.AddEulerKey("ForeArmL", t, s.foreL);
  c.AddEulerKey("ForeArmR", t, s.foreR);
  c.AddEulerKey("LegL", t, s.legL);
  c.AddEulerKey("LegR", t, s.legR);
  c.AddEulerKey("ShinL", t, s.shinL);
  c.AddEulerKey("ShinR", t, s.shinR);
}

// The rifle held low across the body, and levelled at the shoulder to aim.
Stance LowReady() {
  Stance s;
  s.armR = {-15, 0, 4};
  s.foreR = {-45, 0, 0};
  s.armL = {-30, 35, 0};
  s.foreL = {-45, 0, 0};
  return s;
}
Stance Aim() {
  Stance s;
  s.torso = {4, 0, 0};
  s.armR = {-55, 0, 6};
  s.foreR = {-35, 0, 0};
  s.armL = {-70, 38, 0};
  s.foreL = {-32, 0, 0};
  s.legL = {-8, 0, 0};
  s.legR = {8, 0, 0};
  return s;
}

// A gait: the legs swing `swing` degrees either way, the knee of the leg behind folds by `fold`
// and the hips dip by `dip` at each footfall; the arms swing `armSwing` degrees about `base`.
void Gait(AnimationClip& c, float swing, float fold, float dip, float lean, const Stance& base,
          float armSwing) {
  const float len = c.length;
  for (int i = 0; i <= 4; ++i) {
    const float t = len * static_cast<float>(i) / 4.f;
    const float phase = i % 4 == 0 ? 1.f : i == 2 ? -1.f : 0.f;  // +1: left leg ahead
    Stance s = base;
    s.torso.x += lean;
    s.legL = {-swing * phase, 0, 0};
    s.legR = {swing * phase, 0, 0};
    // Between footfalls the trailing leg folds to pass under the body.
    s.shinL = {i == 3 ? fold : fold * 0.2f, 0, 0};
    s.shinR = {i == 1 ? fold : fold * 0.2f, 0, 0};
    s.armL.x += armSwing * phase;
    s.armR.x -= armSwing * phase;
    s.at.y = kFigureHipHeight - (phase != 0 ? dip : 0);
    Key(c, t, s);
  }
}

std::shared_ptr<AnimationClip> Make(const std::string& name) {
  if (name == "idle") {
    auto c = std::make_shared<AnimationClip>(name, 2.0f, true);
    Stance s = LowReady(), breathe = LowReady();
    breathe.torso = {2, 0, 0};
    breathe.at.y -= 0.01f;
    Key(*c, 0, s);
    Key(*c, 1, breathe);
    Key(*c, 2, s);
    return c;
  }
  if (name == "walk") {
    auto c = std::make_shared<AnimationClip>(name, 1.0f, true);
    Gait(*c, 24, 35, 0.03f, 3, LowReady(), 4);
    return c;
  }
  if (name == "run") {
    auto c = std::make_shared<AnimationClip>(name, 0.6f, true);
    Stance port = LowReady();
    port.armR = {-35, 0, 4};
    port.foreR = {-70, 0, 0};
    Gait(*c, 42, 80, 0.06f, 14, port, 6);
    return c;
  }
  if (name == "stride") {
    auto c = std::make_shared<AnimationClip>(name, 1.0f, true);
    Stance relaxed;
    relaxed.foreL = relaxed.foreR = {-12, 0, 0};
    relaxed.armL.z = -4, relaxed.armR.z = 4;
    Gait(*c, 24, 35, 0.03f, 2, relaxed, -22);
    return c;
  }
  if (name == "flee") {
    auto c = std::make_shared<AnimationClip>(name, 0.5f, true);
    Stance pump;
    pump.foreL = pump.foreR = {-85, 0, 0};
    Gait(*c, 45, 85, 0.07f, 16, pump, -40);
    return c;
  }
  if (name == "shoot") {
    // Raised to the aim by 0.15 s, the recoil as the shot leaves, settled again by the end.
    auto c = std::make_shared<AnimationClip>(name, 0.4f, false);
    Stance kick = Aim();
    kick.armR.x += 6;
    kick.foreR.x -= 10;
    kick.torso.x -= 4;
    Key(*c, 0, LowReady());
    Key(*c, 0.15f, Aim());
    Key(*c, 0.33f, Aim());
    Key(*c, 0.36f, kick);
    Key(*c, 0.4f, Aim());
    return c;
  }
  if (name == "hit") {
    auto c = std::make_shared<AnimationClip>(name, 0.5f, false);
    Stance jolt = LowReady();
    jolt.torso = {-22, 8, 0};
    jolt.hips = {-6, 0, 0};
    jolt.at = {0, kFigureHipHeight - 0.03f, -0.06f};
    jolt.armL = {-20, 20, -25};
    jolt.legR = {-12, 0, 0};
    jolt.shinR = {18, 0, 0};
    Key(*c, 0, LowReady());
    Key(*c, 0.12f, jolt);
    Key(*c, 0.5f, LowReady());
    return c;
  }
  if (name == "death") {
    // The knees give, the body falls onto its back, the arms thrown out.
    auto c = std::make_shared<AnimationClip>(name, 1.0f, false);
    Stance buckle = LowReady();
    buckle.torso = {-15, 0, 0};
    buckle.legL = {-30, 0, 0};
    buckle.legR = {-20, 0, 0};
    buckle.shinL = {60, 0, 0};
    buckle.shinR = {45, 0, 0};
    buckle.at = {0, 0.7f, -0.1f};
    Stance down;
    down.hips = {-88, 0, 0};
    down.at = {0, 0.13f, -0.55f};
    down.armL = {-10, 0, -75};
    down.armR = {-10, 0, 70};
    down.foreL = down.foreR = {-20, 0, 0};
    down.legL = {-8, 0, -6};
    down.legR = {-4, 0, 8};
    down.shinL = {10, 0, 0};
    Key(*c, 0, LowReady());
    Key(*c, 0.3f, buckle);
    Key(*c, 0.75f, down);
    Key(*c, 1.0f, down);
    return c;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<const AnimationClip> FigureClip(std::string_view name) {
  static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<const AnimationClip> clip = Make(std::string(name));
  if (clip) cache.emplace(std::string(name), clip);
  return clip;
}

}  // namespace content
