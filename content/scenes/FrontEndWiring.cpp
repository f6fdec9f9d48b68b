#include "content/scenes/GamePlayScene.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/MainMenuHandler.h"
#include "game/menus/RobotSelectionHandler.h"
#include "game/menus/ShowWhileActive.h"

// The front-end screens refer to one another; these references can only be set once every
// screen has been built.
namespace content {
using namespace engine;

void ConnectFrontEnd(GameObject* mainMenu, GameObject* levelSelection, GameObject* robotSelection,
                     GameObject* selectionCamera, GameObject* robotShowroom) {
  auto* menu = mainMenu->GetComponent<game::MainMenuHandler>();
  menu->levelSelection = levelSelection;
  menu->levelSelectionCam = selectionCamera;
  auto* levels = levelSelection->GetComponent<game::LevelSelectionScript>();
  menu->modeSelection = levels->ModeSelection;
  levels->levelSelectionCam = selectionCamera;
  levels->robotSelection = robotSelection;
  auto* robots = robotSelection->GetComponent<game::RobotSelectionHandler>();
  robots->levelSelection = levelSelection;
  robots->levelSelectionCam = selectionCamera;
  // The screen shows the showroom behind it, and each robot's picture its model there.
  robotSelection->AddComponent<game::ShowWhileActive>()->shown = robotShowroom;
  for (int i = 0; i < game::RobotSelectionHandler::RobotCount; ++i) {
    GameObject* picture = robots->robotSprites[static_cast<size_t>(i)];
    Transform* model = robotShowroom->transform().Find("Stage/Spin/Plinth/Robot" + std::to_string(i));
    if (auto* link = picture->GetComponent<game::ShowWhileActive>(); link && model)
      link->shown = &model->gameObject();
  }
}

}  // namespace content
