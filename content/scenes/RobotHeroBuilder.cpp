#include "content/scenes/GamePlayScene.h"
#include "game/robot/HeroCamera.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/robot/HeroCtrl.h"

// "RobotHero", tagged "Player": the player's robot (motion, health, carrying, weapons).
namespace content {

engine::GameObject* BuildRobotHero() {
  engine::GameObject* robot = engine::GameObject::Create("RobotHero");
  robot->SetTag("Player");
  robot->AddComponent<game::HeroCtrl>();
  robot->AddComponent<game::HeroControllerExtension>();
  robot->AddComponent<game::HeroCamera>();
  return robot;
}

}  // namespace content
