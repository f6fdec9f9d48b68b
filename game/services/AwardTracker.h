#pragma once
// Keeps the records and the awards up to date from what the game announces: kills, rescues,
// damage taken, robot-battle waves, levels won and lost, coins earned, robots bought and daily
// rewards claimed. Each change is saved as one with the game service's copy, then every award's
// steps are handed to the service. At its start it hands them over once, so progress made before
// an award existed counts too. Lives in the main scene, in menus and in play alike.
#include "game/Prelude.h"

namespace game {

class AwardTracker : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Handlers.
  void EnemyKilled();
  void PersonRescued();
  void HealthLeft(float normalized);
  void WaveAnnounced(int enemies);
  void LevelWon(int level, float seconds);
  void LevelLost(int level, float seconds);
  void CoinsEarned(int amount);
  void RobotBought(int robot);
  void DailyRewardClaimed();

 private:
  template <typename Visit>
  void ForEachSubscription(Visit&& visit);
  void Subscribe(bool add);
  static void ApplyAwards();

  bool damagedThisPlay_ = false;
  int wavesAnnounced_ = 0;  // waves of this robot battle so far
};

}  // namespace game
