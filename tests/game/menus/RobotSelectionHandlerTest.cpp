/*
 * Plays through the robot selection screen: browsing, buying, the first-visit walk-through,
 * rewarded videos, turning the model and starting a level. Each test saves its coins and robots
 * first, reaches the screen through the card of level 0 and then clicks as a player would. Results
 * are read from the saved values, from the canvas and from the showroom objects that must keep in
 * step with it. Prices and power values come from the handler itself, so retuning them does not
 * break the tests.
 */
#include "game/menus/RobotSelectionHandler.h"

#include "content/robot/MechArmour.h"
#include "content/robot/RobotLooks.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/PointerSpot.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/ButtonPulse.h"
#include "tests/game/menus/FrontEndWorld.h"

namespace {
using namespace engine;
using game::GameConstants;
using game::RobotSelectionHandler;
using testing_support::FrontEndWorld;

const std::string kScreen = "Canvas/RobotSelection";

struct RobotSelection : FrontEndWorld {
  // Level 0 chosen; the walk-through already seen unless asked for.
  void Open(int coins, bool firstVisit = false) {
    Prefs::SetInt("coins", coins);
    // Without this mark the screen would start the walk-through, which disables the arrows, Back
    // and Select that most tests need.
    if (!firstVisit) Prefs::SetInt("RobotSelectionFirstTime", 1);
    Start();
    ASSERT_TRUE(Click("Canvas/MainMenu/Play"));
    ASSERT_TRUE(Click("Canvas/LevelSelection/ModeSelection/Missions"));
    ASSERT_TRUE(Click("Canvas/LevelSelection/SimpleLevels/LevelCards/Level0"));
    ASSERT_TRUE(On(kScreen));
  }
  RobotSelectionHandler& Handler() { return Get<RobotSelectionHandler>(kScreen); }
  // Goes only to the right: a robot left of the current one leaves the screen as it is, so callers
  // must ask in rising order. A click that fails leaves the helper through the ASSERT, which keeps
  // the loop from running forever.
  void Browse(int robot) {
    while (Handler().currentRobot < robot) ASSERT_TRUE(Click(kScreen + "/RightArrow"));
  }
  // The balance as the player sees it, which can differ from the saved coins until the screen
  // refreshes its text.
  static std::string Balance() { return Get<Text>(kScreen + "/TotalCoins").text; }
  static bool Interactable(const std::string& path) {
    return Get<Button>(kScreen + "/" + path).interactable;
  }
};

TEST_F(RobotSelection, BuyingTakesExactlyThePriceOrShowsNotEnoughCoinsAndChangesNothing) {
  // Robot 3 is tried on both sides of the border: with exactly its price the purchase goes
  // through, and with one coin less it is refused.
  const struct {
    int robot;
    int shortBy;  // coins missing from the price
  } cases[] = {{3, 0}, {3, 1}, {1, 0}, {4, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.robot << " short by " << c.shortBy);
    // Forgets the robots and coins of the previous case; otherwise robot 3, bought in the first
    // case, would already be owned in the second.
    Prefs::DeleteAll();
    Prefs::SetInt("totalCoinsEarned", 777);
    // The price can be read only once the screen exists, so it opens with no coins and the real
    // amount is saved afterwards.
    Open(0);
    const int price = Handler().costDetails[c.robot];
    ASSERT_GT(price, 0);
    // The screen opened on a balance of 0, so the purchase can succeed only if it goes by the
    // coins saved now.
    Prefs::SetInt("coins", price - c.shortBy);
    Browse(c.robot);
    EXPECT_EQ(Get<Text>(kScreen + "/Details/Cost").text, std::to_string(price));
    // Buy only brings up the confirmation; the coins are compared with the price after Yes.
    ASSERT_TRUE(Click(kScreen + "/Buy"));
    ASSERT_TRUE(Click(kScreen + "/ConfirmationDialogue/Window/Yes"));
    const std::string key = "robot" + std::to_string(c.robot);
    if (c.shortBy == 0) {
      // The default of -1 tells a balance really saved as 0 from one that was never written.
      EXPECT_EQ(Prefs::GetInt("coins", -1), 0);
      EXPECT_EQ(Prefs::GetInt(key, 0), 1);
      EXPECT_TRUE(On(kScreen + "/PurchaseSuccessfulDialogue"));
      EXPECT_TRUE(On(kScreen + "/Select"));
      EXPECT_FALSE(On(kScreen + "/Buy"));
      EXPECT_EQ(Balance(), "0");
    } else {
      // Each refused case is short by exactly one coin, so an untouched balance is the price less
      // one.
      EXPECT_EQ(Prefs::GetInt("coins", -1), price - 1);
      EXPECT_EQ(Prefs::GetInt(key, 0), 0);
      EXPECT_TRUE(On(kScreen + "/NotEnoughCoinsDialogue"));
      EXPECT_TRUE(On(kScreen + "/Buy"));
      ASSERT_TRUE(Click(kScreen + "/NotEnoughCoinsDialogue/Window/Ok"));
      EXPECT_FALSE(On(kScreen + "/NotEnoughCoinsDialogue"));
    }
    EXPECT_EQ(Prefs::GetInt("totalCoinsEarned", 0), 777) << "spending leaves the lifetime total";
  }
}

TEST_F(RobotSelection, NoClosesTheConfirmationWithoutBuying) {
  Open(5000);
  // Robot 2 is not owned yet, so Buy is on show.
  Browse(2);
  ASSERT_TRUE(Click(kScreen + "/Buy"));
  ASSERT_TRUE(Click(kScreen + "/ConfirmationDialogue/Window/No"));
  EXPECT_FALSE(On(kScreen + "/ConfirmationDialogue"));
  EXPECT_EQ(Prefs::GetInt("coins", 0), 5000);
  EXPECT_EQ(Prefs::GetInt("robot2", 0), 0);
}

TEST_F(RobotSelection, ArrowsBrowseTheFiveRobotsAndHideAtTheEnds) {
  Open(0);
  for (int robot = 0; robot < RobotSelectionHandler::RobotCount; ++robot) {
    SCOPED_TRACE(robot);
    // The loop rises by one, so each pass clicks the right arrow once, and the first pass not at
    // all.
    Browse(robot);
    EXPECT_EQ(On(kScreen + "/LeftArrow"), robot > 0);
    EXPECT_EQ(On(kScreen + "/RightArrow"), robot < 4);
    // The picture and the robot's model on the showroom's stage, in the robot's own paint.
    for (int other = 0; other < RobotSelectionHandler::RobotCount; ++other) {
      const std::string n = std::to_string(other);
      EXPECT_EQ(On(kScreen + "/Robots/Robot" + n), other == robot);
      EXPECT_EQ(On("RobotShowroom/Stage/Spin/Plinth/Robot" + n), other == robot);
    }
    // Its own body, in its own paint.
    const auto& chest =
        Get<MeshRenderer>("RobotShowroom/Stage/Spin/Plinth/Robot" + std::to_string(robot) +
                          "/Model/Pelvis/Hips/Spine/SpineArmour");
    EXPECT_EQ(chest.material->mainTextureName(),
              content::RobotLookTextures()[static_cast<size_t>(robot)]);
    EXPECT_EQ(chest.mesh, content::MechArmourFor(robot).spine);
    // Compares the objects' addresses: the view must come from the showroom's own camera, not from
    // one that merely looks alike.
    EXPECT_EQ(&Camera::Current()->gameObject(), Object("RobotShowroom/Lens"));
    EXPECT_EQ(On(kScreen + "/Select"), robot == 0) << "only the starter is owned";
    EXPECT_FLOAT_EQ(Get<Image>(kScreen + "/Details/POWER").fillAmount,
                    Handler().powerDetails[robot]);
  }
  ASSERT_TRUE(Click(kScreen + "/LeftArrow"));
  // Browsing ended on robot 4, so one step to the left gives 3.
  EXPECT_EQ(Handler().currentRobot, 3);
}

TEST_F(RobotSelection,
       TheFirstVisitWalksThroughAPurchaseThatSpendsAndGrantsNothingAndNeverReturns) {
  Open(0, /*firstVisit=*/true);
  auto pulsing = [](const std::string& path) {
    return Get<game::ButtonPulse>(kScreen + "/" + path).isPlaying();
  };
  EXPECT_TRUE(Handler().isShowingTutorial);
  // Saved at the start rather than at the end, so leaving halfway does not bring the walk-through
  // back.
  EXPECT_EQ(Prefs::GetInt("RobotSelectionFirstTime", 0), 1) << "saved as soon as it starts";
  for (const char* locked : {"Select", "Back", "RightArrow", "LeftArrow",
                             "ConfirmationDialogue/Window/No", "WatchVideo"})
    EXPECT_FALSE(Interactable(locked)) << locked;
  // Buy takes the place of Select for the length of the walk-through, and the pulse points the
  // player to it.
  EXPECT_TRUE(On(kScreen + "/Buy"));
  EXPECT_FALSE(On(kScreen + "/Select"));
  EXPECT_TRUE(pulsing("Buy"));

  ASSERT_TRUE(Click(kScreen + "/Buy"));
  EXPECT_FALSE(pulsing("Buy"));
  // The pulse changes the button's scale, so stopping it has to put the scale back to 0.8 instead
  // of leaving it wherever the pulse had got to.
  EXPECT_FLOAT_EQ(Object(kScreen + "/Buy")->transform().localScale().x, 0.8f);
  EXPECT_TRUE(pulsing("ConfirmationDialogue/Window/Yes"));
  ASSERT_TRUE(Click(kScreen + "/ConfirmationDialogue/Window/Yes"));
  // The success dialogue appears although the balance is 0, since this purchase is only a
  // rehearsal and skips the price.
  EXPECT_TRUE(On(kScreen + "/PurchaseSuccessfulDialogue"));
  EXPECT_TRUE(pulsing("PurchaseSuccessfulDialogue/Window/Ok"));
  ASSERT_TRUE(Click(kScreen + "/PurchaseSuccessfulDialogue/Window/Ok"));

  EXPECT_FALSE(Handler().isShowingTutorial);
  EXPECT_FALSE(pulsing("PurchaseSuccessfulDialogue/Window/Ok"));
  EXPECT_EQ(Prefs::GetInt("coins", -1), 0);
  // Starts at robot 1 because robot 0 is the starter, which is owned from the beginning.
  for (int robot = 1; robot <= 4; ++robot)
    EXPECT_EQ(Prefs::GetInt("robot" + std::to_string(robot), 0), 0);
  EXPECT_TRUE(On(kScreen + "/Select"));
  EXPECT_FALSE(On(kScreen + "/Buy"));
  for (const char* freed : {"Select", "Back", "RightArrow", "WatchVideo"})
    EXPECT_TRUE(Interactable(freed)) << freed;

  // Walks in by hand rather than through Open, which would set the first-visit mark itself and so
  // hide whether the walk-through had saved it.
  Start();  // the next visit, in a later run
  ASSERT_TRUE(Click("Canvas/MainMenu/Play"));
  ASSERT_TRUE(Click("Canvas/LevelSelection/ModeSelection/Missions"));
  ASSERT_TRUE(Click("Canvas/LevelSelection/SimpleLevels/LevelCards/Level0"));
  EXPECT_FALSE(Handler().isShowingTutorial);
  EXPECT_TRUE(Interactable("Back"));
}

TEST_F(RobotSelection, EachWatchedVideoAddsAHundredToBalanceAndLifetimeTotal) {
  Open(20);
  Prefs::SetInt("totalCoinsEarned", 20);
  // In rising order, as Browse cannot go back. The robot on show must make no difference to the
  // reward.
  for (int robot : {0, 2, 4}) {
    Browse(robot);
    ASSERT_TRUE(Click(kScreen + "/WatchVideo"));
    Handler().RewardedVideoComplete();  // the facade, when the video was watched through
  }
  // The 20 coins at the start plus three rewards of 100. The lifetime total was set to 20 as well,
  // so both end at 320.
  EXPECT_EQ(Prefs::GetInt("coins", 0), 320);
  EXPECT_EQ(Prefs::GetInt("totalCoinsEarned", 0), 320);
  EXPECT_EQ(Balance(), "320");
}

TEST_F(RobotSelection, DraggingAcrossTheRobotOnShowTurnsIt) {
  Open(0);
  Transform& spin = Object("RobotShowroom/Stage/Spin")->transform();
  const Quaternion before = spin.rotation();
  std::string covered;
  // Finds a point where the turn area can really be touched; if there is none, the text in covered
  // explains the failure.
  const auto spot = PointerSpotOn(Get<DragArea>(kScreen + "/TurnArea"), covered);
  ASSERT_TRUE(spot) << covered;
  ASSERT_TRUE(UiSystem::PointerDown(7, *spot));
  // Twenty moves of 6 add up to 120, the same point at which the pointer is released, so the
  // release adds no jump of its own.
  for (int i = 1; i <= 20; ++i) {
    UiSystem::PointerMove(7, *spot + Vector2{6.0f * i, 0});
    DragArea::CommitFrame(1.0f / 60);  // what the UI system does as each frame starts
    Frames(1);
  }
  UiSystem::PointerUp(7, *spot + Vector2{120, 0});
  Frames(1);
  // The angle between two rotations has no sign, so this asks only that the model turned, not
  // which way.
  EXPECT_GT(Quat::Angle(before, spin.rotation()), 5.0f) << "a sideways drag turns the plinth";
}

TEST_F(RobotSelection, SelectStartsTheChosenLevelWithTheShownRobotAndBackReturnsToLevelSelection) {
  // Robot 2 has to be owned beforehand, as Select is offered only for owned robots.
  Prefs::SetInt("robot2", 1);
  Open(0);
  ASSERT_TRUE(Click(kScreen + "/Back"));
  EXPECT_TRUE(On("Canvas/LevelSelection"));
  EXPECT_TRUE(On("SelectionCamera"));
  EXPECT_FALSE(On(kScreen));
  EXPECT_FALSE(On("RobotShowroom")) << "the showroom goes with the screen";
  // Going back must not leave a request to play behind, or the next load would skip the menus.
  EXPECT_FALSE(GameConstants::PlayLevel);
  // The ordinary cards are still on show after Back, so the mode panel need not be passed again.
  ASSERT_TRUE(Click("Canvas/LevelSelection/SimpleLevels/LevelCards/Level0"));
  EXPECT_EQ(Handler().currentRobot, 0) << "the screen always opens on the starter";
  Browse(2);
  ASSERT_TRUE(Click(kScreen + "/Select"));
  // Browsing alone moves only the handler's own index; Select is what hands the robot over to the
  // game.
  EXPECT_EQ(GameConstants::currentRobot, 2);
  EXPECT_EQ(GameConstants::currentLevel, 0);
  EXPECT_TRUE(On("RobotHero")) << "play opened";
  EXPECT_FALSE(On("Canvas/MainMenu"));
}

}  // namespace
