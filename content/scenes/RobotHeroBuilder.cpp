#include "content/scenes/GamePlayScene.h"
#include "game/robot/HeroCamera.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/robot/HeroCtrl.h"

// "RobotHero", tagged "Player": the player's robot (motion, health, carrying, weapons). Its
// weapon mounts "MiniGun" and "RocketLauncher" stay hidden until a fighting level shows them.
namespace content {

engine::GameObject* BuildRobotHero() {
  engine::GameObject* robot = engine::GameObject::Create("RobotHero");
  robot->SetTag("Player");
  robot->AddComponent<game::HeroCtrl>();
  auto* extension = robot->AddComponent<game::HeroControllerExtension>();
  robot->AddComponent<game::HeroCamera>();
  extension->miniGun = engine::GameObject::Create("MiniGun", &robot->transform());
  extension->rocketLauncher = engine::GameObject::Create("RocketLauncher", &robot->transform());
  extension->miniGun->SetActive(false);
  extension->rocketLauncher->SetActive(false);
  return robot;
}

}  // namespace content
