/*
 * Applies the launch request before the load, so the next scene finds the run state set.
 */
#include "game/flow/SplashVideo.h"

#include "engine/core/SceneManager.h"
#include "game/flow/LaunchRouting.h"

namespace game {

void SplashVideo::Start() {
  LaunchRouting::ApplyOnce();
  SceneManager::LoadScene(sceneToLoad);
  Log::Info("Loading..." + sceneToLoad);
}

}  // namespace game
