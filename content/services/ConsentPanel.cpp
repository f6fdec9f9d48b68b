// The consent panel: a modal dialog over a full-screen dimmer with the heading, the policy text and
// the Accept, Decline and Privacy Policy buttons, which start hidden until the text is in place.
// The box is as tall as the text it shows (ConsentPanelLayout), the answers right under it.
#include "content/scenes/MenuStyle.h"
#include "content/services/ConsentPanelLayout.h"
#include "content/services/ServicesUi.h"
#include "engine/core/Strings.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/ui/UiFactory.h"
#include "game/services/Consent.h"

namespace content {
using namespace engine;

void BuildConsentPanel(Transform* canvas) {
  // Dressed as every other dialog; the heading is its own text, filled in with the policy.
  GameObject* panel = nullptr;
  Transform* box = MenuStyle::Dialog(canvas, "ConsentPanel", "", {1300, 600}, &panel, "Box");
  panel->GetComponent<Image>()->color = {0, 0, 0, 0.75f};
  auto* consent = panel->AddComponent<game::Consent>();
  consent->privacyLink = ServiceSettings::String("/privacyLink");
  consent->privacyTextLink = ServiceSettings::String("/privacyTextLink");
  consent->Heading =
      UiFactory::Text(box, "Heading", {{0.5f, 0}, {0, 70}, {1200, 90}}, "", 60, MenuStyle::title);
  consent->mText = UiFactory::Text(box, "PolicyText", {{0.5f, 0}, {}, {1160, 0}}, "", 36,
                                   MenuStyle::text, TextAnchor::UpperLeft);
  auto* textRect = consent->mText->gameObject().GetComponent<RectTransform>();
  textRect->pivot = {0.5f, 0};
  textRect->anchoredPosition = {0, ConsentPanelLayout::kTextTop};
  auto* layout = panel->AddComponent<ConsentPanelLayout>();
  layout->window = box->gameObject().GetComponent<RectTransform>();
  layout->edge = panel->transform().Find("Edge")->gameObject().GetComponent<RectTransform>();
  layout->text = consent->mText;

  const Color green{0.2f, 0.6f, 0.25f, 1}, grey{0.35f, 0.35f, 0.4f, 1}, blue{0.2f, 0.4f, 0.7f, 1};
  auto button = [&](const char* name, float x, const char* label, Color color,
                    void (game::Consent::*onClick)(), UiIcon icon) {
    Button* b = MenuStyle::Button(
        box, name, {{0.5f, 1}, {x, -90}, {380, 110}}, label, color,
        [consent, onClick] { (consent->*onClick)(); }, 40, icon);
    b->gameObject().SetActive(false);
    return &b->gameObject();
  };
  consent->AcceptButton = button("AcceptButton", 400, Strings::Get("consent.accept").c_str(), green,
                                 &game::Consent::ConsentAccepted, UiIcon::Check);
  consent->DeclineButton = button("DeclineButton", 0, Strings::Get("consent.decline").c_str(), grey,
                                  &game::Consent::ConsentDeclined, UiIcon::None);
  consent->PrivacyPolicyButton =
      button("PrivacyPolicyButton", -400, Strings::Get("consent.privacyPolicy").c_str(), blue,
             &game::Consent::PrivacyPolicy, UiIcon::Lock);
  layout->Fit();
}

}  // namespace content
