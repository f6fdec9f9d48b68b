/*
 * Keeps one list of enabled drivers, shared by the whole process, and evaluates it with the
 * frame's delta time. Handlers run by a driver may add or remove drivers, so a pass walks by index
 * over the count it started with. Removal then leaves a null entry, and the outermost pass drops
 * these at its end.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/StateDump.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
struct Registry {
  std::vector<AnimationSystem::Driver*> drivers;
  int passDepth = 0;
  bool holes = false;  // removed during a pass: null entries to drop afterwards
};
Registry& Drivers() {
  static Registry r;
  return r;
}
}  // namespace

AnimationSystem::AnimationSystem() {
  StateDump::RegisterSection("animation", [] { return Describe(); });
}
AnimationSystem::~AnimationSystem() {
  StateDump::UnregisterSection("animation");
}

nlohmann::json AnimationSystem::Describe() {
  nlohmann::json out = nlohmann::json::array();
  for (Driver* d : Drivers().drivers)
    if (d) out.push_back(d->Describe());
  return out;
}

void AnimationSystem::AfterRoutines() {
  EvaluateAll(Time::deltaTime());
}

void AnimationSystem::EvaluateAll(float dt) {
  Registry& r = Drivers();
  ++r.passDepth;
  // Drivers enabled during the pass wait for the next one.
  const size_t n = r.drivers.size();
  for (size_t i = 0; i < n; ++i)
    if (Driver* d = r.drivers[i]) d->Evaluate(dt);
  // Nested passes still hold indices into the list, so only the outermost one may close the gaps.
  if (--r.passDepth == 0 && r.holes) {
    std::erase(r.drivers, nullptr);
    r.holes = false;
  }
}

void AnimationSystem::Add(Driver* d) {
  Registry& r = Drivers();
  if (std::find(r.drivers.begin(), r.drivers.end(), d) == r.drivers.end()) r.drivers.push_back(d);
}

void AnimationSystem::Remove(Driver* d) {
  Registry& r = Drivers();
  auto it = std::find(r.drivers.begin(), r.drivers.end(), d);
  if (it == r.drivers.end()) return;
  // Erasing here would shift the later drivers and make the running pass skip one.
  if (r.passDepth > 0) {
    *it = nullptr;
    r.holes = true;
  } else {
    r.drivers.erase(it);
  }
}

}  // namespace engine
