// Kill loop over the saved progress: a child process saves as the game does (coins earned, a
// robot bought, the daily reward's bookkeeping, a kill with its record and awards) and is
// SIGKILLed, at random moments and, through the store's kill point of test builds, right after a
// chosen write, so between the writes of one save. After every kill the store must open intact,
// hold every save the child had finished, and keep the ledger whole. MR_KILL_LOOP_KILLS sets the
// number of kills (300 by default; the long run: MR_KILL_LOOP_KILLS=10000 build/tests/game_tests
// --gtest_filter='SavedProgressKill*').
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/menus/DailyRewardManager.h"
#include "game/menus/LocalDateTime.h"
#include "game/menus/TimeSpanText.h"
#include "game/services/AwardTracker.h"
#include "game/state/GameConstants.h"
#include "game/state/MyPlayerPrefs.h"
#include "game/state/SavedProgress.h"
#include "tests/support/TempDir.h"

namespace {
using engine::Prefs;
using game::MyPlayerPrefs;
using game::SavedProgress;

constexpr int kEarn = 50;
constexpr int kPrice = 10;
constexpr const char* kPurchases = "killLoopPurchases";

// The child: saves without end, one byte on `acks` after each save has returned.
[[noreturn]] void Saver(const std::string& dir, int acks, int killAfterWrites) {
  if (killAfterWrites > 0)
    setenv("MR_STORE_KILL_AFTER_WRITES", std::to_string(killAfterWrites).c_str(), 1);
  Prefs::Open(dir);
  game::GameConstants::gameStartTime = game::LocalDateTime::Now().ToBinary();
  game::DailyRewardManager daily;
  game::AwardTracker awards;
  for (int op = 0;; ++op) {
    SavedProgress::EarnCoins(kEarn);
    awards.EnemyKilled();
    if (op % 3 == 1) {
      Prefs::Transaction purchase;
      if (SavedProgress::BuyRobot(1 + op % 4, kPrice))
        Prefs::SetInt(kPurchases, Prefs::GetInt(kPurchases, 0) + 1);
    }
    if (op % 5 == 2) daily.SetDetails();
    const char ack = 1;
    if (write(acks, &ack, 1) != 1) _exit(3);
  }
}

int Kills() {
  const char* n = std::getenv("MR_KILL_LOOP_KILLS");
  return n ? std::max(1, std::atoi(n)) : 300;
}

TEST(SavedProgressKill, EveryKillLeavesAnIntactStoreWithEveryFinishedSaveAndAWholeLedger) {
  testing_support::TempDir temp;
  const std::string dir = (temp / "data").string();
  std::mt19937 random(20261225);
  int corrupt = 0, lost = 0, broken = 0, betweenWrites = 0;
  const int kills = Kills();
  for (int round = 0; round < kills; ++round) {
    Prefs::Open(dir);
    const int earnedBefore = Prefs::GetInt(MyPlayerPrefs::totalCoinsEarned, 0) / kEarn;
    Prefs::Close();

    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    // Half the kills land right after a chosen write (inside a save), half at a random moment.
    const int afterWrites = round % 2 ? 1 + static_cast<int>(random() % 14) : 0;
    betweenWrites += afterWrites > 0;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(acks[0]);
      Saver(dir, acks[1], afterWrites);
    }
    close(acks[1]);
    int status = 0;
    if (afterWrites > 0) {
      // The child ends itself at its kill point; a child that never gets there is a failure.
      int waited = 0;
      while (waitpid(child, &status, WNOHANG) == 0 && waited++ < 5000) usleep(1000);
      if (waited > 5000) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
      }
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill point missed";
    } else {
      usleep(static_cast<useconds_t>(random() % 4000));
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
    int finished = 0;
    char buffer[256];
    for (ssize_t n; (n = read(acks[0], buffer, sizeof buffer)) > 0;)
      finished += static_cast<int>(n);
    close(acks[0]);

    engine::LogCapture log;
    Prefs::Open(dir);
    corrupt += log.Count("Saved progress at") > 0;
    const int total = Prefs::GetInt(MyPlayerPrefs::totalCoinsEarned, 0);
    const int coins = Prefs::GetInt(MyPlayerPrefs::coins, 0);
    const int purchases = Prefs::GetInt(kPurchases, 0);
    const int earned = total / kEarn;
    // At most the save under way when the kill came may have landed beyond the finished ones.
    lost += earned < earnedBefore + finished;
    broken += earned > earnedBefore + finished + 1 || total % kEarn != 0 ||
              coins != total - kPrice * purchases;
    const bool haveStamp = Prefs::HasKey(game::DailyRewardManager::sysStringKey);
    broken += haveStamp != Prefs::HasKey(game::DailyRewardManager::differnceKey);
    if (haveStamp)
      broken +=
          !game::TimeSpanText::Parse(Prefs::GetString(game::DailyRewardManager::differnceKey));
    // A kill's count, its record and its award's steps and unlock land together.
    const int enemies = Prefs::GetInt("totalKills", 0);
    broken += Prefs::GetInt("record.kills", 0) != enemies;
    broken += Prefs::GetInt("award.kills100", 0) != std::min(enemies, 100);
    broken += Prefs::GetInt("award.kills100.unlocked", 0) != (enemies >= 100 ? 1 : 0);
    Prefs::Close();
    if (corrupt + lost + broken > 0) {
      ADD_FAILURE() << "kill " << round << ": " << corrupt << " corrupt, " << lost << " lost, "
                    << broken << " broken; " << log.Lines().size() << " log lines";
      break;
    }
  }
  EXPECT_EQ(corrupt, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(broken, 0);
  std::printf(
      "kill loop: %d kills (%d right after a chosen write), %d corrupt, %d lost, %d broken\n",
      kills, betweenWrites, corrupt, lost, broken);
}

}  // namespace
