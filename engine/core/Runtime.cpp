/*
 * Drives each frame by advancing the clock and then calling the active scene, the routine
 * scheduler and the registered systems in a fixed order. Systems are raw pointers called in the
 * order they were added, so one must be removed before it is destroyed. A pending scene load is
 * applied at the end of a frame, or at once in Boot.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace engine {

Runtime& Runtime::Instance() {
  static Runtime runtime;
  return runtime;
}

Runtime::Runtime() {
  SceneManager::SetSceneUnloadedHook([this] {
    // The list is read when the hook fires, so systems added after construction hear of unloads
    // too.
    for (EngineSystem* s : systems_) s->SceneUnloaded();
  });
}

void Runtime::AddSystem(EngineSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end())
    systems_.push_back(system);
}

void Runtime::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

bool Runtime::Boot(const char* firstScene) {
  if (!SceneManager::LoadScene(firstScene)) return false;
  SceneManager::ApplyPendingLoad();
  return true;
}

void Runtime::Tick(double elapsed) {
  FrameStep step =
      clock_.Advance(elapsed, Time::timeScale(), Time::fixedDeltaTime(), Time::maximumDeltaTime());
  Time::Clock::BeginFrame(step);
  for (EngineSystem* s : systems_) s->BeginFrame();

  Scene* scene = SceneManager::ActiveScene();
  if (scene) {
    // The scene's passes skip components that have not had Start, so this lets new ones join the
    // first fixed step.
    scene->RunPendingStarts();
    for (int i = 0; i < step.fixedSteps; ++i) {
      Time::Clock::BeginFixedStep();
      scene->FixedUpdateAll();
      for (EngineSystem* s : systems_) s->FixedStep(Time::fixedDeltaTime());
      Time::Clock::EndFixedStep();
    }
    // Serves components enabled during the fixed steps, so that they get this frame's Update.
    scene->RunPendingStarts();
    scene->UpdateAll();
  }
  RoutineScheduler::Instance().Tick();
  for (EngineSystem* s : systems_) s->AfterRoutines();
  if (scene) scene->LateUpdateAll();
  for (EngineSystem* s : systems_) s->Render();

  if (Scene* active = SceneManager::ActiveScene()) active->FlushDestroyed();
  SceneManager::ApplyPendingLoad();
  for (EngineSystem* s : systems_) s->EndFrame();
}

void Runtime::Shutdown() {
  if (shutDown_) return;
  // Set before the hooks run, so a Shutdown called from one of them returns at once.
  shutDown_ = true;
  if (Scene* scene = SceneManager::ActiveScene()) scene->ApplicationQuitAll();
  for (EngineSystem* s : systems_) s->Quit();
  SceneManager::UnloadActive();
  // Follows the unload so that routines and calls started by the last hooks end as well.
  RoutineScheduler::Instance().Clear();
}

// Clearing shutDown_ lets a later Shutdown do its work again; the list of systems is kept.
void Runtime::Reset() {
  SceneManager::UnloadActive();
  RoutineScheduler::Instance().Clear();
  Time::Reset();
  clock_.Reset();
  quitRequested_ = false;
  shutDown_ = false;
}

}  // namespace engine
