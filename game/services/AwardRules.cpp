/*
 * Turns the stored records into award progress. Gather takes a snapshot of the counters, each row
 * of kRules derives a step count from that snapshot, and Apply reports the counts to the game
 * service. The rules read nothing but the facts passed in, so Apply gives the same step counts for
 * the same facts.
 */
#include "game/services/AwardRules.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "game/state/GameConstants.h"
#include "game/state/MyPlayerPrefs.h"
#include "game/state/PlayerRecords.h"
#include "game/state/SavedProgress.h"

namespace game {
using engine::UiIcon;

AwardFacts AwardFacts::Gather() {
  AwardFacts f;
  f.rescues = PlayerRecords::Count(PlayerRecords::totalRescues);
  f.kills = PlayerRecords::Count(PlayerRecords::totalKills);
  f.missionsCompleted = PlayerRecords::MissionsCompleted();
  // With 17 missions completed, four battles with a cleared wave bring this to the 21 that
  // "allLevels" asks for.
  f.levelsPlayedThrough = f.missionsCompleted + PlayerRecords::BattlesWithAWaveCleared();
  f.mostWaves = PlayerRecords::MostWavesCleared();
  f.levelsWithoutDamage = PlayerRecords::Count(PlayerRecords::levelsWithoutDamage);
  // A negative stored total counts as zero.
  f.coinsEarned = std::max(engine::Prefs::GetInt(MyPlayerPrefs::totalCoinsEarned, 0), 0);
  f.dailyRewardsClaimed = PlayerRecords::Count(PlayerRecords::dailyRewardsClaimed);
  // Having any best time on level 0's board counts as done, whatever the time.
  f.trainingDone =
      engine::GameService::Instance().BestScore(PlayerRecords::LevelTimeBoard(0).id).has_value();
  for (int robot = 0; robot < 5; ++robot) f.robotOwned[robot] = SavedProgress::IsRobotOwned(robot);
  return f;
}

namespace {
// Rows may share a fact and differ in goal: 12 rescues give 1 of 1, 10 of 10, 12 of 50 and 12 of
// 100. The int braces turn a bool fact into 0 or 1 and reject narrowing conversions at compile
// time.
constexpr AwardRule kRules[] = {
    {"firstRescue", UiIcon::Medic, 1, [](const AwardFacts& f) { return int{f.rescues}; }},
    {"rescues10", UiIcon::Medic, 10, [](const AwardFacts& f) { return int{f.rescues}; }},
    {"rescues50", UiIcon::Medic, 50, [](const AwardFacts& f) { return int{f.rescues}; }},
    {"rescues100", UiIcon::Medic, 100, [](const AwardFacts& f) { return int{f.rescues}; }},
    {"firstKill", UiIcon::Crosshair, 1, [](const AwardFacts& f) { return int{f.kills}; }},
    {"kills100", UiIcon::Crosshair, 100, [](const AwardFacts& f) { return int{f.kills}; }},
    {"kills500", UiIcon::Crosshair, 500, [](const AwardFacts& f) { return int{f.kills}; }},
    {"training", UiIcon::Flag, 1, [](const AwardFacts& f) { return int{f.trainingDone}; }},
    {"allMissions", UiIcon::Star, 17, [](const AwardFacts& f) { return int{f.missionsCompleted}; }},
    {"allLevels", UiIcon::Star, 21, [](const AwardFacts& f) { return int{f.levelsPlayedThrough}; }},
    {"noDamage", UiIcon::Shield, 1, [](const AwardFacts& f) { return int{f.levelsWithoutDamage}; }},
    {"waves3", UiIcon::Robot, 3, [](const AwardFacts& f) { return int{f.mostWaves}; }},
    {"waves10", UiIcon::Robot, 10, [](const AwardFacts& f) { return int{f.mostWaves}; }},
    {"robot1", UiIcon::Robot, 1, [](const AwardFacts& f) { return int{f.robotOwned[1]}; }},
    {"robot2", UiIcon::Robot, 1, [](const AwardFacts& f) { return int{f.robotOwned[2]}; }},
    {"robot3", UiIcon::Robot, 1, [](const AwardFacts& f) { return int{f.robotOwned[3]}; }},
    {"robot4", UiIcon::Robot, 1, [](const AwardFacts& f) { return int{f.robotOwned[4]}; }},
    {"coins1000", UiIcon::Coin, 1000, [](const AwardFacts& f) { return int{f.coinsEarned}; }},
    {"coins5000", UiIcon::Coin, 5000, [](const AwardFacts& f) { return int{f.coinsEarned}; }},
    {"daily7", UiIcon::Check, 7, [](const AwardFacts& f) { return int{f.dailyRewardsClaimed}; }},
};
}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const AwardRule> AwardRules::All() {
  return kRules;
}

// Returns null for an unknown id.
const AwardRule* AwardRules::Find(std::string_view id) {
  for (const AwardRule& rule : kRules)
    if (rule.id == id) return &rule;
  return nullptr;
}

void AwardRules::Apply(const AwardFacts& facts) {
  engine::GameService& service = engine::GameService::Instance();
  for (const AwardRule& rule : kRules) {
    // Counters run on past the goal: 130 kills become 100 steps for "kills100".
    const int steps = std::clamp(rule.steps(facts), 0, rule.goal);
    // Progress is written only when it rises, so lower facts never take back steps the service
    // already holds, and repeating Apply with unchanged facts sends nothing new.
    if (steps > service.AwardSteps(rule.id)) service.SetAwardSteps(rule.Goal(), steps);
  }
}

}  // namespace game
