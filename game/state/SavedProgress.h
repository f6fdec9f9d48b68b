#pragma once
// The rules over the saved progress that several screens share: which levels may be chosen, how
// completion unlocks the next level, the coin ledger and robot ownership. Values are read with
// their defaults and written at once; stored values are used as they are. Coin gains and robot
// purchases are announced once saved.
#include "game/Prelude.h"

namespace game {

class SavedProgress {
 public:
  SavedProgress() = delete;

  using CoinsGained = Delegate<int>;  // the amount
  static inline Event<CoinsGained> OnCoinsEarned;
  using RobotGained = Delegate<int>;  // the robot, 1-4
  static inline Event<RobotGained> OnRobotBought;

  // Ordinary levels up to "LevelsUnlocked"; robot-battle levels (above TotalLevels) always.
  static bool IsLevelOpen(int level);
  // Completing ordinary level n raises "LevelsUnlocked" to n + 1 when it equals n and is below
  // TotalLevels. Also the rule of an unlock bought with a video after a failure.
  static void UnlockAfterLevelComplete(int level);
  // The tutorial's completion: the same without the TotalLevels bound.
  static void UnlockAfterTutorial(int level);
  // Adds to "coins" and "totalCoinsEarned" alike, saved as one.
  static void EarnCoins(int amount);
  // Takes the price from "coins" only; false, changing nothing, when the balance is short.
  static bool SpendCoins(int price);
  static int Coins();
  // Robot 0 is always owned; 1-4 when "robot1".."robot4" is 1.
  static bool IsRobotOwned(int robot);
  static void SetRobotOwned(int robot);
  // The robot owned and its price taken from "coins", saved as one; false, changing nothing,
  // when the balance is short.
  static bool BuyRobot(int robot, int price);
};

}  // namespace game
