#include "content/scenes/GamePlayScene.h"
#include "game/robot/ShakeCamera.h"

// "MainCamera", tagged "MainCamera": the gameplay follow camera.
namespace content {

engine::GameObject* BuildMainCamera() {
  engine::GameObject* camera = engine::GameObject::Create("MainCamera");
  camera->SetTag("MainCamera");
  camera->AddComponent<game::ShakeCamera>();
  camera->transform().SetPosition({0, 12, -18});
  return camera;
}

}  // namespace content
