/*
 * Runs the daily reward's bookkeeping against a fixed clock and checks when a reward falls due,
 * what is saved and when the claim event is raised. A test writes the two saved texts, starts a
 * world holding only the manager, and reads the result from GameConstants, Prefs, the analytics
 * events and a claim counter. All of these are static and outlive a world, so cases that share a
 * test must reset them between runs. The last test plays the claim through the real dialog
 * instead.
 */
#include "game/menus/DailyRewardManager.h"

#include <gtest/gtest.h>

#include "engine/platform/analytics/AnalyticsService.h"
#include "engine/prefs/Prefs.h"
#include "game/menus/TimeSpanText.h"
#include "tests/game/menus/FrontEndWorld.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using game::DailyRewardManager;
using game::GameConstants;
using game::LocalDateTime;
using game::TimeSpan;
using game::TimeSpanText;
using testing_support::TestWorld;

constexpr int64_t kNow = 639'028'224'000'000'000;  // 2026-01-01 00:00:00 UTC
// Clock and counts are in ticks of 100 ns, so a minute is 600,000,000 of them; spans in this unit
// can be added to kNow directly.
constexpr int64_t kMinute = 60 * LocalDateTime::TicksPerSecond;
constexpr int64_t kHour = 60 * kMinute;

int gClaims = 0;
// The event is static and takes a plain function, so the count lives in a global that SetUp sets
// to zero.
void CountClaim() {
  ++gClaims;
}

int Sent(std::string_view name) {
  int n = 0;
  for (auto& e : AnalyticsService::Sent()) n += e.name == name;
  return n;
}

// One run of the game's bookkeeping at a fixed clock: the manager alone in a scene.
class DailyReward : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::ResetToInitial();
    Prefs::Open("");
    Prefs::DeleteAll();
    // Has to follow DeleteAll, which would erase it; without this flag each run would count as the
    // first start ever and skip the saved times.
    Prefs::SetInt("playingForTheFirstTime", 1);
    AnalyticsService::ClearSent();
    LocalDateTime::SetClockForTests(kNow);
    gClaims = 0;
    DailyRewardManager::OnClaimReward.Add(&CountClaim);
  }
  void TearDown() override {
    // The event outlives the fixture, so a handler left in place would be added a second time by
    // the next test and count each claim twice.
    DailyRewardManager::OnClaimReward.Remove(&CountClaim);
    world_.reset();
    LocalDateTime::SetClockForTests(std::nullopt);
    GameConstants::ResetToInitial();
  }
  // Saved as a run `ago` ticks back would have saved it, with `accumulated` counted then.
  static void Saved(int64_t ago, const std::string& accumulated) {
    // A negative `ago` puts the stamp in the future, which is how a clock that was set back is
    // simulated.
    Prefs::SetString("sysString", LocalDateTime::FromUtcTicks(kNow - ago).StampText());
    Prefs::SetString("differnce", accumulated);
  }
  DailyRewardManager& Run() {
    // On a repeated call the new world is built before the assignment destroys the previous one.
    // Saved texts must be written before this call, since the manager reads them as it starts.
    world_ = std::make_unique<TestWorld>(
        [](Scene&) { GameObject::Create("DailyReward")->AddComponent<DailyRewardManager>(); });
    world_->Frames(2);
    return *GameObject::Find("DailyReward")->GetComponent<DailyRewardManager>();
  }
  std::unique_ptr<TestWorld> world_;
};

TEST_F(DailyReward, ARewardFallsDueAtOneWholeDayCountedAcrossRuns) {
  // The count is the time since the stamp plus the saved span, and a reward is due from 24 h on.
  // With -7 h saved and 30 h passed it is 23 h, so nothing is due; with the stamp 48 h ahead and
  // one day saved it is -24 h, and a negative day grants nothing either.
  const struct {
    const char* what;
    int64_t ago;
    std::string accumulated;
    bool due;
    int64_t countAfter;  // GameConstants::difference after the start
  } cases[] = {
      {"23 h 59 min since the last save", 23 * kHour + 59 * kMinute, "00:00:00", false,
       23 * kHour + 59 * kMinute},
      {"24 h since the last save", 24 * kHour, "00:00:00", true, 0},
      {"12 h saved plus 12 h since", 12 * kHour, "12:00:00", true, 0},
      {"12 h saved plus 11 h since", 11 * kHour, "12:00:00", false, 23 * kHour},
      {"clock set back two days", -48 * kHour, "1.00:00:00", false, -24 * kHour},
      {"a negative count still short of a day", 30 * kHour, "-07:00:00", false, 23 * kHour},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AnalyticsService::ClearSent();
    GameConstants::ResetToInitial();
    gClaims = 0;
    Saved(c.ago, c.accumulated);
    LogCapture log;
    Run();
    EXPECT_EQ(GameConstants::difference.count(), c.countAfter);
    EXPECT_EQ(Sent("DailyReward_Claimed"), c.due ? 1 : 0);
    EXPECT_EQ(log.Contains("Claim Reward"), c.due);
    // The analytics event is sent during the start, but the claim event follows about a second
    // later, so it is checked only after this wait.
    world_->Seconds(1.1);
    EXPECT_EQ(gClaims, c.due ? 1 : 0);
    if (c.due) {
      EXPECT_EQ(Prefs::GetString("differnce"), "00:00:00") << "the count starts again";
      EXPECT_EQ(Prefs::GetString("sysString"), LocalDateTime::FromUtcTicks(kNow).StampText());
    } else {
      EXPECT_EQ(Prefs::GetString("differnce"), c.accumulated) << "nothing is saved until quit";
    }
  }
}

TEST_F(DailyReward, TheFirstStartEverOffersTheDialogASecondLaterWithNoTimeCounted) {
  // Removes the flag written by SetUp, which makes this run the first start.
  Prefs::DeleteAll();
  LogCapture log;
  Run();
  EXPECT_EQ(Prefs::GetInt("playingForTheFirstTime", 0), 1);
  EXPECT_EQ(GameConstants::difference.count(), 0);
  EXPECT_TRUE(log.Contains("Difference of Days: 0"));
  EXPECT_EQ(Sent("DailyReward_Claimed"), 0);
  // The two waits bracket the one-second delay: no claim yet after 0.9 s, exactly one after 1.1 s.
  world_->Seconds(0.9);
  EXPECT_EQ(gClaims, 0);
  world_->Seconds(0.2);
  EXPECT_EQ(gClaims, 1);
  EXPECT_FALSE(Prefs::HasKey("sysString")) << "written only by the bookkeeping";
}

TEST_F(DailyReward, QuittingAddsTheRunsTimeAndTheStartTimeIsTakenOncePerProcess) {
  Saved(0, "03:00:00");
  Run();
  LocalDateTime::SetClockForTests(kNow + 5 * kHour);
  Runtime::Instance().Shutdown();  // a normal quit
  EXPECT_EQ(Prefs::GetString("differnce"), "08:00:00") << "3 h saved + the 5 h of this run";
  EXPECT_EQ(Prefs::GetString("sysString"),
            LocalDateTime::FromUtcTicks(kNow + 5 * kHour).StampText());

  const int64_t started = GameConstants::gameStartTime;
  LocalDateTime::SetClockForTests(kNow + 6 * kHour);
  // The quit saved 8 h stamped at five hours past kNow. This start is one hour later, so the count
  // is 8 h + 1 h = 9 h, while the process start time stays as first taken.
  Run();  // "GamePlay" loaded again in the same process
  EXPECT_EQ(GameConstants::gameStartTime, started);
  EXPECT_EQ(GameConstants::difference.count(), 9 * kHour) << "rebuilt from what was saved";
}

TEST_F(DailyReward, UnreadableSavedTextsCountAsNowAndZeroSoNoRewardIsLostOrGrantedTwice) {
  // Each text falls back on its own: an unreadable moment counts as now, an unreadable span as
  // zero. A garbage moment with 23 h saved therefore gives 23 h and no reward, while a garbage
  // span with a moment 30 h back gives 30 h and a reward.
  const struct {
    const char* what;
    std::string sysString, differnce;
    bool due;
    const char* logged;
  } cases[] = {
      {"garbage moment", "yesterday", "23:00:00", false,
       "the saved moment 'yesterday' cannot be read"},
      {"empty moment", "", "1.00:00:00", true, "the saved moment '' cannot be read"},
      {"moment beyond year 9999", "9000000000000000000", "00:00:00", false, "cannot be read"},
      {"garbage span", LocalDateTime::FromUtcTicks(kNow - 30 * kHour).StampText(), "a lot", true,
       "the saved time span 'a lot' cannot be read"},
      {"span out of range", LocalDateTime::FromUtcTicks(kNow - kHour).StampText(),
       "99999999999.00:00:00", false, "cannot be read"},
      {"both empty", "", "", false, "counting from zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AnalyticsService::ClearSent();
    GameConstants::ResetToInitial();
    Prefs::SetString("sysString", c.sysString);
    Prefs::SetString("differnce", c.differnce);
    LogCapture log;
    Run();
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(Sent("DailyReward_Claimed"), c.due ? 1 : 0);
    // Only a granted reward rewrites both texts during the start; in the other cases the
    // unreadable ones would still be there.
    if (!c.due) continue;
    // The bookkeeping was saved readable: the next start grants nothing more.
    AnalyticsService::ClearSent();
    LogCapture next;
    Run();
    EXPECT_FALSE(next.Contains("cannot be read"));
    EXPECT_EQ(Sent("DailyReward_Claimed"), 0);
  }
}

using DailyAwardDialog = testing_support::FrontEndWorld;

TEST_F(DailyAwardDialog, OpensOnTheFirstStartAndClaimingPaysFiftyCoinsOnce) {
  // Different starting values show that the 50 coins go to both totals: 10 becomes 60 and 40
  // becomes 90.
  Prefs::SetInt("coins", 10);
  Prefs::SetInt("totalCoinsEarned", 40);
  Start(/*firstStartEver=*/true);
  EXPECT_FALSE(On("Canvas/DailyAwardDialogue"));
  Seconds(1.1);
  ASSERT_TRUE(On("Canvas/DailyAwardDialogue"));
  ASSERT_TRUE(Click("Canvas/DailyAwardDialogue/Window/Claim"));
  EXPECT_FALSE(On("Canvas/DailyAwardDialogue"));
  EXPECT_EQ(Prefs::GetInt("coins", 0), 60);
  EXPECT_EQ(Prefs::GetInt("totalCoinsEarned", 0), 90);
  EXPECT_TRUE(game::SoundManager::instance->claimReward->isPlaying());
  Start();
  Seconds(1.5);
  EXPECT_FALSE(On("Canvas/DailyAwardDialogue")) << "the second start offers nothing";
}

}  // namespace
