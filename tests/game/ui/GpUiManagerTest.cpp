/*
 * Plays levels in a full session and checks the play screen: timer, stamina, boost and health
 * bars, controls, pause and the end dialogues. A test usually lets the level come up, starts play,
 * then sets a bar, raises a game event or clicks a button, and reads the scene after some frames.
 * The bars keep their state in the fill amounts, from 0 to 1, so writing one puts the game
 * straight into the wanted situation. Results are read from GameConstants, Prefs and the sent
 * analytics events.
 */
#include "game/ui/GpUiManager.h"

#include <gtest/gtest.h>

#include "content/city/LevelTable.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/missions/PickUpHandler.h"
#include "game/missions/TutorialHandler.h"
#include "game/state/MyPlayerPrefs.h"
#include "tests/game/gameplay/PlaySession.h"

namespace {
using namespace engine;
using game::GameConstants;
using game::GpUiManager;
using game::MyPlayerPrefs;
using testing_support::PlaySession;

// Finds a name anywhere in the list, so it tells that an event was sent at some point, not when or
// how often.
bool Sent(const std::string& name) {
  for (auto& e : AnalyticsService::Sent())
    if (e.name == name) return true;
  return false;
}

TEST(GpUiManager, LevelTimerRunsAtHalfTheEditorRateAQuarterAboveThirteenAndNeverInRobotBattles) {
  // The rows sit on both sides of each change: 13 is the last level at a half, 14 the first at a
  // quarter, and from 17 the timer stands still.
  struct Case {
    int level;
    float factor;
  } cases[] = {{0, 0.5f}, {5, 0.5f}, {13, 0.5f}, {14, 0.25f}, {16, 0.25f}, {17, 0}, {20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlaySession play(c.level);
    play.Seconds(2.1);
    play.StartPlaying();
    GpUiManager& ui = *play.ui();
    const float before = ui.timerFiller->fillAmount;
    play.Seconds(10);
    // The rate is read from the shipped table, so retuning a level does not break the test. A rate
    // of 0.01 on level 5 would take 0.01 * 0.5 * 10 = 0.05 from the bar.
    const float editorRate = content::LevelTable::Shipped().At(c.level).timeDecreaseAmount;
    EXPECT_NEAR(before - ui.timerFiller->fillAmount, editorRate * c.factor * 10, 1e-4f);
  }
}

TEST(GpUiManager, TimeUpOpensTheFailDialogWithTheTimeUpReason) {
  PlaySession play(3);
  play.Seconds(2.1);
  play.StartPlaying();
  // Almost empty, so the time runs out within the next 0.2 seconds instead of after a whole level.
  play.ui()->timerFiller->fillAmount = 0.0005f;
  play.Seconds(0.2);
  EXPECT_EQ(play.ui()->timerFiller->fillAmount, 0);
  EXPECT_TRUE(play.Active("Canvas/GamePlayUI/LevelFailDialogue"));
  // 0 is the reason for time running out, and it must survive the health event raised further
  // down.
  EXPECT_EQ(GameConstants::reasonOfFailure, 0);
  play.Seconds(2.4);
  EXPECT_TRUE(play.Active("Canvas/GamePlayUI/LevelFailDialogue/Box/TimeUp"));
  // After the timer expired a health update at 0 is only low health.
  game::HeroControllerExtension::NormalizedHealthLeft.Raise(0);
  EXPECT_TRUE(play.Active("Canvas/GamePlayUI/GlowImage"));
  EXPECT_TRUE(play.Active("RobotHero"));
  EXPECT_EQ(GameConstants::reasonOfFailure, 0);
}

TEST(GpUiManager, StaminaSnapsFullOnFootAndAnEmptyBarLandsTheRobot) {
  PlaySession play(3);
  play.Seconds(2.1);
  play.StartPlaying();
  GpUiManager& ui = *play.ui();
  // One frame of refilling could not do this: at 0.2 a second, a sixtieth of a second adds about
  // 0.003 and gives 0.994. The full 1 comes from the snap near the top.
  ui.staminaFiller->fillAmount = 0.991f;
  play.Frames(1);
  EXPECT_EQ(ui.staminaFiller->fillAmount, 1);
  ASSERT_TRUE(play.Click("Fly"));
  play.Seconds(0.2);
  ASSERT_TRUE(play.robot()->PlayerState());
  // Flight drains 0.1 * 0.5 = 0.05 a second, so 0.02 lasts 0.4 seconds. The 0.5 seconds below
  // leave time to land and begin refilling.
  ui.staminaFiller->fillAmount = 0.02f;
  play.Seconds(0.5);
  EXPECT_FALSE(ui.isFlying);
  EXPECT_FALSE(play.robot()->PlayerState());
  EXPECT_GT(ui.staminaFiller->fillAmount, 0);  // refilling again
}

TEST(GpUiManager, FlightDrainsStaminaAtHalfTheEditorRateAndTheFootRefillsAtTheFullOne) {
  // The HUD's own values: 0.2 refill and 0.1 drain a second, the drain halved at its start.
  constexpr float kRefill = 0.2f, kDrain = 0.1f;
  PlaySession play(3);
  play.Seconds(2.1);
  play.StartPlaying();
  GpUiManager& ui = *play.ui();
  ASSERT_TRUE(play.Click("Fly"));
  play.Seconds(0.2);
  ASSERT_TRUE(ui.isFlying);
  // Set well inside the bar so that neither end is reached: 0.8 - 0.1 * 0.5 * 2 = 0.7.
  ui.staminaFiller->fillAmount = 0.8f;
  play.Seconds(2);
  EXPECT_NEAR(ui.staminaFiller->fillAmount, 0.8f - kDrain * 0.5f * 2, 1e-3f);
  ASSERT_TRUE(play.Click("Fly"));
  play.Seconds(0.2);
  ASSERT_FALSE(ui.isFlying);
  // One second on foot gives 0.2 + 0.2 = 0.4, far from the snap to full that would hide the rate.
  ui.staminaFiller->fillAmount = 0.2f;
  play.Seconds(1);
  EXPECT_NEAR(ui.staminaFiller->fillAmount, 0.2f + kRefill, 1e-3f);
}

TEST(GpUiManager, TheLowHealthWarningStartsAtFourTenthsAndEndsAboveThem) {
  PlaySession play(3);
  play.Seconds(2.1);
  play.StartPlaying();
  // The order of the rows matters, as the warning carries over from one to the next: 0.05 has it
  // on, 0.401 ends it, and 0.4 starts it again. The limit itself belongs to the warning.
  const struct {
    float health;
    bool warning;
  } cases[] = {{1, false},    {0.41f, false},  {0.4f, true}, {0.39f, true},
               {0.05f, true}, {0.401f, false}, {0.4f, true}, {0.9f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.health);
    game::HeroControllerExtension::NormalizedHealthLeft.Raise(c.health);
    EXPECT_EQ(play.Active("Canvas/GamePlayUI/GlowImage"), c.warning);
    EXPECT_EQ(GameConstants::isShowingWarning, c.warning);
    EXPECT_FLOAT_EQ(play.ui()->healthBarFiller->fillAmount, c.health);
  }
}

TEST(GpUiManager, BoostOnAnEmptyBarLastsOneFrame) {
  PlaySession play(3);
  play.Seconds(2.1);
  play.StartPlaying();
  GpUiManager& ui = *play.ui();
  // Emptied before the button is pressed, so boost does begin, with speed 4, and the next frame
  // finds the bar empty and ends it.
  ui.boostFiller->fillAmount = 0;
  ui.BoostActiveButtonPressed();
  EXPECT_EQ(play.robot()->moveSpeed, 4);
  play.Frames(1);
  EXPECT_FALSE(ui.isBoost);
  EXPECT_EQ(play.robot()->moveSpeed, 1.5f);  // the hub heard the deactivation
  // The refill starts in the same frame that ends the boost.
  EXPECT_GT(ui.boostFiller->fillAmount, 0);
}

TEST(GpUiManager, PauseFreezesTimerAndBarsAndResumeHidesTheAimMarks) {
  PlaySession play(3);
  play.Seconds(2.1);
  play.StartPlaying();
  GpUiManager& ui = *play.ui();
  EXPECT_TRUE(play.Active("Canvas/GamePlayUI/Fire"));
  EXPECT_FALSE(play.Active("Canvas/GamePlayUI/Crosshair"));
  EXPECT_TRUE(play.Active("Canvas/GamePlayUI/Map"));
  // Flying before the pause, so that stamina would be draining; on foot a full bar would stand
  // still anyway.
  ASSERT_TRUE(play.Click("Fly"));
  ASSERT_TRUE(play.Click("Pause"));
  // The pause slows time to a tiny scale and does not stop it at zero.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.00001f);
  const float timer = ui.timerFiller->fillAmount, stamina = ui.staminaFiller->fillAmount;
  play.Seconds(5);
  EXPECT_EQ(ui.timerFiller->fillAmount, timer);
  EXPECT_EQ(ui.staminaFiller->fillAmount, stamina);
  // The aim marks are switched on by hand, so that Resume has something to hide.
  ui.shootingControls[0]->SetActive(true);
  ui.shootingControls[1]->SetActive(true);
  ASSERT_TRUE(play.Click("PauseDialogue/Box/Resume"));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(ui.isGamePaused);
  EXPECT_FALSE(play.Active("Canvas/GamePlayUI/PauseDialogue"));
  EXPECT_FALSE(ui.shootingControls[0]->activeSelf());
  EXPECT_FALSE(ui.shootingControls[1]->activeSelf());
  play.Seconds(1);
  EXPECT_LT(ui.timerFiller->fillAmount, timer);
}

TEST(GpUiManager, ControlsFollowTheLevelType) {
  // Level 3 has fire, timer and enemy counter, level 1 the timer alone, and robot battle 17 fire
  // alone. The pick-up button starts hidden in all three.
  struct Case {
    int level;
    bool fire, pickUp, timer, counter;
  } cases[] = {{3, true, false, true, true},
               {1, false, false, true, false},
               {17, true, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlaySession play(c.level);
    play.Seconds(2.1);
    EXPECT_TRUE(play.Active("Canvas/GamePlayUI/RealLoading"));
    play.StartPlaying();
    EXPECT_EQ(play.Active("Canvas/GamePlayUI/Fire"), c.fire);
    EXPECT_EQ(play.Active("Canvas/GamePlayUI/PickUp"), c.pickUp);
    EXPECT_EQ(play.Active("Canvas/GamePlayUI/Timer"), c.timer);
    EXPECT_EQ(play.Active("Canvas/GamePlayUI/EnemyCounter"), c.counter);
    EXPECT_TRUE(play.Active("Canvas/GamePlayUI/Joystick"));
    // Together with the first 2.1 seconds this makes 7.1, by which time the loading overlay has
    // gone.
    play.Seconds(5);
    EXPECT_FALSE(play.Active("Canvas/GamePlayUI/RealLoading"));
  }
}

TEST(GpUiManager, EveryControlTakesTheTouchesOverItAndTheTouchPadTheRestOfTheRightHalf) {
  PlaySession play(7);
  play.Seconds(7.1);  // the loading overlay has gone
  play.StartPlaying();
  // The pick-up button is hidden until its spot is reached, and a hidden control could not be
  // found by the touch test below.
  play.ui()->rescueControls[0]->SetActive(true);  // as at a pick-up spot
  // Null means that no control takes a touch at that point.
  auto hitAt = [](Vector2 canvasPoint) { return UiSystem::Raycast(canvasPoint).control; };
  for (const char* name :
       {"Joystick", "Fly", "Boost", "Pause", "Fire", "Equip", "Rocket", "PickUp"}) {
    SCOPED_TRACE(name);
    GameObject* control = play.Object(std::string("Canvas/GamePlayUI/") + name);
    const UiRect r = UiSystem::WorldRect(*control);
    // Aims at the middle of the control's rectangle. The hit must be the control itself, so a
    // touch pad or neighbour lying over it would fail here.
    Component* hit = hitAt({r.x + r.width / 2, r.y + r.height / 2});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), control);
  }
  // A point on the right side away from the buttons, where the drag area is what remains to take
  // the touch.
  Component* pad = hitAt({1400, 500});
  ASSERT_NE(pad, nullptr);
  EXPECT_NE(dynamic_cast<DragArea*>(pad), nullptr);
  EXPECT_EQ(hitAt({700, 500}), nullptr);  // the left half's open ground takes nothing
}

TEST(GpUiManager, ArrivingAtThePickUpSpotSwapsMovementForThePickUpButton) {
  PlaySession play(1);
  play.Seconds(2.1);
  play.StartPlaying();
  auto* stick = play.Get<Joystick>("Canvas/GamePlayUI/Joystick");
  // Raised directly, in place of walking the robot to the spot.
  game::PickUpHandler::OnPickingPosition.Raise();
  EXPECT_FALSE(play.Active("Canvas/GamePlayUI/Joystick"));
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_TRUE(play.Active("Canvas/GamePlayUI/PickUp"));
  ASSERT_TRUE(play.Click("PickUp"));
  EXPECT_TRUE(play.robot()->isPersonInHand);
  EXPECT_FALSE(play.Active("Canvas/GamePlayUI/PickUp"));
  // The click alone hides the button and puts the person in hand. The joystick is looked for again
  // after this event, which reports the pick-up as done.
  game::HeroControllerExtension::HasPickedUpPerson.Raise();
  EXPECT_TRUE(play.Active("Canvas/GamePlayUI/Joystick"));
}

TEST(GpUiManager, OnlyOneEndDialogOpensPerPlay) {
  PlaySession play(3);
  play.Seconds(2.1);
  play.StartPlaying();
  // The first call decides the play: the fail and tutorial dialogues that follow are ignored, and
  // levelFailed stays false.
  play.ui()->ShowLevelCompleteDialogue();
  play.ui()->ShowLevelFailDialogue();
  play.ui()->TutuorialEnd();
  EXPECT_TRUE(play.Active("Canvas/GamePlayUI/LevelCompleteDialogue"));
  EXPECT_FALSE(play.Active("Canvas/GamePlayUI/LevelFailDialogue"));
  EXPECT_FALSE(play.Active("Canvas/GamePlayUI/TutorialEndDialogue"));
  EXPECT_TRUE(GameConstants::levelComplete);
  EXPECT_FALSE(GameConstants::levelFailed);
  // Paid once. A second end dialogue that paid as well would make it 100.
  EXPECT_EQ(Prefs::GetInt(MyPlayerPrefs::coins, 0), 50);
}

TEST(GpUiManager, CompletionUnlocksOnlyTheFurthestLevelAndAlwaysPaysFiftyCoins) {
  // The two rows at level 16 differ only in the way the level ends: ordinary completion stays at
  // 16, the tutorial goes on to 17. Level 3 with 7 unlocked is a replay and moves nothing.
  struct Case {
    int level, unlockedBefore, unlockedAfter;
    bool tutorial;
  } cases[] = {
      {3, 3, 4, false}, {16, 16, 16, false}, {3, 7, 7, false}, {0, 0, 1, true}, {16, 16, 17, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.level << " " << c.unlockedBefore << " tutorial " << c.tutorial);
    // The saved values are handed over as a callback for the session to run, so the screen works
    // on them and not on an empty store.
    PlaySession play(c.level, [&] {
      Prefs::SetInt(MyPlayerPrefs::LevelsUnlocked, c.unlockedBefore);
      Prefs::SetInt(MyPlayerPrefs::coins, 30);
    });
    play.Seconds(2.1);
    if (c.tutorial)
      game::TutorialHandler::LevelCompleteHandler.Raise();
    else
      play.ui()->ShowLevelCompleteDialogue();
    EXPECT_EQ(Prefs::GetInt(MyPlayerPrefs::LevelsUnlocked, 0), c.unlockedAfter);
    // 30 saved + 50 paid = 80. The lifetime total starts from nothing here, so it holds just the
    // 50.
    EXPECT_EQ(Prefs::GetInt(MyPlayerPrefs::coins, 0), 80);
    EXPECT_EQ(Prefs::GetInt(MyPlayerPrefs::totalCoinsEarned, 0), 50);
    const std::string dialog = c.tutorial ? "TutorialEndDialogue" : "LevelCompleteDialogue";
    EXPECT_TRUE(play.Active("Canvas/GamePlayUI/" + dialog));
    // The text already shows the new balance while its field is still hidden; the field itself
    // appears within the next 2.1 seconds.
    EXPECT_EQ(play.Get<Text>("Canvas/GamePlayUI/" + dialog + "/Box/CoinField/CoinText")->text,
              "80");
    EXPECT_FALSE(play.Active("Canvas/GamePlayUI/" + dialog + "/Box/CoinField"));
    play.Seconds(2.1);
    EXPECT_TRUE(play.Active("Canvas/GamePlayUI/" + dialog + "/Box/CoinField"));
    if (!c.tutorial) {
      // Events number levels from one, so level 3 sends level_completed_4.
      EXPECT_TRUE(Sent("level_completed_" + std::to_string(c.level + 1)));
    }
  }
}

TEST(GpUiManager, FailuresCountFromOneAndEverySecondOneOnTheFurthestLevelOffersAVideo) {
  // The offer needs the furthest level: 4 with 4 unlocked gets it, 4 with 6 does not. Level 16
  // gets none even as the furthest. Ordinary events count from one, so level 4 gives 5, while a
  // robot battle sends one name without a number.
  struct Case {
    int level, unlocked;
    bool offerOnSecond;
    const char* event;
  } cases[] = {{4, 4, true, "level_failed_5"},
               {4, 6, false, "level_failed_5"},
               {16, 16, false, "level_failed_17"},
               {18, 0, false, "Robot_War_Failed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlaySession play(c.level, [&] { Prefs::SetInt(MyPlayerPrefs::LevelsUnlocked, c.unlocked); });
    // Both failures happen in one session, so the count has to survive the restart between them:
    // 1, then 2.
    for (int failure = 1; failure <= 2; ++failure) {
      play.ui()->ShowLevelFailDialogue();
      EXPECT_TRUE(Sent(c.event));
      EXPECT_EQ(GameConstants::levelFailCount, failure);
      EXPECT_EQ(play.Active("Canvas/GamePlayUI/LevelFailDialogue/Box/WatchVideo"),
                failure == 2 && c.offerOnSecond);
      // A new play is needed before the second failure, as one play opens a single end dialogue.
      // The frames let the restarted level come up and clear levelFailed.
      ASSERT_TRUE(play.Click("LevelFailDialogue/Box/Restart"));
      play.Frames(3);
      EXPECT_FALSE(GameConstants::levelFailed);  // cleared when play starts again
    }
  }
}

}  // namespace
