#pragma once
// The physics module in the frame loop: each fixed step it brings moved transforms into the
// world, steps the simulation once, writes dynamic poses back and then dispatches trigger and
// collision callbacks. Callbacks go to every component (enabled or not) of the objects of both
// colliders and of a collider's body object; a side whose object is destroyed gets none. A
// collider leaving the world (disabled, deactivated, destroyed) ends its trigger overlaps at
// once with OnTriggerExit. A scene unload empties the world.
#include "engine/core/EngineSystem.h"

namespace engine {

class PhysicsSystem : public EngineSystem {
 public:
  void FixedStep(float dt) override;
  void SceneUnloaded() override;
  void Quit() override;
};

// Installs a PhysicsSystem in the frame loop for its lifetime (tests, tools); on the way out it
// empties the world and restores the default settings (layer matrix, gravity, trigger hits).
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
