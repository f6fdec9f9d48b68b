/*
 * Turns game events into saved counts, board scores and award progress. While the component is
 * enabled, each event listed in ForEachSubscription calls its handler; one that changes a record
 * does so inside a Prefs::Transaction. Nearly all handlers that record something end in
 * ApplyAwards, which counts the facts afresh instead of passing on the single change, so records
 * must be written before it is called. The damage flag and the wave count are not reset here and
 * last as long as the component.
 */
#include "game/services/AwardTracker.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/platform/GameService.h"
#include "engine/prefs/Prefs.h"
#include "game/combat/CharacterDamage.h"
#include "game/menus/DailyAwardHandler.h"
#include "game/missions/DropPerson.h"
#include "game/missions/FinalSpotHandler.h"
#include "game/missions/RobotBattleHandler.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/services/AwardRules.h"
#include "game/state/GameConstants.h"
#include "game/state/PlayerRecords.h"
#include "game/state/SavedProgress.h"
#include "game/ui/GpUiManager.h"

namespace game {
using engine::GameService;
using engine::Prefs;

namespace {
// Rounds to the nearest millisecond, so 12.3456 s gives 12346; a negative time counts as 0.
int Milliseconds(float seconds) {
  return static_cast<int>(std::lround(std::max(seconds, 0.0f) * 1000.0f));
}
}  // namespace

// The one list of events and handlers, walked both to add and to remove, so an entry put here is
// also unsubscribed when the component is disabled.
template <typename Visit>
void AwardTracker::ForEachSubscription(Visit&& visit) {
  using T = AwardTracker;
  visit(CharacterDamage::EnemyKilled, &T::EnemyKilled);
  // Two events lead to the same handler, and each raise of either one counts as a rescue.
  visit(FinalSpotHandler::LevelCompleteHandler, &T::PersonRescued);
  visit(DropPerson::OnDropingPosition, &T::PersonRescued);
  visit(HeroControllerExtension::NormalizedHealthLeft, &T::HealthLeft);
  visit(RobotBattleHandler::SetEnemiesToKill, &T::WaveAnnounced);
  visit(GpUiManager::OnLevelWon, &T::LevelWon);
  visit(GpUiManager::OnLevelLost, &T::LevelLost);
  visit(SavedProgress::OnCoinsEarned, &T::CoinsEarned);
  visit(SavedProgress::OnRobotBought, &T::RobotBought);
  visit(DailyAwardHandler::OnRewardClaimed, &T::DailyRewardClaimed);
}

void AwardTracker::Subscribe(bool add) {
  ForEachSubscription(
      [this, add](auto& event, auto method) { engine::SetHandler(event, this, method, add); });
}

void AwardTracker::OnEnable() {
  Subscribe(true);
}

void AwardTracker::OnDisable() {
  Subscribe(false);
}

void AwardTracker::Start() {
  ApplyAwards();
}

void AwardTracker::ApplyAwards() {
  // Handlers that write a record already hold a transaction when they get here, so this one nests
  // inside theirs.
  Prefs::Transaction together;
  AwardRules::Apply(AwardFacts::Gather());
}

void AwardTracker::EnemyKilled() {
  Prefs::Transaction together;
  const int kills = PlayerRecords::AddOne(PlayerRecords::totalKills);
  GameService::Instance().SubmitScore(PlayerRecords::KillsBoard(), kills);
  ApplyAwards();
}

void AwardTracker::PersonRescued() {
  Prefs::Transaction together;
  const int rescues = PlayerRecords::AddOne(PlayerRecords::totalRescues);
  GameService::Instance().SubmitScore(PlayerRecords::RescuesBoard(), rescues);
  ApplyAwards();
}

void AwardTracker::HealthLeft(float normalized) {
  // Full health is 1. The flag is only ever set, so healing back to 1 later does not undo it.
  if (normalized < 1) damagedThisPlay_ = true;
}

// Every count a robot battle announces is a new wave: the one before it was cleared.
void AwardTracker::WaveAnnounced(int) {
  // Ordinary levels announce enemies too; only numbers above TotalLevels are robot battles, from
  // 17 on when it is 16.
  if (GameConstants::currentLevel <= GameConstants::TotalLevels) return;
  // The first announcement only opens wave 1, with nothing cleared yet. The third makes the count
  // 3 and submits 2 cleared waves.
  if (++wavesAnnounced_ < 2) return;
  Prefs::Transaction together;
  GameService::Instance().SubmitScore(PlayerRecords::BattleWavesBoard(GameConstants::currentLevel),
                                      wavesAnnounced_ - 1);
  ApplyAwards();
}

void AwardTracker::LevelWon(int level, float seconds) {
  Prefs::Transaction together;
  GameService::Instance().SubmitScore(PlayerRecords::LevelTimeBoard(level), Milliseconds(seconds));
  // Must come before ApplyAwards, so that the facts gathered there include this level.
  if (!damagedThisPlay_) PlayerRecords::AddOne(PlayerRecords::levelsWithoutDamage);
  ApplyAwards();
}

void AwardTracker::LevelLost(int level, float seconds) {
  // A lost ordinary level leaves no record. Awards are not applied for a battle either, as
  // AwardFacts holds no survival time.
  if (level <= GameConstants::TotalLevels) return;
  Prefs::Transaction together;
  GameService::Instance().SubmitScore(PlayerRecords::BattleSurvivalBoard(level),
                                      Milliseconds(seconds));
}

// The amount is not needed: the facts are read from the saved progress, not from the event.
void AwardTracker::CoinsEarned(int) {
  ApplyAwards();
}
void AwardTracker::RobotBought(int) {
  ApplyAwards();
}

void AwardTracker::DailyRewardClaimed() {
  Prefs::Transaction together;
  PlayerRecords::AddOne(PlayerRecords::dailyRewardsClaimed);
  ApplyAwards();
}

}  // namespace game
