/*
 * Names the record boards and derives the player's totals. The lifetime counts live in Prefs,
 * while missions and waves are worked out on each call from the best scores held by the game
 * service. Both sides of that depend on the ids built here: changing one would cut the totals off
 * from scores already stored under it.
 */
#include "game/state/PlayerRecords.h"

#include <algorithm>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/state/GameConstants.h"

namespace game {
using engine::GameService;
using engine::Prefs;
using engine::RecordBoard;

namespace {
std::string LevelId(int level, const char* what) {
  return "level" + std::to_string(level) + "." + what;
}
}  // namespace

RecordBoard PlayerRecords::LevelTimeBoard(int level) {
  // Level 3 gives the id "level3.time". The flag is true because a lower time is the better one;
  // on the other boards higher wins.
  return {LevelId(level, "time"), true};
}
RecordBoard PlayerRecords::BattleSurvivalBoard(int level) {
  return {LevelId(level, "survival"), false};
}
RecordBoard PlayerRecords::BattleWavesBoard(int level) {
  return {LevelId(level, "waves"), false};
}
RecordBoard PlayerRecords::RescuesBoard() {
  return {"rescues", false};
}
RecordBoard PlayerRecords::KillsBoard() {
  return {"kills", false};
}

int PlayerRecords::Count(std::string_view counter) {
  // A negative saved count reads as 0, so AddOne on a saved -5 stores and returns 1.
  return std::max(Prefs::GetInt(counter, 0), 0);
}

int PlayerRecords::AddOne(std::string_view counter) {
  const int count = Count(counter) + 1;
  Prefs::SetInt(counter, count);
  return count;
}

int PlayerRecords::MissionsCompleted() {
  int done = 0;
  // Level 0 is included, so 16 as TotalLevels allows up to 17 missions. Having a score is what
  // counts, not its value: a best time of 0 still marks the level done.
  for (int level = 0; level <= GameConstants::TotalLevels; ++level)
    if (GameService::Instance().BestScore(LevelTimeBoard(level).id)) ++done;
  return done;
}

int PlayerRecords::BattlesWithAWaveCleared() {
  int done = 0;
  // With 16 ordinary levels this covers battles 17 to 20. Unlike the mission times, the value
  // matters here: no score and a score of 0 both mean no wave cleared.
  for (int level = GameConstants::TotalLevels + 1; level <= lastLevel; ++level)
    if (GameService::Instance().BestScore(BattleWavesBoard(level).id).value_or(0) > 0) ++done;
  return done;
}

int PlayerRecords::MostWavesCleared() {
  int most = 0;
  for (int level = GameConstants::TotalLevels + 1; level <= lastLevel; ++level)
    most =
        std::max(most, GameService::Instance().BestScore(BattleWavesBoard(level).id).value_or(0));
  return most;
}

}  // namespace game
