/*
 * Stores records and awards as integers in Prefs, with no copy held in the object. The setters
 * read the saved value back first and return without writing when the new one is no improvement.
 */
#include "engine/platform/LocalGameService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {
LocalGameService& LocalGameService::StandIn() {
  static LocalGameService standIn;
  return standIn;
}

std::string LocalGameService::RecordKey(std::string_view board) {
  return "record." + std::string(board);
}
std::string LocalGameService::AwardKey(std::string_view award) {
  return "award." + std::string(award);
}
std::string LocalGameService::UnlockedKey(std::string_view award) {
  return AwardKey(award) + ".unlocked";
}

void LocalGameService::SubmitScore(const RecordBoard& board, int score) {
  const std::optional<int> best = BestScore(board.id);
  // An equal score is no improvement: with a best of 50 on a lowerIsBetter board, 50 and 60 return
  // here and 49 is saved.
  if (best && (board.lowerIsBetter ? score >= *best : score <= *best)) return;
  Prefs::SetInt(RecordKey(board.id), score);
}

std::optional<int> LocalGameService::BestScore(std::string_view board) const {
  const std::string key = RecordKey(board);
  // The key test tells a saved score of 0 from no score at all.
  if (!Prefs::HasKey(key)) return std::nullopt;
  return Prefs::GetInt(key, 0);
}

void LocalGameService::SetAwardSteps(const AwardGoal& award, int steps) {
  const int goal = std::max(award.steps, 1);
  steps = std::min(steps, goal);
  // Steps only rise. Once the goal is saved, repeating the call stops here, so the unlock event is
  // not raised again.
  if (steps <= AwardSteps(award.id)) return;
  const bool unlocks = steps >= goal && !IsAwardUnlocked(award.id);
  {
    Prefs::Transaction together;
    Prefs::SetInt(AwardKey(award.id), steps);
    if (unlocks) Prefs::SetInt(UnlockedKey(award.id), 1);
  }
  // The event is raised after the transaction's scope has closed, so handlers run outside it.
  if (!unlocks) return;
  Log::Info("Game service stand-in: award " + award.id + " unlocked");
  onAwardUnlocked.Raise(award.id);
}

int LocalGameService::AwardSteps(std::string_view award) const {
  return std::max(Prefs::GetInt(AwardKey(award), 0), 0);
}

bool LocalGameService::IsAwardUnlocked(std::string_view award) const {
  return Prefs::GetInt(UnlockedKey(award), 0) == 1;
}

}  // namespace engine
