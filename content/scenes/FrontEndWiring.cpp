#include "content/scenes/GamePlayScene.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/MainMenuHandler.h"
#include "game/menus/RobotSelectionHandler.h"

// The front-end screens refer to one another; these references can only be set once every
// screen has been built.
namespace content {
using namespace engine;

void ConnectFrontEnd(GameObject* mainMenu, GameObject* levelSelection, GameObject* robotSelection,
                     GameObject* selectionCamera) {
  auto* menu = mainMenu->GetComponent<game::MainMenuHandler>();
  menu->levelSelection = levelSelection;
  menu->levelSelectionCam = selectionCamera;
  auto* levels = levelSelection->GetComponent<game::LevelSelectionScript>();
  levels->levelSelectionCam = selectionCamera;
  levels->robotSelection = robotSelection;
  auto* robots = robotSelection->GetComponent<game::RobotSelectionHandler>();
  robots->levelSelection = levelSelection;
  robots->levelSelectionCam = selectionCamera;
}

}  // namespace content
