/*
 * Checks the rules of the saved progress: which levels and robots are open, how a completed level
 * moves the unlock frontier, and how coins are earned and spent. Tests write raw keys to Prefs,
 * call the static functions and read the keys back, so the key names are held as well. The fixture
 * empties the store and resets the run state, since both outlive a single test.
 */
#include "game/state/SavedProgress.h"

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/state/GameConstants.h"

namespace {
using engine::Prefs;
using game::GameConstants;
using game::SavedProgress;

class FreshStore : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::Open("");
    Prefs::DeleteAll();
    GameConstants::ResetToInitial();
  }
};

TEST_F(FreshStore, FreshInstallOpensLevelZeroAndRobotZeroOnlyWithNoCoins) {
  EXPECT_TRUE(SavedProgress::IsLevelOpen(0));
  EXPECT_FALSE(SavedProgress::IsLevelOpen(1));
  // The battles 17 to 20 are open though nothing has been unlocked; the frontier governs the
  // ordinary levels.
  for (int battle = 17; battle <= 20; ++battle) EXPECT_TRUE(SavedProgress::IsLevelOpen(battle));
  EXPECT_EQ(SavedProgress::Coins(), 0);
  EXPECT_TRUE(SavedProgress::IsRobotOwned(0));
  for (int r = 1; r <= 4; ++r) EXPECT_FALSE(SavedProgress::IsRobotOwned(r));
}

TEST_F(FreshStore, RunStateStartsAtItsInitialValues) {
  EXPECT_EQ(GameConstants::TotalLevels, 16);
  EXPECT_EQ(GameConstants::currentLevel, 0);
  EXPECT_FALSE(GameConstants::PlayLevel || GameConstants::TakeToSs || GameConstants::takeToMm);
  EXPECT_EQ(GameConstants::difference.count(), 0);
  EXPECT_EQ(GameConstants::levelFailCount, 0);
}

TEST_F(FreshStore, CompletingALevelUnlocksTheNextOnlyFromTheFrontier) {
  // The frontier moves when the completed level equals it and lies below 16: 15 with 15 gives 16,
  // while 16 with 16 stays.
  struct Case {
    int unlocked, completed, after;
  } cases[] = {
      {0, 0, 1},                // the frontier moves
      {7, 3, 7},                // replaying an older level changes nothing
      {16, 16, 16},             // the last ordinary level stays the last
      {15, 15, 16}, {5, 6, 5},  // an out-of-order completion does not jump ahead
  };
  for (auto c : cases) {
    Prefs::SetInt("LevelsUnlocked", c.unlocked);
    SavedProgress::UnlockAfterLevelComplete(c.completed);
    EXPECT_EQ(Prefs::GetInt("LevelsUnlocked", -1), c.after) << c.unlocked << " / " << c.completed;
  }
}

TEST_F(FreshStore, TutorialCompletionIsNotBoundByTheLastLevel) {
  Prefs::SetInt("LevelsUnlocked", 16);
  // From 16 the tutorial moves on to 17, past the limit that ordinary completion keeps. The
  // frontier rule still holds: completing 3 with 17 unlocked changes nothing.
  SavedProgress::UnlockAfterTutorial(16);
  EXPECT_EQ(Prefs::GetInt("LevelsUnlocked", 0), 17);
  SavedProgress::UnlockAfterTutorial(3);
  EXPECT_EQ(Prefs::GetInt("LevelsUnlocked", 0), 17);
}

TEST_F(FreshStore, CoinsEarnedCountTwiceAndPurchasesOnlyWhenAffordable) {
  SavedProgress::EarnCoins(50);
  SavedProgress::EarnCoins(100);
  EXPECT_EQ(SavedProgress::Coins(), 150);
  // A refused purchase leaves the balance alone, and a price equal to the balance is accepted.
  EXPECT_FALSE(SavedProgress::SpendCoins(200));
  EXPECT_EQ(SavedProgress::Coins(), 150);
  EXPECT_TRUE(SavedProgress::SpendCoins(150));
  EXPECT_EQ(SavedProgress::Coins(), 0);
  // Earning adds to two keys, 50 + 100 = 150 in both. Spending takes from the balance only, so
  // this total remains.
  EXPECT_EQ(Prefs::GetInt("totalCoinsEarned", 0), 150);
  SavedProgress::SetRobotOwned(3);
  EXPECT_EQ(Prefs::GetInt("robot3", 0), 1);
  EXPECT_TRUE(SavedProgress::IsRobotOwned(3));
}

TEST_F(FreshStore, StoredValuesAreUsedAsTheyAre) {
  // Neither value is brought into range on reading: 99 simply opens level 16, and -20 is less than
  // a price of 0, so even that is refused.
  Prefs::SetInt("coins", -20);
  Prefs::SetInt("LevelsUnlocked", 99);
  EXPECT_EQ(SavedProgress::Coins(), -20);
  EXPECT_TRUE(SavedProgress::IsLevelOpen(16));
  EXPECT_FALSE(SavedProgress::SpendCoins(0));  // a negative balance affords nothing
}

}  // namespace
