/*
 * Keeps level unlocks, coins and robot ownership directly in Prefs and holds no copy, so a query
 * reflects what is stored at that moment. Buying a robot builds on the smaller calls: the balance
 * is checked, then ownership and price are written inside one transaction, and the event follows
 * once that scope has closed.
 */
#include "game/state/SavedProgress.h"

#include <string_view>

#include "engine/prefs/Prefs.h"
#include "game/state/GameConstants.h"
#include "game/state/MyPlayerPrefs.h"

namespace game {
namespace {
// Robots 1 to 4 map to slots 0 to 3. Other numbers give an empty key, which callers must test
// before using it with Prefs.
std::string_view RobotKey(int robot) {
  static constexpr std::string_view keys[] = {MyPlayerPrefs::robot1, MyPlayerPrefs::robot2,
                                              MyPlayerPrefs::robot3, MyPlayerPrefs::robot4};
  return robot >= 1 && robot <= 4 ? keys[robot - 1] : std::string_view{};
}
}  // namespace

bool SavedProgress::IsLevelOpen(int level) {
  if (level > GameConstants::TotalLevels) return true;
  // With nothing saved the default 0 leaves level 0 open and level 1 shut.
  return level <= Prefs::GetInt(MyPlayerPrefs::LevelsUnlocked, 0);
}

void SavedProgress::UnlockAfterLevelComplete(int level) {
  int unlocked = Prefs::GetInt(MyPlayerPrefs::LevelsUnlocked, 0);
  // Equality keeps replays from moving progress: with 5 unlocked, finishing 3 writes nothing.
  if (unlocked == level && unlocked < GameConstants::TotalLevels)
    Prefs::SetInt(MyPlayerPrefs::LevelsUnlocked, level + 1);
}

void SavedProgress::UnlockAfterTutorial(int level) {
  if (Prefs::GetInt(MyPlayerPrefs::LevelsUnlocked, 0) == level)
    Prefs::SetInt(MyPlayerPrefs::LevelsUnlocked, level + 1);
}

void SavedProgress::EarnCoins(int amount) {
  {
    // The inner braces end the transaction before the event is raised.
    Prefs::Transaction together;
    Prefs::SetInt(MyPlayerPrefs::coins, Prefs::GetInt(MyPlayerPrefs::coins, 0) + amount);
    Prefs::SetInt(MyPlayerPrefs::totalCoinsEarned,
                  Prefs::GetInt(MyPlayerPrefs::totalCoinsEarned, 0) + amount);
  }
  OnCoinsEarned.Raise(amount);
}

bool SavedProgress::SpendCoins(int price) {
  int coins = Prefs::GetInt(MyPlayerPrefs::coins, 0);
  if (coins < price) return false;
  Prefs::SetInt(MyPlayerPrefs::coins, coins - price);
  return true;
}

int SavedProgress::Coins() {
  return Prefs::GetInt(MyPlayerPrefs::coins, 0);
}

bool SavedProgress::IsRobotOwned(int robot) {
  // Robot 0 has no key, so the lookup below would report it as not owned.
  if (robot == 0) return true;
  auto key = RobotKey(robot);
  return !key.empty() && Prefs::GetInt(key, 0) == 1;
}

void SavedProgress::SetRobotOwned(int robot) {
  if (auto key = RobotKey(robot); !key.empty()) Prefs::SetInt(key, 1);
}

bool SavedProgress::BuyRobot(int robot, int price) {
  {
    Prefs::Transaction together;
    // Tested before the first write, so a refusal leaves nothing half done, and the result of
    // SpendCoins below needs no second check.
    if (Coins() < price) return false;
    SetRobotOwned(robot);
    SpendCoins(price);
  }
  OnRobotBought.Raise(robot);
  return true;
}

}  // namespace game
