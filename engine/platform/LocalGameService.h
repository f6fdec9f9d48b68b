#pragma once
// The stand-in game service: keeps every board's best score and every award's steps and unlock in
// the saved progress store, under "record.<board>", "award.<id>" and "award.<id>.unlocked" (ints,
// absent on a fresh install). An award's steps and its unlock are saved as one.
#include "engine/platform/GameService.h"

namespace engine {

class LocalGameService : public GameService {
 public:
  static LocalGameService& StandIn();

  void SubmitScore(const RecordBoard& board, int score) override;
  std::optional<int> BestScore(std::string_view board) const override;
  void SetAwardSteps(const AwardGoal& award, int steps) override;
  int AwardSteps(std::string_view award) const override;
  bool IsAwardUnlocked(std::string_view award) const override;

  static std::string RecordKey(std::string_view board);
  static std::string AwardKey(std::string_view award);
  static std::string UnlockedKey(std::string_view award);
};

}  // namespace engine
