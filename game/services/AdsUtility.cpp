/*
 * Passes requests from the screens on to ad mediation, the native bridge and the URL opener. A
 * rewarded video takes two steps: the request stores the listener in the shared
 * RewardedcallbackObj and subscribes the completion handler, which later notifies that listener
 * and loads the next video. Mail and rating pages are opened as addresses built here from settings
 * and strings.
 */
#include "game/services/AdsUtility.h"

#include "engine/core/Strings.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/platform/UrlOpener.h"

namespace game {

void AdsUtility::showRewardedVideo(Component* callingScript) {
  log("Rewarded Button Clicked... showRewardedVideo");
  AdMediation& ads = AdMediation::Instance();
  if (ads.IsRewardedVideoAvailable(RewardedPlacement)) {
    // A null caller leaves the earlier listener in place.
    if (callingScript)
      RewardedcallbackObj.Set(dynamic_cast<RewardedVideoListenrer*>(callingScript));
    const AdMediation::Notification handler(&AdsUtility::internalRewardedComplete);
    // Removed before it is added, so repeated requests leave one subscription; a second would
    // reward one video twice.
    ads.onRewardedVideoCompleted.Remove(handler);
    ads.onRewardedVideoCompleted.Add(handler);
    ads.ShowRewardedVideo(RewardedPlacement);
  } else {
    ads.LoadRewardedVideo(RewardedPlacement);
    log("Rewarded Button Clicked... NotRewardedVideoAvailable 4");
    showToast(Strings::Get("toasts.noVideo"));
  }
}

void AdsUtility::internalRewardedComplete() {
  log("Rewarded Video Complete User Shall be rewarded");
  RewardedVideoListenrer* listener = RewardedcallbackObj.get();
  if (!listener) {
    if (RewardedcallbackObj.wasSet()) log("The rewarded video's listener has left; no reward");
    return;
  }
  listener->RewardedVideoComplete();
  // Loads the next video now, so that a later request can find one ready.
  AdMediation::Instance().LoadRewardedVideo(RewardedPlacement);
}

void AdsUtility::showExitAd() {
  NativeBridge::CallStatic(fullClassName, "showExitDialog");
}

void AdsUtility::showToast(const std::string& text) {
  NativeBridge::CallStatic(fullClassName, "showToast", {text});
}

void AdsUtility::log(std::string_view message) {
  Log::Info("AdsUtility: " + std::string(message));
}

std::string AdsUtility::FeedbackMailAddress(const std::string& supportEmail) {
  const std::string subject =
      "Issues With: " + ServiceSettings::String("/productName") + " Platform: " + PlatformName();
  const std::string body = Strings::Get("feedback.body");
  // Subject and body are escaped because a raw & or = in them would be read as a field separator.
  return "mailto:" + supportEmail + "?subject=" + MyEscapeURL(subject) +
         "&body=" + MyEscapeURL(body);
}

void AdsUtility::sendFeedbackEmail(const std::string& supportEmail) {
  UrlOpener::Open(FeedbackMailAddress(supportEmail));
}

// Escapes byte by byte, so UTF-8 text yields one group per byte: "a&é" becomes "a%26%c3%a9". Since
// % is escaped too, passing text through twice changes it again.
std::string AdsUtility::MyEscapeURL(std::string_view url) {
  static constexpr std::string_view kEscaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(url.size() * 3);
  for (char ch : url) {
    // Plain char may be signed; a negative value would index before kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (c == ' ') {
      out += "%20";  // the former space's plus sign, replaced as the last step
    } else if (c >= 33 && c <= 126 &&
               kEscaped.find(static_cast<char>(c)) == std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void AdsUtility::openRateApp() {
  std::string address = ServiceSettings::String("/rateAppUrl");
  const std::string id = ServiceSettings::String("/applicationId");
  static constexpr std::string_view kSlot = "{applicationId}";
  // An address without the slot is opened unchanged.
  if (auto at = address.find(kSlot); at != std::string::npos) address.replace(at, kSlot.size(), id);
  UrlOpener::Open(address);
}

void AdsUtility::ResetForTests() {
  RewardedcallbackObj = {};
}

}  // namespace game
