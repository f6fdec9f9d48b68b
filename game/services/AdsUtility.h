#pragma once
// Static facade between the screens and the outside services: rewarded videos with their
// listener, the maker's native utility (exit dialog, toasts), the feedback mail, the rate-app
// page, and the diagnostic log of all service code.
#include <string>
#include <string_view>

#include "game/Prelude.h"
#include "game/services/RewardedListenerRef.h"

namespace game {

class AdsUtility {
 public:
  static inline RewardedListenerRef RewardedcallbackObj;
  static inline const std::string fullClassName = "com.vexa.vexautils.Utills";
  static constexpr int RewardedPlacement = 4;

  static void showRewardedVideo(Component* callingScript);
  static void internalRewardedComplete();
  static void showExitAd();
  static void showToast(const std::string& text);
  static void log(std::string_view message);
  static void sendFeedbackEmail(const std::string& supportEmail);
  static std::string MyEscapeURL(std::string_view url);
  static void openRateApp();
  // The feedback mail's address, without opening it.
  static std::string FeedbackMailAddress(const std::string& supportEmail);

  // Forget the listener (tests: the facade's state lives for the whole run).
  static void ResetForTests();
};

}  // namespace game
