#pragma once
// The player's records: the best completion time of each ordinary level, the longest survival
// and the most waves cleared in each robot battle (boards of the game service), and the lifetime
// counts of rescues, kills, daily rewards claimed and levels completed without damage (saved
// progress keys, read with default 0; rescues and kills are also kept on boards).
#include <string_view>

#include "engine/platform/GameService.h"

namespace game {

class PlayerRecords {
 public:
  PlayerRecords() = delete;

  static constexpr int lastLevel = 20;  // the last robot battle; levels are 0..lastLevel

  static constexpr std::string_view totalRescues = "totalRescues";
  static constexpr std::string_view totalKills = "totalKills";
  static constexpr std::string_view dailyRewardsClaimed = "dailyRewardsClaimed";
  static constexpr std::string_view levelsWithoutDamage = "levelsWithoutDamage";

  // Milliseconds of play from the objective's OK to the win (lower is better).
  static engine::RecordBoard LevelTimeBoard(int level);
  // A robot battle's milliseconds of play until the robot was destroyed, and its waves cleared.
  static engine::RecordBoard BattleSurvivalBoard(int level);
  static engine::RecordBoard BattleWavesBoard(int level);
  static engine::RecordBoard RescuesBoard();
  static engine::RecordBoard KillsBoard();

  static int Count(std::string_view counter);
  // Adds one to a lifetime count and returns the new count.
  static int AddOne(std::string_view counter);

  // Ordinary levels 0..TotalLevels with a completion time, robot battles with a wave cleared.
  static int MissionsCompleted();
  static int BattlesWithAWaveCleared();
  static int MostWavesCleared();
};

}  // namespace game
