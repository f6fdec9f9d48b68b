#include "content/city/CityPlan.h"
#include "content/combat/RobotWeapons.h"
#include "content/robot/RobotHeroTemplate.h"
#include "content/scenes/GamePlayScene.h"

// "RobotHero", tagged "Player": the player's robot (motion, health, carrying, weapons), built
// after the main camera it drives. It waits at the training start until the level places it.
namespace content {

engine::GameObject* BuildRobotHero() {
  engine::GameObject* robot = BuildRobotHeroObject();
  MountRobotWeapons(*robot);
  if (const Pose* start = CityPlan::Default().Anchor("central_plaza.start"))
    robot->transform().SetPositionAndRotation(start->position,
                                              engine::Quat::Euler(0, start->yaw, 0));
  return robot;
}

}  // namespace content
