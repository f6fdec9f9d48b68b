/*
 * Asks the game service for the best score of every record board and for the progress of every
 * award rule, and returns both as objects keyed by id.
 */
#include "app/dump/GameSections.h"
#include "engine/platform/GameService.h"
#include "game/services/AwardRules.h"
#include "game/state/GameConstants.h"
#include "game/state/PlayerRecords.h"

namespace app {
using game::PlayerRecords;

nlohmann::json RecordsSection() {
  const engine::GameService& service = engine::GameService::Instance();
  nlohmann::json boards = nlohmann::json::object();
  // A board without a score is left out, so a missing id means no record yet. Starting from
  // object() keeps "boards" an empty object, not null, when none has one.
  auto board = [&](const engine::RecordBoard& b) {
    if (auto best = service.BestScore(b.id)) boards[b.id] = *best;
  };
  // Both ends are included. Levels up to TotalLevels have one time board; those above it have two,
  // for survival and waves.
  for (int level = 0; level <= PlayerRecords::lastLevel; ++level) {
    if (level <= game::GameConstants::TotalLevels) {
      board(PlayerRecords::LevelTimeBoard(level));
    } else {
      board(PlayerRecords::BattleSurvivalBoard(level));
      board(PlayerRecords::BattleWavesBoard(level));
    }
  }
  board(PlayerRecords::RescuesBoard());
  board(PlayerRecords::KillsBoard());
  nlohmann::json awards = nlohmann::json::object();
  for (const game::AwardRule& rule : game::AwardRules::All())
    awards[std::string(rule.id)] = {{"steps", service.AwardSteps(rule.id)},
                                    {"goal", rule.goal},
                                    {"unlocked", service.IsAwardUnlocked(rule.id)}};
  return {{"boards", boards}, {"awards", awards}};
}

}  // namespace app
