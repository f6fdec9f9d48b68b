/*
 * Assembles the main scene in one pass: it builds the world, camera and screen groups, sets the
 * references between them, switches the groups off and hands them to the flow controller. The
 * order of calls matters, because later steps read pointers that earlier builders return or store
 * in their components. Under the canvas, creation order is also draw and hit order, so a screen
 * built later lies above the ones before it.
 */
#include "content/scenes/GamePlayScene.h"

#include "content/services/ServicesUi.h"

#include "engine/ui/UiFactory.h"
#include "game/flow/GameManager.h"
#include "game/menus/MainMenuHandler.h"
#include "game/menus/ShowWhileActive.h"
#include "game/services/AwardTracker.h"
#include "game/ui/GpUiManager.h"

namespace content {
using namespace engine;

void BuildGamePlayScene(Scene&) {
  BuildSoundManager();
  BuildMenuCamera();
  GameObject* environment = BuildEnvironment();
  GameObject* levelHandler = BuildLevelHandler();
  GameObject* mainCam = BuildMainCamera();
  GameObject* npcManager = BuildNpcManager();
  GameObject* gpManager = BuildGamePlayManager();
  GameObject* character = BuildRobotHero();
  GameObject* selectionCamera = BuildSelectionCamera();
  GameObject* robotShowroom = BuildRobotShowroom();
  GameObject* menuStage = BuildMenuStage();

  Transform* canvas = &UiFactory::Canvas("Canvas")->transform();
  GameObject* mainMenu = BuildMainMenu(canvas);
  GameObject* levelSelection = BuildLevelSelection(canvas);
  GameObject* robotSelection = BuildRobotSelection(canvas);
  // Has to run before the award toast is built, which reads the map this builder stores in its
  // GpUiManager.
  GameObject* gpUi = BuildGamePlayUi(canvas);
  GameObject* dailyAward = BuildDailyAwardDialogue(canvas);
  // The map is up exactly while the play controls are.
  BuildAwardToast(canvas, gpUi->GetComponent<game::GpUiManager>()->map);
  // The records board and the awards screen open over the main menu.
  auto* menu = mainMenu->GetComponent<game::MainMenuHandler>();
  menu->leaderBoard = BuildRecordsBoard(&mainMenu->transform());
  menu->achievements = BuildAwardsScreen(&mainMenu->transform());
  // Both need their own switch-off: the loop below covers only their parent, so they would
  // otherwise appear as soon as the main menu is activated.
  menu->leaderBoard->SetActive(false);
  menu->achievements->SetActive(false);
  ConnectFrontEnd(mainMenu, levelSelection, robotSelection, selectionCamera, robotShowroom);
  mainMenu->AddComponent<game::ShowWhileActive>()->shown = menuStage;
  WireGamePlayManager(gpManager, levelHandler, mainCam, character, gpUi, environment);

  // The sound manager, menu camera, canvas and award toast are not in this list, so they keep the
  // state their builders gave them.
  for (GameObject* group :
       {environment, levelHandler, mainCam, npcManager, gpManager, character, selectionCamera,
        robotShowroom, menuStage, mainMenu, levelSelection, robotSelection, gpUi, dailyAward})
    group->SetActive(false);

  auto* flow = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
  flow->mainMenu = mainMenu;
  // Order counts: the camera is element 0 and the level selection screen element 1.
  flow->ssDetails = {selectionCamera, levelSelection};
  flow->levelHandler = levelHandler;
  flow->gpManager = gpManager;
  // Takes the HUD's root object, not the GpUiManager component on it.
  flow->gpUiManager = gpUi;
  flow->Environment = environment;
  flow->character = character;
  flow->npcManager = npcManager;
  flow->mainCam = mainCam;
  flow->dailyAwardDialogue = dailyAward;

  // Consent panel, rewarded-video overlay, toast and exit dialog, above every other screen.
  BuildServicesCanvas();
  BuildDailyReward();
  BuildFrameRateReadout();
  GameObject::Create("AwardTracker")->AddComponent<game::AwardTracker>();
}

}  // namespace content
