#include "content/scenes/GamePlayScene.h"

// "RobotHero", tagged "Player": the player's robot (motion, health, carrying, weapons).
namespace content {

engine::GameObject* BuildRobotHero() {
  engine::GameObject* robot = engine::GameObject::Create("RobotHero");
  robot->SetTag("Player");
  return robot;
}

}  // namespace content
