#include "content/Content.h"

#include "content/city/LevelTable.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterContent() {
  // Read the city and the level table now, so a broken levels.json is reported at start.
  LevelTable::Shipped();
  engine::SceneManager::Register("Start",
                                 [](engine::Scene& scene) { scene.CreateObject("Start"); });
}

}  // namespace content
