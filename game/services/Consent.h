#pragma once
// The consent panel: until the player accepts it asks for consent to tracking and personalised
// ads, shows the policy text (fetched when online, otherwise built in), saves the answer under
// "ConsentValue" (0 none, 1 declined, 2 accepted) and initialises the ad service with it. The ad
// service is initialised nowhere else.
#include <string>

#include "game/Prelude.h"

namespace engine {
class Text;
}

namespace game {

class Consent : public Component {
 public:
  static constexpr const char* kBuiltInPolicyText =
      "To make this game more fun to you we track how to play it. For example we track when you "
      "complete or Fail a specific level /tWe also want to show you some personalized "
      "Advertisements but we need yout consent for it. Please make a choice.";

  std::string privacyLink;
  std::string privacyTextLink;
  GameObject* AcceptButton = nullptr;
  GameObject* DeclineButton = nullptr;
  GameObject* PrivacyPolicyButton = nullptr;
  std::string PolicyText = kBuiltInPolicyText;
  engine::Text* mText = nullptr;
  engine::Text* Heading = nullptr;
  static inline bool firstRunOnly = true;  // not yet asked in this run; set again at quit

  void Start() override;
  void OnApplicationQuit() override;

  void ConsentAccepted();
  void ConsentDeclined();
  void PrivacyPolicy();

  int getConsentValue();
  void setContentValue(int status);
  void enableAllButtons();
  void InitEveryThingAfterConsent(int ConsentValue);
  void initializeThirdParties();

  // True when a fetched text may be shown: UTF-8 text holding none of the markers of a web page.
  static bool LooksLikePlainText(const std::string& text);

 private:
  Routine FetchPolicyText();
  void ShowPolicy();
  static void OnAdServiceInitialized();
};

}  // namespace game
