#pragma once
// The platform's game service as the game sees it: record boards (the player's best score on
// each, kept only when it beats the last) and awards (steps towards a goal, unlocked once when
// the goal is reached, never taken back). One shared instance per run; by default the local
// stand-in, a phone build installs its platform's service behind the same interface. Boards and
// awards are named by the game; the service knows nothing else about them. Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

namespace engine {

struct RecordBoard {
  std::string id;
  bool lowerIsBetter = false;  // times: lower; counts and survival: higher
};

struct AwardGoal {
  std::string id;
  int steps = 1;  // steps to unlock, at least 1
};

class GameService {
 public:
  using AwardUnlocked = Delegate<const std::string&>;  // the award's id

  virtual ~GameService() = default;

  static GameService& Instance();
  // Makes `service` the shared instance (not owned); nullptr brings back the stand-in.
  static void Install(GameService* service);

  // Keeps `score` as the player's best on `board` when it is better than the one kept.
  virtual void SubmitScore(const RecordBoard& board, int score) = 0;
  // The player's best on `board`; none before a first score.
  virtual std::optional<int> BestScore(std::string_view board) const = 0;

  // Raises the award's steps to `steps` (clamped to the goal; lower values change nothing) and
  // unlocks it when they reach the goal, raising onAwardUnlocked once.
  virtual void SetAwardSteps(const AwardGoal& award, int steps) = 0;
  virtual int AwardSteps(std::string_view award) const = 0;
  virtual bool IsAwardUnlocked(std::string_view award) const = 0;

  Event<AwardUnlocked> onAwardUnlocked;
};

}  // namespace engine
