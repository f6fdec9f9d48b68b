#pragma once
// Scenes by name. Builders are registered by content code; LoadScene checks the name at once and
// swaps at the end of the frame: every object of the old scene is disabled and destroyed, the
// engine systems drop their per-scene state, then the new scene's builder runs. Static state
// (the game's run state) is untouched.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  static void Register(std::string name, SceneBuilder builder);
  static bool Exists(std::string_view name);

  // False, with a log line, when no scene has that name; nothing changes then.
  static bool LoadScene(std::string_view name);

  static Scene* ActiveScene();
  static std::string ActiveSceneName();
  static int LoadCount();                        // scenes built so far
  static int LoadCount(std::string_view name);  // builds of the scene of that name so far

  // Performs a pending load now. Called by the frame loop at the end of a frame.
  static void ApplyPendingLoad();
  // Ends the active scene without loading another (shutdown, tests).
  static void UnloadActive();

  // Called between the old scene's destruction and the new scene's build.
  static void SetSceneUnloadedHook(std::function<void()> hook);
};

}  // namespace engine
