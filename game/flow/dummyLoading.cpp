/*
 * Passes straight on to the gameplay scene.
 */
#include "game/flow/dummyLoading.h"

#include "engine/core/SceneManager.h"

namespace game {

void dummyLoading::Start() {
  SceneManager::LoadScene("GamePlay");
}

}  // namespace game
