#pragma once
// The physics module in the frame loop: each fixed step it brings moved transforms into the
// world, steps the simulation once, writes dynamic poses back and then dispatches trigger and
// collision callbacks. A scene unload empties the world.
#include "engine/core/EngineSystem.h"

namespace engine {

class PhysicsSystem : public EngineSystem {
 public:
  void FixedStep(float dt) override;
  void SceneUnloaded() override;
  void Quit() override;
};

// Installs a PhysicsSystem in the frame loop for its lifetime (tests, tools).
class ScopedPhysics {
 public:
  ScopedPhysics();
  ~ScopedPhysics();
  ScopedPhysics(const ScopedPhysics&) = delete;
  ScopedPhysics& operator=(const ScopedPhysics&) = delete;

 private:
  PhysicsSystem system_;
};

}  // namespace engine
