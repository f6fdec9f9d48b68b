#include "content/scenes/GamePlayScene.h"

// "GamePlayManager": the gameplay event hub. Holds little until its subsystem adds its components
// here.
namespace content {

engine::GameObject* BuildGamePlayManager() {
  return engine::GameObject::Create("GamePlayManager");
}

}  // namespace content
