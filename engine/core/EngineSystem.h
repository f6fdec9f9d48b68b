#pragma once
// A module that takes part in the frame loop (input, physics, animation, audio, rendering).
// Every hook is optional; systems run in the order they were added to the Runtime.
namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}      // sample input
  virtual void FixedStep(float) {}  // after every FixedUpdate pass: step the world, dispatch contacts
  virtual void AfterRoutines() {}   // evaluate animation (root motion, events, IK)
  virtual void Render() {}          // after LateUpdate
  virtual void EndFrame() {}        // after destroys and a scene load
  virtual void SceneUnloaded() {}   // drop per-scene state (bodies, agents, sources)
  virtual void Quit() {}            // the app is closing
};

}  // namespace engine
