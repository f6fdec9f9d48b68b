/*
 * Forwards the frame's start and scene unloads to the shared NavCrowd, which does the stepping and
 * clearing itself.
 */
#include "engine/nav/NavigationSystem.h"

#include "engine/core/Time.h"
#include "engine/nav/NavCrowd.h"

namespace engine {

void NavigationSystem::BeginFrame() {
  Step(Time::deltaTime());
}

void NavigationSystem::SceneUnloaded() {
  NavCrowd::Instance().Clear();
}

void NavigationSystem::Step(float dt) {
  NavCrowd::Instance().Step(dt);
}

}  // namespace engine
