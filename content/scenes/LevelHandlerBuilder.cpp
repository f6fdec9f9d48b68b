#include <string>

#include "content/city/LevelTable.h"
#include "content/scenes/GamePlayScene.h"
#include "engine/core/Strings.h"
#include "game/gameplay/LevelHandler.h"
#include "game/state/LevelModel.h"

// "LevelHandler": level set-up. Its children "Level0".."Level20", in level order and inactive
// until their level starts, carry the level records read from the level table; each record's
// places are the child objects "StartPosition" and "PickingPosition".
namespace content {
using namespace engine;

namespace {
Transform* Place(Transform* level, const char* name, const Pose& pose) {
  Transform& t = GameObject::Create(name, level)->transform();
  t.SetPosition(pose.position);
  t.SetEulerAngles({0, pose.yaw, 0});
  return &t;
}
}  // namespace

GameObject* BuildLevelHandler() {
  GameObject* root = GameObject::Create("LevelHandler");
  root->AddComponent<game::LevelHandler>();
  const LevelTable& table = LevelTable::Shipped();
  for (const LevelRecord& record : table.levels) {
    GameObject* level =
        GameObject::Create("Level" + std::to_string(record.level), &root->transform());
    auto* model = level->AddComponent<game::LevelModel>();
    model->isShootingLevel = record.isShootingLevel;
    model->isRescueLevel = record.isRescueLevel;
    model->isDualLevel = record.isDualLevel;
    model->objectiveText = Strings::Get(record.objectiveText);
    model->criminalCount = record.criminalCount;
    model->snapAfterPickUp = record.snapAfterPickUp;
    model->startPosition = Place(&level->transform(), "StartPosition", record.startPosition);
    if (record.pickingPosition)
      model->pickingPosition =
          Place(&level->transform(), "PickingPosition", *record.pickingPosition);
    level->SetActive(false);
  }
  return root;
}

}  // namespace content
