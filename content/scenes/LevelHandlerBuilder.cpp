#include "content/scenes/GamePlayScene.h"

// "LevelHandler": level set-up; its children carry one LevelModel per level, in level order. Holds
// little until its subsystem adds its components here.
namespace content {

engine::GameObject* BuildLevelHandler() {
  return engine::GameObject::Create("LevelHandler");
}

}  // namespace content
