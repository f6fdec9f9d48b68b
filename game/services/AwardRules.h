#pragma once
// The awards and what earns them: each has the game service's id, the key of its name in the
// strings ("awards.<id>", its condition under "awards.<id>.how"), an icon, the steps it takes and
// how many of them the player's progress counts now. Apply hands every award's steps to the game
// service, which unlocks those that reach their goal.
#include <span>
#include <string_view>

#include "engine/platform/GameService.h"
#include "engine/ui/UiShape.h"

namespace game {

// What the awards are counted from, read from the saved progress and the record boards.
struct AwardFacts {
  int rescues = 0;
  int kills = 0;
  int missionsCompleted = 0;    // ordinary levels with a completion time, training included
  int levelsPlayedThrough = 0;  // missions completed and robot battles with a wave cleared
  int mostWaves = 0;
  int levelsWithoutDamage = 0;
  int coinsEarned = 0;
  int dailyRewardsClaimed = 0;
  bool trainingDone = false;
  bool robotOwned[5] = {true, false, false, false, false};

  static AwardFacts Gather();
};

struct AwardRule {
  std::string_view id;
  engine::UiIcon icon;
  int goal;
  int (*steps)(const AwardFacts&);

  engine::AwardGoal Goal() const { return {std::string(id), goal}; }
};

class AwardRules {
 public:
  AwardRules() = delete;

  static std::span<const AwardRule> All();
  static const AwardRule* Find(std::string_view id);
  // Hands every award's steps, counted from `facts`, to the game service.
  static void Apply(const AwardFacts& facts);
};

}  // namespace game
