#include "content/scenes/GamePlayScene.h"

// "MenuCamera": what the front-end screens are drawn over; the gameplay and selection cameras
// take over while their groups are on.
namespace content {

engine::GameObject* BuildMenuCamera() {
  engine::GameObject* camera = engine::GameObject::Create("MenuCamera");
  camera->transform().SetPosition({0, 3, -10});
  return camera;
}

}  // namespace content
