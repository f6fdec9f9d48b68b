#include "content/scenes/GamePlayScene.h"

// "SelectionCamera": the camera and backdrop shared by the level and robot selection screens.
namespace content {

engine::GameObject* BuildSelectionCamera() {
  engine::GameObject* camera = engine::GameObject::Create("SelectionCamera");
  camera->transform().SetPosition({0, 2, -6});
  return camera;
}

}  // namespace content
