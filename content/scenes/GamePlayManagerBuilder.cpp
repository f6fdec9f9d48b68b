#include "content/combat/GameplayEffects.h"
#include "content/missions/Missions.h"
#include "content/robot/RobotLooks.h"
#include "content/scenes/GamePlayScene.h"
#include "game/combat/LauncherMechanics_Handler.h"
#include "game/combat/MiniGun_FireScript_Handler.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/LevelHandler.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/state/GameConstants.h"
#include "game/ui/GpUiManager.h"
#include "game/ui/MiniMap.h"

// "GamePlayManager": the gameplay event hub, with the robot's wreck and the landing dust as
// children (their effects are mounted with the wiring). Its references to the other groups are
// wired once they all exist; the missions are built into the level handler's groups then, so the
// hub can address their handlers.
namespace content {
using namespace engine;

GameObject* BuildGamePlayManager() {
  GameObject* root = GameObject::Create("GamePlayManager");
  auto* hub = root->AddComponent<game::GamePlayManager>();
  hub->robotTextures = RobotLookTextures();
  hub->robotDeathTexture = RobotWarningTexture();
  hub->robotMaterial = RobotBodyMaterial();
  hub->dustParticles = GameObject::Create("DustParticles", &root->transform());
  hub->robotDeathScene = GameObject::Create("RobotDeathScene", &root->transform());
  GameObject::Create("Sparks", &hub->robotDeathScene->transform());
  hub->flareParticles = GameObject::Create("Flares", &hub->robotDeathScene->transform());
  hub->dustParticles->SetActive(false);
  hub->robotDeathScene->SetActive(false);
  return root;
}

void WireGamePlayManager(GameObject* gpManager, GameObject* levelHandler, GameObject* mainCam,
                         GameObject* robot, GameObject* gpUi, GameObject* environment) {
  auto* hub = gpManager->GetComponent<game::GamePlayManager>();
  hub->myPlayer = robot;
  hub->playerCam = mainCam;
  hub->levelHandler = levelHandler->GetComponent<game::LevelHandler>();
  hub->gpUiManager = gpUi->GetComponent<game::GpUiManager>();
  // The HUD's fire and rocket buttons reach the robot's weapons through the hub.
  if (auto* ext = robot->GetComponent<game::HeroControllerExtension>()) {
    if (ext->miniGun)
      hub->miniGunFireHandler = ext->miniGun->GetComponent<game::MiniGun_FireScript_Handler>();
    if (ext->rocketLauncher)
      hub->rocketLauncherHandler =
          ext->rocketLauncher->GetComponent<game::LauncherMechanics_Handler>();
  }

  auto child = [](GameObject* parent, const char* path) -> GameObject* {
    Transform* t = parent ? parent->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
  };
  // The HUD's map centres on the robot with the follow camera's heading up.
  if (GameObject* map = child(gpUi, "Map"))
    if (auto* miniMap = map->GetComponent<game::MiniMap>()) {
      miniMap->player = &robot->transform();
      miniMap->view = &mainCam->transform();
    }
  MountGameplayEffects(gpManager, mainCam, robot, gpUi);
  MissionWiring wiring;
  wiring.canvas = &gpUi->transform();
  wiring.robot = &robot->transform();
  wiring.joystick = child(gpUi, "Joystick");
  wiring.map = child(gpUi, "Map");
  wiring.liveEnvironment = child(environment, "Pedestrians");
  wiring.traffic = child(environment, "TrafficCars");
  // The flow opens play of one level or a menu: only that level's mission is made (none for a
  // menu); the next level or a menu comes with the next load.
  const std::optional<int> level =
      game::GameManager::OpensPlay() ? game::GameConstants::currentLevel : -1;
  const MissionHandlers missions = BuildMissions(&levelHandler->transform(), wiring, level);
  hub->personSwitchingHandler = missions.personSwitchingHandler;
  hub->policeHiestHandler = missions.policeHiestHandler;
  hub->streetTerrorHiestHandler = missions.streetTerrorHiestHandler;
  hub->museumHiestHandler = missions.museumHiestHandler;
  hub->roofTopHiestHandler = missions.roofTopHiestHandler;
  hub->criminalOnLoose = missions.criminalOnLoose;
  hub->warDogs = missions.warDogs;
  hub->killingSpree = missions.killingSpree;
  hub->robotBattleHandler = missions.robotBattleHandler;
  hub->prisonEscapeHandler = missions.prisonEscapeHandler;
  hub->gangChaosHandler = missions.gangChaosHandler;
  hub->scientificExperimentHandler = missions.scientificExperimentHandler;
}

}  // namespace content
