#include "content/scenes/GamePlayScene.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/LevelHandler.h"
#include "game/ui/GpUiManager.h"

// "GamePlayManager": the gameplay event hub, with the robot's wreck and the landing dust as
// children. Its references to the other groups are wired once they all exist.
namespace content {
using namespace engine;

GameObject* BuildGamePlayManager() {
  GameObject* root = GameObject::Create("GamePlayManager");
  auto* hub = root->AddComponent<game::GamePlayManager>();
  hub->robotTextures = {"CamoGreen", "CamoDesert", "CamoUrban", "CamoNavy", "CamoCrimson"};
  hub->robotDeathTexture = "WarningRed";
  hub->dustParticles = GameObject::Create("DustParticles", &root->transform());
  hub->robotDeathScene = GameObject::Create("RobotDeathScene", &root->transform());
  GameObject::Create("Sparks", &hub->robotDeathScene->transform());
  hub->flareParticles = GameObject::Create("Flares", &hub->robotDeathScene->transform());
  hub->dustParticles->SetActive(false);
  hub->robotDeathScene->SetActive(false);
  return root;
}

void WireGamePlayManager(GameObject* gpManager, GameObject* levelHandler, GameObject* mainCam,
                         GameObject* robot, GameObject* gpUi) {
  auto* hub = gpManager->GetComponent<game::GamePlayManager>();
  hub->myPlayer = robot;
  hub->playerCam = mainCam;
  hub->levelHandler = levelHandler->GetComponent<game::LevelHandler>();
  hub->gpUiManager = gpUi->GetComponent<game::GpUiManager>();
}

}  // namespace content
