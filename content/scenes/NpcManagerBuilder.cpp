#include "content/scenes/GamePlayScene.h"

// "NPC Manager": enemy registry and spawning. Holds little until its subsystem adds its components
// here.
namespace content {

engine::GameObject* BuildNpcManager() {
  return engine::GameObject::Create("NPC Manager");
}

}  // namespace content
