#pragma once
// The frame loop. One Tick is one frame, in this order:
//   1. input sampled (systems' BeginFrame)
//   2. pending Starts, then as many fixed steps as scaled time needs: FixedUpdate, then the
//      systems' FixedStep (physics step, trigger and collision callbacks)
//   3. pending Starts, Update
//   4. routines and delayed calls resumed
//   5. animation evaluated (systems' AfterRoutines)
//   6. LateUpdate
//   7. render (systems' Render)
//   8. end of frame: pending destroys, then a pending scene load; systems' EndFrame
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"

namespace engine {

class Runtime {
 public:
  static Runtime& Instance();

  void AddSystem(EngineSystem* system);  // not owned
  void RemoveSystem(EngineSystem* system);

  // Loads the named scene at once (start of the app).
  bool Boot(const char* firstScene);
  void Tick(double unscaledElapsed);

  // Ask the app to stop after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Runs OnApplicationQuit once, then unloads the scene. Safe to call twice.
  void Shutdown();

  // Back to a clean process state (tests): scene, routines, time, systems.
  void Reset();

 private:
  Runtime();
  std::vector<EngineSystem*> systems_;
  FrameClock clock_;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace engine
