#pragma once
// Counts time towards the daily reward across runs: the time saved at the last bookkeeping
// ("differnce") plus the time since it ("sysString"), measured at each start. At one whole day
// the reward is due: the count starts again and, a second later, OnClaimReward asks for the
// daily award dialog, which is also offered on the very first start. Saved texts that cannot be
// read back count as "now" and zero, with a log line, so a bad text neither loses the count to
// garbage nor grants a reward it did not earn.
#include "game/Prelude.h"
#include "game/menus/LocalDateTime.h"

namespace game {

class DailyRewardManager : public Component {
 public:
  using ClaimReward = Delegate<>;
  static inline Event<ClaimReward> OnClaimReward;

  static constexpr std::string_view sysStringKey = "sysString";
  static constexpr std::string_view differnceKey = "differnce";

  LocalDateTime currentDate;
  LocalDateTime oldDate;

  void Start() override;
  void OnApplicationQuit() override { SetDetails(); }

  // Adds the time since this run started to the count and saves both texts.
  void SetDetails();

 private:
  Routine AwardRoutine();
};

}  // namespace game
