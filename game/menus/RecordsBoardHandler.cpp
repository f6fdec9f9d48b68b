/*
 * Fills the records texts from the game service whenever the board is enabled, so a reopened board
 * shows current scores. Missing times appear as a dash and missing counts as 0. The board ids come
 * from PlayerRecords, by level number.
 */
#include "game/menus/RecordsBoardHandler.h"

#include <cstdio>

#include "engine/core/Strings.h"
#include "engine/platform/GameService.h"
#include "game/menus/SoundManager.h"
#include "game/state/GameConstants.h"
#include "game/state/PlayerRecords.h"

namespace game {
using engine::GameService;
using engine::Strings;

std::string RecordsBoardHandler::TimeText(std::optional<int> milliseconds) {
  if (!milliseconds || *milliseconds < 0) return "-";
  // Works in tenths, cut and not rounded: 83,450 ms gives 834 tenths, shown as 1:23.4.
  const int tenths = *milliseconds / 100;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

void RecordsBoardHandler::OnEnable() {
  const GameService& service = GameService::Instance();
  for (size_t level = 0; level < levelTimes.size(); ++level)
    levelTimes[level]->text =
        TimeText(service.BestScore(PlayerRecords::LevelTimeBoard(static_cast<int>(level)).id));
  for (size_t i = 0; i < battleWaves.size(); ++i) {
    // Robot battles are numbered after the ordinary levels, whose last number is TotalLevels, so
    // battle 0 is level TotalLevels + 1.
    const int level = GameConstants::TotalLevels + 1 + static_cast<int>(i);
    const int waves = service.BestScore(PlayerRecords::BattleWavesBoard(level).id).value_or(0);
    battleWaves[i]->text = std::to_string(waves) + " " + Strings::Get("records.waves");
    // There may be fewer time texts than wave texts; the extra battles then show waves only.
    if (i < battleTimes.size())
      battleTimes[i]->text =
          TimeText(service.BestScore(PlayerRecords::BattleSurvivalBoard(level).id));
  }
  rescues->text = std::to_string(service.BestScore(PlayerRecords::RescuesBoard().id).value_or(0));
  kills->text = std::to_string(service.BestScore(PlayerRecords::KillsBoard().id).value_or(0));
}

void RecordsBoardHandler::BackButtonClicked() {
  SoundManager::instance->PlayButtonClickSound();
  gameObject().SetActive(false);
}

}  // namespace game
