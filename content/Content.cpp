/*
 * Registers the builders of the two scenes under their names, and the robot hero template; run it
 * before booting a scene.
 */
#include "content/Content.h"

#include "content/robot/RobotHeroTemplate.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/StartScene.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterContent() {
  engine::SceneManager::Register("Start", BuildStartScene);
  engine::SceneManager::Register("GamePlay", BuildGamePlayScene);
  RegisterRobotHeroTemplate();
}

}  // namespace content
