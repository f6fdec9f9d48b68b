/*
 * Swaps scenes in two steps: a request only records a registered name, and a later call tears down
 * the old scene and runs the new one's builder. Code running inside a scene can thus ask for
 * another without being destroyed in mid-call. The registry, the one owned scene, the pending name
 * and the load counts share one static state.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct State {
  std::map<std::string, SceneBuilder, std::less<>> builders;
  std::unique_ptr<Scene> active;
  std::string pending;
  bool hasPending = false;
  int loads = 0;
  std::map<std::string, int, std::less<>> loadsByName;
  std::function<void()> unloadedHook;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void SceneManager::Register(std::string name, SceneBuilder builder) {
  S().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::Exists(std::string_view name) { return S().builders.count(name) > 0; }

bool SceneManager::LoadScene(std::string_view name) {
  if (!Exists(name)) {
    Log::Error("Scene '" + std::string(name) + "' cannot be loaded: no scene of that name");
    return false;
  }
  // A second request before the swap replaces the first, so the last name wins.
  S().pending = std::string(name);
  S().hasPending = true;
  return true;
}

Scene* SceneManager::ActiveScene() { return S().active.get(); }
std::string SceneManager::ActiveSceneName() { return S().active ? S().active->name() : ""; }
int SceneManager::LoadCount() { return S().loads; }
int SceneManager::LoadCount(std::string_view name) {
  auto it = S().loadsByName.find(name);
  return it == S().loadsByName.end() ? 0 : it->second;
}
void SceneManager::SetSceneUnloadedHook(std::function<void()> hook) {
  S().unloadedHook = std::move(hook);
}

void SceneManager::UnloadActive() {
  State& s = S();
  if (s.active) {
    s.active->UnloadAll();
    s.active.reset();
  }
  Scene::SetCurrent(nullptr);
  if (s.unloadedHook) s.unloadedHook();
}

void SceneManager::ApplyPendingLoad() {
  State& s = S();
  if (!s.hasPending) return;
  // Cleared, and the name copied, before any teardown or build code runs: a LoadScene made from
  // there stays pending for the next call instead of being lost.
  s.hasPending = false;
  std::string name = s.pending;
  UnloadActive();
  auto it = s.builders.find(name);
  s.active = std::make_unique<Scene>(name);
  Scene::SetCurrent(s.active.get());
  ++s.loads;
  ++s.loadsByName[name];
  s.active->BeginBuild();
  it->second(*s.active);
  s.active->EndBuild();
}

}  // namespace engine
