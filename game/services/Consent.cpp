#include "game/services/Consent.h"

#include "engine/core/Strings.h"
#include "engine/core/Utf8.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebRequest.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/services/AdsUtility.h"

namespace game {
namespace {
constexpr const char* kConsentKey = "ConsentValue";
constexpr int kDeclined = 1;
constexpr int kAccepted = 2;
}  // namespace

void Consent::Start() {
  Heading->text = Strings::Get("consent.heading");
  if (getConsentValue() == kAccepted) {
    gameObject().SetActive(false);
    InitEveryThingAfterConsent(kAccepted);
    return;
  }
  // Asked once per run: the scene reloads at every level start, Restart, Home, Next and Back,
  // and a player who declined is asked again only at the next start of the application.
  if (!firstRunOnly) {
    gameObject().SetActive(false);
    return;
  }
  firstRunOnly = false;
  if (!Reachability::IsReachable())
    ShowPolicy();
  else
    StartCoroutine(FetchPolicyText());
}

void Consent::OnApplicationQuit() {
  firstRunOnly = true;
  AdsUtility::log("Consent Destroyed.");
}

Routine Consent::FetchPolicyText() {
  auto request = WebRequest::Get(privacyTextLink);
  // Named, not written inside the co_await: GCC 12 destroys a temporary closure there twice,
  // which would drop a reference to the request.
  auto answered = [request] { return request->isDone(); };
  co_await WaitUntil(answered);
  if (!request->succeeded()) {
    AdsUtility::log("There was");
  } else if (LooksLikePlainText(request->text())) {
    PolicyText = request->text();
  }
  ShowPolicy();
}

bool Consent::LooksLikePlainText(const std::string& text) {
  // Bytes that are not text (not UTF-8, or control characters other than line breaks and tabs)
  // count as a web page too: the built-in text shows instead.
  if (!IsValidUtf8(text)) return false;
  for (unsigned char c : text)
    if ((c < 32 && c != '\n' && c != '\r' && c != '\t') || c == 127) return false;
  for (const char* marker : {"head", "div", "element", "script"})
    if (text.find(marker) != std::string::npos) return false;
  return true;
}

void Consent::ShowPolicy() {
  mText->text = Strings::InLanguage(PolicyText);
  enableAllButtons();
}

void Consent::ConsentAccepted() {
  setContentValue(kAccepted);
  gameObject().SetActive(false);
  InitEveryThingAfterConsent(kAccepted);
  AdsUtility::log("Consent Accepted.");
}

void Consent::ConsentDeclined() {
  setContentValue(kDeclined);
  gameObject().SetActive(false);
  InitEveryThingAfterConsent(kDeclined);
  AdsUtility::log("Consent Declined.");
}

void Consent::PrivacyPolicy() {
  UrlOpener::Open(privacyLink);
}

int Consent::getConsentValue() {
  const int value = Prefs::GetInt(kConsentKey, 0);
  AdsUtility::log("Consent Value is " + std::to_string(value));
  return value;
}

void Consent::setContentValue(int status) {
  Prefs::SetInt(kConsentKey, status);
  AdsUtility::log("Consent Set to Status.");
}

void Consent::enableAllButtons() {
  AcceptButton->SetActive(true);
  DeclineButton->SetActive(true);
  PrivacyPolicyButton->SetActive(true);
}

void Consent::InitEveryThingAfterConsent(int ConsentValue) {
  AdsUtility::log("InitEveryThingAfterConsent");
  AdMediation& ads = AdMediation::Instance();
  if (ConsentValue == kAccepted) {
    ads.Initialize(true);
    AdsUtility::log("Status is True");
  } else if (ConsentValue == kDeclined) {
    ads.Initialize(false);
    AdsUtility::log("Status is False");
  }
  initializeThirdParties();
  AdsUtility::log("Init with Value: " + std::to_string(ConsentValue));
}

void Consent::initializeThirdParties() {
  // A static handler: the subscription outlives this panel, which goes with its scene.
  AdMediation::Instance().onInitializationSucceeded.Add(
      AdMediation::Notification(&Consent::OnAdServiceInitialized));
}

void Consent::OnAdServiceInitialized() {
  AdMediation::Instance().LoadRewardedVideo(AdsUtility::RewardedPlacement);
}

}  // namespace game
