#pragma once
// "GamePlay": the one main scene holding every screen and all gameplay objects. The builder makes
// this tree (roots in creation order; [off] = inactive when the scene starts, opened by the flow
// controller or by the screens themselves):
//
//   SoundManager              SoundManager; one child per sound named after its field
//                             ("mm", "warningBeep", ...), each with its AudioSource
//   MenuCamera                the camera behind the front-end screens
//   Environment        [off]  the city                                  GameManager.Environment
//   LevelHandler       [off]  level set-up; one child per level          GameManager.levelHandler
//   MainCamera         [off]  gameplay camera, tag "MainCamera"          GameManager.mainCam
//   NPC Manager        [off]  enemy registry and spawning                GameManager.npcManager
//   GamePlayManager    [off]  gameplay event hub                         GameManager.gpManager
//   RobotHero          [off]  the player's robot, tag "Player"           GameManager.character
//   SelectionCamera    [off]  camera and backdrop of the selection screens GameManager.ssDetails[0]
//   RobotShowroom      [off]  the robots on show behind the robot selection (shown with it)
//   Canvas                    root UI canvas (1920 x 1080 reference)
//     MainMenu         [off]  main menu, settings and about              GameManager.mainMenu
//       RecordsBoard   [off]  the records, opened by LEADERS MainMenuHandler.leaderBoard
//       AwardsScreen   [off]  the awards, opened by AWARDS MainMenuHandler.achievements
//     LevelSelection   [off]  level selection screen                     GameManager.ssDetails[1]
//     RobotSelection   [off]  robot selection screen (opened by level selection)
//     GamePlayUI       [off]  the HUD and in-game dialogs                GameManager.gpUiManager
//     DailyAwardDialogue [off] the daily award dialog GameManager.dailyAwardDialogue
//     AwardToast              the banner of an award unlocked, over every screen
//   GameManager               the flow controller, holding the references above
//   AwardTracker              keeps the records and awards from the game's events
//   DailyReward               daily reward bookkeeping and the reminder notification
//   FrameRateCanvas           the frame-rate readout, top left above every screen (when on)
//
// Each group has its builder below, defined in its own file (content/scenes/<Group>Builder.cpp):
// it receives the group's parent, creates the group object with its final name and returns it;
// BuildGamePlayScene switches the groups off and wires GameManager. Builders run inside the
// scene's build batch, so fields can be wired before any Awake.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {
class SoundManager;
}

namespace content {

void BuildGamePlayScene(engine::Scene& scene);

game::SoundManager* BuildSoundManager();
engine::GameObject* BuildMenuCamera();
engine::GameObject* BuildEnvironment();
engine::GameObject* BuildLevelHandler();
engine::GameObject* BuildMainCamera();
engine::GameObject* BuildNpcManager();
engine::GameObject* BuildGamePlayManager();
engine::GameObject* BuildRobotHero();
engine::GameObject* BuildSelectionCamera();
engine::GameObject* BuildRobotShowroom();
engine::GameObject* BuildMenuStage();
// Makes what the stage's first frame shows (the street's, the facades' and the robot's textures)
// and the font's glyphs on a background worker, so a window's first menu frame finds them made.
void MakeMenuStageLooksInBackground();
engine::GameObject* BuildMainMenu(engine::Transform* canvas);
// The settings' second page under the main menu; Back shows `firstPage` again.
engine::GameObject* BuildSettingsOptions(engine::Transform* menu, engine::GameObject* firstPage);
engine::GameObject* BuildLevelSelection(engine::Transform* canvas);
engine::GameObject* BuildRobotSelection(engine::Transform* canvas);
engine::GameObject* BuildGamePlayUi(engine::Transform* canvas);
engine::GameObject* BuildDailyAwardDialogue(engine::Transform* canvas);
engine::GameObject* BuildRecordsBoard(engine::Transform* parent);
engine::GameObject* BuildAwardsScreen(engine::Transform* parent);
engine::GameObject* BuildAwardToast(engine::Transform* canvas, engine::GameObject* hud);
engine::GameObject* BuildDailyReward();
// The frame-rate readout's own canvas, above every other.
engine::GameObject* BuildFrameRateReadout();
// Sets the references among the front-end screens once they all exist.
void ConnectFrontEnd(engine::GameObject* mainMenu, engine::GameObject* levelSelection,
                     engine::GameObject* robotSelection, engine::GameObject* selectionCamera,
                     engine::GameObject* robotShowroom);
// Gives the hub its references to the robot, the camera, the level handler and the HUD, and
// builds the missions into the level handler's groups (they hide the city's pedestrians and
// traffic during a robot battle's opening).
void WireGamePlayManager(engine::GameObject* gpManager, engine::GameObject* levelHandler,
                         engine::GameObject* mainCam, engine::GameObject* robot,
                         engine::GameObject* gpUi, engine::GameObject* environment);

}  // namespace content
