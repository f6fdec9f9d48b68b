#include "content/scenes/GamePlayScene.h"

// "Environment": the city (streets, buildings, traffic). Holds little until its subsystem adds its
// components here.
namespace content {

engine::GameObject* BuildEnvironment() {
  return engine::GameObject::Create("Environment");
}

}  // namespace content
