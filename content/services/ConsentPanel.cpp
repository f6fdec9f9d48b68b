// The consent panel: a modal full-screen dimmer with the heading, the policy text and the
// Accept, Decline and Privacy Policy buttons, which start hidden until the text is in place.
#include "content/scenes/MenuStyle.h"
#include "content/services/ServicesUi.h"
#include "engine/core/Strings.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/ui/UiFactory.h"
#include "game/services/Consent.h"

namespace content {
using namespace engine;

void BuildConsentPanel(Transform* canvas) {
  GameObject* panel = UiFactory::Panel(canvas, "ConsentPanel", {0, 0, 0, 0.75f});
  auto* consent = panel->AddComponent<game::Consent>();
  consent->privacyLink = ServiceSettings::String("/privacyLink");
  consent->privacyTextLink = ServiceSettings::String("/privacyTextLink");

  MenuStyle::Appear(panel, {0, 0});
  GameObject* boxObject = UiFactory::Image(&panel->transform(), "Box",
                                           {{0.5f, 0.5f}, {0, 0}, {1300, 820}}, MenuStyle::window);
  MenuStyle::Round(boxObject->GetComponent<Image>(), 36, MenuStyle::window, MenuStyle::windowLow,
                   40);
  MenuStyle::Appear(boxObject, {0, 30}, 0, 0.94f);
  Transform* box = &boxObject->transform();
  consent->Heading = UiFactory::Text(box, "Heading", {{0.5f, 0}, {0, 80}, {1200, 100}}, "", 64,
                                     {1, 0.8f, 0.2f, 1});
  consent->mText = UiFactory::Text(box, "PolicyText", {{0.5f, 0.5f}, {0, -40}, {1160, 460}}, "", 36,
                                   {1, 1, 1, 1}, TextAnchor::UpperLeft);

  const Color green{0.2f, 0.6f, 0.25f, 1}, grey{0.35f, 0.35f, 0.4f, 1}, blue{0.2f, 0.4f, 0.7f, 1};
  auto button = [&](const char* name, float x, const char* label, Color color,
                    void (game::Consent::*onClick)()) {
    Button* b = MenuStyle::Button(box, name, {{0.5f, 1}, {x, -90}, {360, 110}}, label, color,
                                  [consent, onClick] { (consent->*onClick)(); });
    b->gameObject().SetActive(false);
    return &b->gameObject();
  };
  consent->AcceptButton = button("AcceptButton", 400, Strings::Get("consent.accept").c_str(), green,
                                 &game::Consent::ConsentAccepted);
  consent->DeclineButton = button("DeclineButton", 0, Strings::Get("consent.decline").c_str(), grey,
                                  &game::Consent::ConsentDeclined);
  consent->PrivacyPolicyButton =
      button("PrivacyPolicyButton", -400, Strings::Get("consent.privacyPolicy").c_str(), blue,
             &game::Consent::PrivacyPolicy);
}

}  // namespace content
