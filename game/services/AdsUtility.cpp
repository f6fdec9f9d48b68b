#include "game/services/AdsUtility.h"

#include "engine/core/Log.h"

namespace game {

// Until the ad service is wired in, no video is ever available and the exit dialog is only
// logged.
void AdsUtility::showRewardedVideo(Component*) {
  log("Rewarded Button Clicked... showRewardedVideo");
  log("Rewarded Button Clicked... NotRewardedVideoAvailable 4");
}

void AdsUtility::showExitAd() {
  log("showExitDialog");
}

void AdsUtility::log(std::string_view message) {
  engine::Log::Info(message);
}

}  // namespace game
