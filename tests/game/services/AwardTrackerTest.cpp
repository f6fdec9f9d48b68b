// The records and awards kept from the events the game raises, in "GamePlay" as the app runs it:
// each event moves its counts and boards, the awards follow, and the banner tells of each unlock.
#include "game/services/AwardTracker.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/GameService.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/combat/CharacterDamage.h"
#include "game/menus/DailyAwardHandler.h"
#include "game/missions/DropPerson.h"
#include "game/missions/FinalSpotHandler.h"
#include "game/missions/RobotBattleHandler.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/state/GameConstants.h"
#include "game/state/SavedProgress.h"
#include "game/ui/GpUiManager.h"
#include "tests/game/menus/FrontEndWorld.h"

namespace {
using engine::GameService;
using engine::Prefs;

// The helpers are static and read the GameService singleton and the current scene, so they hold no
// state between cases. Starting the world and moving its time come from the base fixture.
class AwardTracking : public testing_support::FrontEndWorld {
 protected:
  // Gives nullopt for a board without a score, which lets the lost-mission case tell "nothing
  // recorded" from a score of zero.
  static std::optional<int> Board(const std::string& id) {
    return GameService::Instance().BestScore(id);
  }
  static bool Unlocked(const std::string& award) {
    return GameService::Instance().IsAwardUnlocked(award);
  }
  static int Steps(const std::string& award) { return GameService::Instance().AwardSteps(award); }
  // The label is read only while the banner object is on. A name left in a hidden banner therefore
  // counts as nothing shown.
  static std::string Banner() {
    return On("Canvas/AwardToast/Banner")
               ? Get<engine::Text>("Canvas/AwardToast/Banner/Face/Name").text
               : "";
  }
};

TEST_F(AwardTracking, EachEventOfTheGameMovesItsRecordsAndAwards) {
  // play raises the game's events after the world has started, and expect then reads the outcome.
  // The name goes into the trace, so a failing line tells which row it belongs to.
  struct Case {
    const char* name;
    std::function<void()> play;
    std::function<void()> expect;
  } cases[] = {
      {"a kill", [] { game::CharacterDamage::EnemyKilled.Raise(); },
       [] {
         EXPECT_EQ(Prefs::GetInt("totalKills", 0), 1);
         EXPECT_EQ(Board("kills"), 1);
         EXPECT_TRUE(Unlocked("firstKill"));
         EXPECT_EQ(Steps("kills100"), 1);
       }},
      {"a person carried to the safe spot, and one handed over",
       [] {
         // Two different events feed one count: 1 for the safe spot and 1 for the hand-over give 2
         // in the saved total, on the board and in the steps of rescues10.
         game::FinalSpotHandler::LevelCompleteHandler.Raise();
         game::DropPerson::OnDropingPosition.Raise();
       },
       [] {
         EXPECT_EQ(Prefs::GetInt("totalRescues", 0), 2);
         EXPECT_EQ(Board("rescues"), 2);
         EXPECT_TRUE(Unlocked("firstRescue"));
         EXPECT_EQ(Steps("rescues10"), 2);
       }},
      {"an undamaged win, then a slower one",
       [] {
         game::GpUiManager::OnLevelWon.Raise(3, 42.5f);
         game::GpUiManager::OnLevelWon.Raise(3, 50);
       },
       [] {
         // Boards keep times in thousandths of a second, so 42.5 becomes 42500 and the later 50
         // would be 50000. The smaller one stays.
         EXPECT_EQ(Board("level3.time"), 42500) << "the faster time stays";
         EXPECT_TRUE(Unlocked("noDamage"));
         // Level 3 was won twice but adds one step, so a repeated win of the same level is not
         // counted again.
         EXPECT_EQ(Steps("allMissions"), 1);
         EXPECT_EQ(Steps("allLevels"), 1);
         EXPECT_FALSE(Unlocked("training")) << "level 3 is not the training";
       }},
      {"a win after a hit",
       [] {
         // The damage has to be announced before the win. It is the 0.8 health that withholds
         // noDamage here, while the win itself still counts for the training award.
         game::HeroControllerExtension::NormalizedHealthLeft.Raise(0.8f);
         game::GpUiManager::OnLevelWon.Raise(0, 30);
       },
       [] {
         EXPECT_EQ(Board("level0.time"), 30000);
         EXPECT_TRUE(Unlocked("training"));
         EXPECT_FALSE(Unlocked("noDamage"));
       }},
      {"a lost mission keeps no record", [] { game::GpUiManager::OnLevelLost.Raise(5, 80); },
       [] {
         EXPECT_EQ(Board("level5.time"), std::nullopt);
         EXPECT_EQ(Board("level5.survival"), std::nullopt);
       }},
      {"a robot battle: four waves announced, then the robot destroyed",
       [] {
         // The wave event carries just a number of enemies, so the level the waves belong to is
         // put in place first.
         game::GameConstants::currentLevel = 18;
         for (int wave = 0; wave < 4; ++wave) game::RobotBattleHandler::SetEnemiesToKill.Raise(2);
         game::GpUiManager::OnLevelLost.Raise(18, 95.25f);
       },
       [] {
         // A newly announced wave proves the one before it cleared: 4 announcements give 4 - 1 = 3
         // waves. Unlike the lost mission above, a lost robot battle does keep its records.
         EXPECT_EQ(Board("level18.waves"), 3) << "the fourth wave was not cleared";
         EXPECT_EQ(Board("level18.survival"), 95250);
         EXPECT_TRUE(Unlocked("waves3"));
         EXPECT_EQ(Steps("waves10"), 3);
         EXPECT_EQ(Steps("allLevels"), 1);
       }},
      {"coins earned and a robot bought",
       [] {
         // The coins must come first, as the robot is paid from them. 1200 earned less 600 spent
         // leaves 600, yet coins5000 stands at 1200, because its steps follow what was earned and
         // not the balance.
         game::SavedProgress::EarnCoins(1200);
         game::SavedProgress::BuyRobot(2, 600);
       },
       [] {
         EXPECT_TRUE(Unlocked("coins1000"));
         EXPECT_EQ(Steps("coins5000"), 1200);
         EXPECT_TRUE(Unlocked("robot2"));
         EXPECT_FALSE(Unlocked("robot1"));
       }},
      {"a daily reward claimed", [] { game::DailyAwardHandler::OnRewardClaimed.Raise(); },
       [] {
         EXPECT_EQ(Prefs::GetInt("dailyRewardsClaimed", 0), 1);
         EXPECT_EQ(Steps("daily7"), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Store and run state are cleared before Start, so the tracker comes up with nothing counted.
    // Without this the kill, the rescues or the current level 18 of one row would leak into the
    // next.
    Prefs::DeleteAll();
    game::GameConstants::ResetToInitial();
    Start();
    c.play();
    c.expect();
  }
}

TEST_F(AwardTracking, ProgressMadeBeforeTheAwardsCountsAtTheNextStart) {
  // The values are written straight to the store and no event is raised, so these awards can come
  // only from what the tracker reads when it starts.
  Prefs::SetInt("totalCoinsEarned", 1500);
  Prefs::SetInt("robot4", 1);
  Start();
  EXPECT_TRUE(Unlocked("coins1000"));
  EXPECT_TRUE(Unlocked("robot4"));
  EXPECT_EQ(Steps("coins5000"), 1500);
}

TEST_F(AwardTracking, TheBannerNamesEachUnlockInTurnThenGoes) {
  Start();
  EXPECT_EQ(Banner(), "");
  // All the kills are raised before a frame runs. Kill 1 and kill 100 each unlock an award, so
  // both are already waiting when the banner first appears.
  for (int kill = 0; kill < 100; ++kill) game::CharacterDamage::EnemyKilled.Raise();
  Frames(1);
  EXPECT_EQ(Banner(), "FIRST BLOOD");
  // 3.2 seconds is a little more than one banner's time on screen: the first wait brings the
  // second name, the next one an empty screen.
  Seconds(3.2);
  EXPECT_EQ(Banner(), "SHARPSHOOTER") << "the second unlock waits for the first";
  Seconds(3.2);
  EXPECT_EQ(Banner(), "");
}

}  // namespace
