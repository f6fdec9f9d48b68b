#include "content/Content.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterContent() {
  engine::SceneManager::Register("Start", [](engine::Scene& scene) { scene.CreateObject("Start"); });
}

}  // namespace content
