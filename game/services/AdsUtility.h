#pragma once
// Static facade for the ad service and the native utility. Its log is the diagnostic log of all
// service code.
#include <string_view>

#include "game/Prelude.h"
#include "game/services/RewardedVideoListenrer.h"

namespace game {

class AdsUtility {
 public:
  // Asks for a rewarded video; `callingScript` (a RewardedVideoListenrer) is told when one has
  // been watched to the end.
  static void showRewardedVideo(Component* callingScript);
  // Asks the native utility for the exit dialog.
  static void showExitAd();
  static void log(std::string_view message);
};

}  // namespace game
