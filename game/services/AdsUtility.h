#pragma once
// Static facade between the screens and the outside services: rewarded videos with their
// listener, the maker's native utility (exit dialog, toasts), the feedback mail, the rate-app
// page, and the diagnostic log of all service code.
#include <memory>
#include <string>
#include <string_view>

#include "game/Prelude.h"
#include "game/services/RewardedVideoListenrer.h"

namespace game {

// The registered listener. It is usually a screen component: when that component is
// destroyed with its scene the reference reads as none rather than dangling.
class RewardedListenerRef {
 public:
  void Set(RewardedVideoListenrer* listener);
  RewardedVideoListenrer* get() const;
  bool wasSet() const { return listener_ != nullptr; }

 private:
  RewardedVideoListenrer* listener_ = nullptr;
  std::weak_ptr<const void> life_;
  bool tracked_ = false;
};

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
