/*
 * Checks which screen the "GamePlay" scene opens for the routing flags kept in GameConstants, and
 * what survives when the scene is loaded again. A test sets flags, loads or reloads, and asks
 * Opened() which group of objects is active. The flags are global and outlive the scene, so what
 * one load leaves set decides where the next one leads. Other tests cover the start and loading
 * scenes, a level requested at launch and the daily award dialogue.
 */
#include "game/flow/GameManager.h"

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/analytics/AnalyticsService.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/LaunchRouting.h"
#include "game/flow/dummyLoading.h"
#include "game/menus/SoundManager.h"
#include "game/state/GameConstants.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using game::GameConstants;
using testing_support::TestWorld;

enum class Destination { MainMenu, SelectionScreens, Play };

const char* const kPlayGroups[] = {"Environment",      "LevelHandler",    "MainCamera",
                                   "NPC Manager",      "GamePlayManager", "RobotHero",
                                   "Canvas/GamePlayUI"};

// Closed groups exist in the scene too, so this works as a test for "open" only because Find
// passes over inactive objects.
bool On(const char* path) {
  return GameObject::Find(path) != nullptr;
}

Destination Opened() {
  const bool menu = On("Canvas/MainMenu");
  const bool selection = On("Canvas/LevelSelection") && On("SelectionCamera");
  int play = 0;
  for (const char* g : kPlayGroups) play += On(g) ? 1 : 0;
  // Adds up three truth values, so both nothing open and two destinations at once fail here. The
  // return below would answer Play when nothing is open, which makes this check the one that
  // notices.
  EXPECT_EQ(menu + selection + (play > 0), 1) << "exactly one destination opens";
  if (play > 0) {
    EXPECT_EQ(play, 7) << "play opens every gameplay group";
  }
  return menu        ? Destination::MainMenu
         : selection ? Destination::SelectionScreens
                     : Destination::Play;
}

int MainMenuEvents() {
  int n = 0;
  for (auto& e : AnalyticsService::Sent()) n += e.name == "Back_To_MainMenu";
  return n;
}

// Runs "GamePlay" as the app does: the content's scenes, fresh run state and saved progress.
class GamePlayFlow : public ::testing::Test {
 protected:
  // Run state, preferences and sent events are global. Without this, flags or progress left by one
  // test would route the next.
  void SetUp() override {
    GameConstants::ResetToInitial();
    Prefs::Open("");
    Prefs::DeleteAll();
    AnalyticsService::ClearSent();
    content::RegisterContent();
  }
  void TearDown() override { GameConstants::ResetToInitial(); }

  void Load(const char* scene = "GamePlay") {
    // The old world has to be gone before the new one is made. Assigning directly would build the
    // second while the first still exists.
    world_.reset();
    world_ = std::make_unique<TestWorld>();
    SceneManager::LoadScene(scene);
    // More than one frame, because some scenes opened here do nothing but load "GamePlay" in their
    // turn.
    world_->Frames(3);
  }
  // What a button of another screen does: set flags, then reload "GamePlay".
  void Reload() {
    SceneManager::LoadScene("GamePlay");
    world_->Frames(2);
  }

  std::unique_ptr<TestWorld> world_;
};

// The rows give an order of precedence: TakeToSs beats the other two, takeToMm beats PlayLevel,
// and no flag at all means the main menu. In the third row PlayLevel survives the main menu, so a
// further reload from there would match the fourth row and open play.
TEST_F(GamePlayFlow, RoutingFlagsChooseOneDestinationAndClearTheFlagsThatLedThere) {
  struct Case {
    bool takeToSs, playLevel, takeToMm;
    Destination expected;
    int mainMenuEvents;
    bool playLevelAfter;  // the main menu clears only takeToMm
  } cases[] = {
      {false, false, false, Destination::MainMenu, 1, false},
      {false, false, true, Destination::MainMenu, 1, false},
      {false, true, true, Destination::MainMenu, 1, true},
      {false, true, false, Destination::Play, 0, false},
      {true, false, false, Destination::SelectionScreens, 0, false},
      {true, true, false, Destination::SelectionScreens, 0, false},
      {true, true, true, Destination::SelectionScreens, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.takeToSs << c.playLevel << c.takeToMm);
    // Sent events pile up over the loads of one test, so without this the second row would count
    // the first row's event as well.
    AnalyticsService::ClearSent();
    GameConstants::TakeToSs = c.takeToSs;
    GameConstants::PlayLevel = c.playLevel;
    GameConstants::takeToMm = c.takeToMm;
    Load();
    EXPECT_EQ(Opened(), c.expected);
    EXPECT_EQ(MainMenuEvents(), c.mainMenuEvents);
    EXPECT_FALSE(GameConstants::TakeToSs);
    EXPECT_FALSE(GameConstants::takeToMm);
    EXPECT_EQ(GameConstants::PlayLevel, c.playLevelAfter);
  }
}

TEST_F(GamePlayFlow, SelectionScreensStartTheirMusic) {
  GameConstants::TakeToSs = true;
  Load();
  EXPECT_TRUE(game::SoundManager::instance->ss->isPlaying());
}

TEST_F(GamePlayFlow, FirstStartHandsOverFromTheStartSceneToTheMainMenu) {
  LogCapture log;
  Load("Start");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
  EXPECT_TRUE(log.Contains("Loading...GamePlay"));
  EXPECT_EQ(Opened(), Destination::MainMenu);
  EXPECT_EQ(MainMenuEvents(), 1);
  EXPECT_TRUE(log.Contains("Analytics: Back_To_MainMenu"));
}

// One long walk in which each reload starts from the flags the previous one left behind. A reload
// with nothing newly set therefore shows that the last destination cleared its flags.
TEST_F(GamePlayFlow, TriggerRowsLeadToTheirDestinations) {
  Load();
  // Robot selection: Select.
  GameConstants::currentLevel = 5;
  GameConstants::currentRobot = 3;
  GameConstants::PlayLevel = true;
  Reload();
  EXPECT_EQ(Opened(), Destination::Play);
  // Home during play: no flag, play had cleared PlayLevel.
  Reload();
  EXPECT_EQ(Opened(), Destination::MainMenu);
  // Level-end Next: TakeToSs and PlayLevel, level advanced.
  GameConstants::TakeToSs = GameConstants::PlayLevel = true;
  GameConstants::currentLevel += 1;
  // Both flags are set, yet the selection screens open and clear both, which is why the plain
  // reload that follows ends in the main menu.
  Reload();
  EXPECT_EQ(Opened(), Destination::SelectionScreens);
  // Level selection Back.
  Reload();
  EXPECT_EQ(Opened(), Destination::MainMenu);
  // Next after a level opened by a video: main menu, level still advanced.
  GameConstants::isWatchVideoLevel = GameConstants::PlayLevel = GameConstants::TakeToSs = false;
  GameConstants::takeToMm = true;
  GameConstants::currentLevel += 1;
  Reload();
  EXPECT_EQ(Opened(), Destination::MainMenu);
  // Started at 5 and raised twice by the test. No reload may set it back.
  EXPECT_EQ(GameConstants::currentLevel, 7);
  EXPECT_EQ(GameConstants::currentRobot, 3);
}

TEST_F(GamePlayFlow, RestartTwiceReplaysTheSameLevelWithTheSameRobot) {
  GameConstants::currentLevel = 4;
  GameConstants::currentRobot = 2;
  GameConstants::PlayLevel = true;
  Load();
  for (int i = 0; i < 2; ++i) {
    // Opening play cleared the flag, so each restart has to set it again or the reload would end
    // in the main menu.
    GameConstants::PlayLevel = true;  // Restart
    Reload();
    EXPECT_EQ(Opened(), Destination::Play);
    EXPECT_EQ(GameConstants::currentLevel, 4);
    EXPECT_EQ(GameConstants::currentRobot, 2);
  }
}

TEST_F(GamePlayFlow, EveryGroupIsInactiveUntilTheFlowOpensIt) {
  Load();
  // The groups are reached through the manager's own references, since a lookup by path does not
  // find them while they are inactive.
  auto* flow = SceneManager::ActiveScene()->Find("GameManager")->GetComponent<game::GameManager>();
  for (GameObject* group :
       {flow->levelHandler, flow->gpManager, flow->gpUiManager, flow->Environment, flow->character,
        flow->npcManager, flow->mainCam, flow->dailyAwardDialogue})
    EXPECT_FALSE(group->activeSelf()) << group->Path();
  EXPECT_EQ(flow->character->name(), "RobotHero");
  EXPECT_EQ(flow->character->tag(), "Player");
  EXPECT_EQ(flow->mainCam->tag(), "MainCamera");
  EXPECT_EQ(flow->npcManager->name(), "NPC Manager");
  EXPECT_EQ(flow->ssDetails.size(), 2u);
  flow->OnClaimReward();
  // Stricter than activeSelf: the dialogue's parents have to be active as well for it to be on
  // show.
  EXPECT_TRUE(flow->dailyAwardDialogue->activeInHierarchy());
}

TEST_F(GamePlayFlow, LevelFromTheCommandLineOpensPlayAtFirstStartOnly) {
  game::LaunchRouting::Request({.level = 9, .robot = 4});
  Load("Start");
  EXPECT_EQ(Opened(), Destination::Play);
  EXPECT_EQ(GameConstants::currentLevel, 9);
  EXPECT_EQ(GameConstants::currentRobot, 4);
  Load("Start");  // the same process starting over does not apply it again
  EXPECT_EQ(Opened(), Destination::MainMenu);
  // SetUp does not touch launch requests, so an empty one is left for the tests that follow.
  game::LaunchRouting::Request({});
}

}  // namespace

namespace {

TEST_F(GamePlayFlow, RunStateOutlivesEveryReload) {
  GameConstants::levelFailCount = 3;
  GameConstants::currentRobot = 4;
  GameConstants::gameStartTime = 638400000000000000;
  GameConstants::adjustTimer = true;
  Load();
  // The three loads pass through the main menu, play and the main menu again, so the values must
  // survive both destinations.
  GameConstants::PlayLevel = true;
  Reload();
  Reload();
  EXPECT_EQ(GameConstants::levelFailCount, 3);
  EXPECT_EQ(GameConstants::currentRobot, 4);
  EXPECT_EQ(GameConstants::gameStartTime, 638400000000000000);
  // `difference` is the daily reward's running total: its bookkeeping at each start moves it on.
  EXPECT_TRUE(GameConstants::adjustTimer);
}

TEST_F(GamePlayFlow, IntermediateLoadingStepLoadsGamePlay) {
  // A scene with nothing in it but the loader, so reaching "GamePlay" can only be its doing.
  SceneManager::Register(
      "Loading", [](Scene&) { GameObject::Create("Loader")->AddComponent<game::dummyLoading>(); });
  Load("Loading");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
  EXPECT_EQ(Opened(), Destination::MainMenu);
}

}  // namespace
