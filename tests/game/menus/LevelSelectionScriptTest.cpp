/*
 * Drives the level selection screen by clicking its buttons in a restarted "GamePlay" and checks
 * which panels, cards and saved values result. Values that shape the screen go into Prefs or
 * GameConstants first, then the helpers restart the scene and walk in from the main menu. Click
 * runs two frames after a press, so the checks see the state once the game has reacted.
 */
#include "game/menus/LevelSelectionScript.h"

#include "engine/ui/UiSystem.h"
#include "tests/game/menus/FrontEndWorld.h"

namespace {
using namespace engine;
using game::GameConstants;
using testing_support::FrontEndWorld;

const std::string kScreen = "Canvas/LevelSelection";
// A prefix rather than a full path: the level number is appended, and with it a child's name, as
// in "Level5/WatchVideo".
const std::string kCards = kScreen + "/SimpleLevels/LevelCards/Level";

struct LevelSelection : FrontEndWorld {
  // Main menu, Play: the mode panel over the ordinary levels.
  void Open() {
    // An ASSERT in a helper leaves only that helper, so a failure here is recorded but the calling
    // test still runs on.
    Start();
    ASSERT_TRUE(Click("Canvas/MainMenu/Play"));
  }
  void OpenMissions() {
    Open();
    ASSERT_TRUE(Click(kScreen + "/ModeSelection/Missions"));
  }
  // Reads each child's own active flag, not its state in the hierarchy, so the answer is right
  // even while the panel holding the cards is hidden.
  static bool Locked(int level) {
    Transform& card = Object(kCards + std::to_string(level))->transform();
    const bool first = card.GetChild(0)->gameObject().activeSelf();
    EXPECT_EQ(first, card.GetChild(1)->gameObject().activeSelf()) << "both lock children agree";
    return first;
  }
  // Looked up on each call because a restart replaces the scene, which would leave a kept
  // reference dangling.
  game::LevelSelectionScript& Script() { return Get<game::LevelSelectionScript>(kScreen); }
};

TEST_F(LevelSelection, CardsAreOpenUpToLevelsUnlockedAndLockedBeyond) {
  // With 5 saved, level 5 itself must be open and level 6 the first locked one: the saved number
  // is the last open level, not a count.
  for (int unlocked : {0, 5, 16}) {
    SCOPED_TRACE(unlocked);
    Prefs::SetInt("LevelsUnlocked", unlocked);
    OpenMissions();
    for (int level = 0; level <= GameConstants::TotalLevels; ++level)
      EXPECT_EQ(Locked(level), level > unlocked) << level;
  }
}

TEST_F(LevelSelection, ALockedCardOnlyClicks) {
  OpenMissions();
  // Compared with the value found here rather than a fixed number, so the test does not depend on
  // the initial level.
  const int before = GameConstants::currentLevel;
  // The card and the lock drawn on it are separate buttons, and neither may let the player
  // through.
  for (const std::string& control : {kCards + "1", kCards + "1/Lock"}) {
    ASSERT_TRUE(Click(control));
    EXPECT_TRUE(ClickSounded());
    EXPECT_TRUE(On(kScreen + "/SimpleLevels"));
    EXPECT_FALSE(On("Canvas/RobotSelection"));
  }
  EXPECT_EQ(GameConstants::currentLevel, before);
  // The script does note which card was clicked; only currentLevel, the level that play uses, must
  // stay as it was.
  EXPECT_EQ(Script().levelNo, 1);
}

TEST_F(LevelSelection, AnOpenCardOrARobotBattleOpensRobotSelection) {
  // One ordinary level and two robot battles. The battles open with nothing unlocked in Prefs,
  // unlike ordinary cards past the first.
  const struct {
    std::string card;
    int level;
  } cases[] = {{kCards + "0", 0},
               {kScreen + "/ContractLevels/Level17", 17},
               {kScreen + "/ContractLevels/Level20", 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    // Set on purpose as if left over from an earlier video, so that the click has something to
    // clear.
    GameConstants::isWatchVideoLevel = true;
    Open();
    // Open stops at the mode panel, where the battles are still hidden, and a button on an
    // inactive object cannot be clicked.
    Object(kScreen + "/ContractLevels")->SetActive(true);
    LogCapture log;
    ASSERT_TRUE(Click(c.card));
    EXPECT_EQ(GameConstants::currentLevel, c.level);
    EXPECT_FALSE(GameConstants::isWatchVideoLevel);
    EXPECT_TRUE(On("Canvas/RobotSelection"));
    EXPECT_FALSE(On(kScreen));
    EXPECT_FALSE(On("SelectionCamera"));
    EXPECT_TRUE(log.Contains("level card clicked"));
  }
  EXPECT_EQ(Prefs::GetInt("LevelsUnlocked", 0), 0);
}

TEST_F(LevelSelection, AWatchedVideoPlaysALockedLevelOnceWithoutUnlockingIt) {
  // Keeps the first-visit walk-through out of the way, since it would disable the Back button used
  // below.
  Prefs::SetInt("RobotSelectionFirstTime", 1);
  OpenMissions();
  ASSERT_TRUE(Click(kCards + "5/WatchVideo"));
  // The script holds on to the level while the video runs, because the completion call carries no
  // level number.
  EXPECT_EQ(Script().levelNo, 5);
  EXPECT_FALSE(On("Canvas/RobotSelection")) << "nothing opens before the video ends";
  Script().RewardedVideoComplete();  // what the ads facade calls when it was watched through
  Frames(2);
  EXPECT_EQ(GameConstants::currentLevel, 5);
  EXPECT_TRUE(GameConstants::isWatchVideoLevel);
  EXPECT_TRUE(On("Canvas/RobotSelection"));
  EXPECT_EQ(Prefs::GetInt("LevelsUnlocked", 0), 0);
  // Back on robot selection forgets the video: the card is still locked and asks for another.
  ASSERT_TRUE(Click("Canvas/RobotSelection/Back"));
  // Without this reset the one-time pass would outlive the visit, and the flag would wrongly apply
  // to the next level chosen.
  EXPECT_FALSE(GameConstants::isWatchVideoLevel);
  EXPECT_TRUE(Locked(5));
  ASSERT_TRUE(Click(kCards + "5"));
  EXPECT_FALSE(On("Canvas/RobotSelection"));
}

TEST_F(LevelSelection, TheContractsTickShowsOnlyWhileTheButtonIsHeld) {
  Open();
  GameObject* contracts = Object(kScreen + "/ModeSelection/Contracts");
  // The press and the release are sent separately here, because Click does both at once and would
  // skip the held state under test.
  UiRect r = UiSystem::WorldRect(*contracts);
  const Vector2 centre =
      UiSystem::CanvasToWindow(*contracts, {r.x + r.width / 2, r.y + r.height / 2});
  // Press and release must carry the same pointer id and land on the button, or they do not add up
  // to a click.
  UiSystem::PointerDown(7, centre);
  Frames(1);
  EXPECT_TRUE(On(kScreen + "/ModeSelection/Contracts/TickImage"));
  EXPECT_FALSE(On(kScreen + "/ContractLevels"));
  UiSystem::PointerUp(7, centre);
  Frames(1);
  // Asks for the tick's own flag: On would also be false merely because a parent is hidden, and
  // would miss a tick left showing.
  EXPECT_FALSE(Object(kScreen + "/ModeSelection/Contracts/TickImage")->activeSelf());
  EXPECT_TRUE(On(kScreen + "/ContractLevels"));
  EXPECT_FALSE(Object(kScreen + "/SimpleLevels")->activeSelf());
  EXPECT_TRUE(ClickSounded());
}

TEST_F(LevelSelection, AReturnFromPlayOpensOnTheCardsOfTheModePlayed) {
  // Levels 16 and 17 sit on either side of the border between ordinary levels and robot battles.
  const struct {
    int level;
    bool battles;
  } cases[] = {{3, false}, {16, false}, {17, true}, {20, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    game::GameConstants::currentLevel = c.level;
    // Start does not reset GameConstants, so these flags survive the restart. They are set anew in
    // each pass so that no case relies on what the previous one left.
    game::GameConstants::TakeToSs = game::GameConstants::PlayLevel = true;  // as Next sets them
    Start();
    EXPECT_FALSE(On(kScreen + "/ModeSelection"));
    EXPECT_TRUE(On(kScreen + "/SimpleLevels"));
    // The ordinary cards are on in every case, so the battles panel is what tells the two modes
    // apart.
    EXPECT_EQ(On(kScreen + "/ContractLevels"), c.battles);
  }
}

TEST_F(LevelSelection, PanelsSwitchAndBackReturnsToTheMainMenu) {
  Open();
  EXPECT_TRUE(On(kScreen + "/ModeSelection"));
  EXPECT_TRUE(On(kScreen + "/SimpleLevels")) << "shown at start, under the mode panel";
  ASSERT_TRUE(Click(kScreen + "/ModeSelection/Missions"));
  EXPECT_FALSE(On(kScreen + "/ModeSelection"));
  ASSERT_TRUE(Click(kScreen + "/SimpleLevels/Back"));
  EXPECT_TRUE(On(kScreen + "/ModeSelection"));
  EXPECT_FALSE(On(kScreen + "/SimpleLevels"));
  ASSERT_TRUE(Click(kScreen + "/ModeSelection/Contracts"));
  ASSERT_TRUE(Click(kScreen + "/ContractLevels/Back"));
  EXPECT_FALSE(On(kScreen + "/ContractLevels"));
  EXPECT_TRUE(On(kScreen + "/SimpleLevels"));
  EXPECT_FALSE(On(kScreen + "/ModeSelection")) << "the robot battles' Back leads to the cards";
  ASSERT_TRUE(Click(kScreen + "/SimpleLevels/Back"));
  // Read just before the last Back, so the rise by one can only come from that click.
  const int rateIt = Prefs::GetInt("RateIt", 1);
  ASSERT_TRUE(Click(kScreen + "/ModeSelection/Back"));
  EXPECT_TRUE(On("Canvas/MainMenu"));
  EXPECT_FALSE(On(kScreen));
  EXPECT_EQ(Prefs::GetInt("RateIt", 1), rateIt + 1) << "the main menu's start ran again";
}

}  // namespace
