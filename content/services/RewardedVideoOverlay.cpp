// The stand-in ad service's video surface: a black full-screen screen with a title, a
// countdown and a close button. The overlay component stays on an always-active holder.
#include "content/scenes/MenuStyle.h"
#include "content/services/ServicesUi.h"
#include "engine/platform/AdVideoOverlay.h"
#include "engine/ui/UiFactory.h"

namespace content {
using namespace engine;

void BuildRewardedVideoOverlay(Transform* canvas) {
  GameObject* holder = UiFactory::Group(canvas, "RewardedVideo");
  auto* overlay = holder->AddComponent<AdVideoOverlay>();
  GameObject* screen = UiFactory::Panel(&holder->transform(), "VideoScreen", {0, 0, 0, 1});
  Image* back = screen->GetComponent<Image>();
  back->color = {0.04f, 0.05f, 0.09f, 1};
  back->gradient = true;
  back->gradientBottom = {0, 0, 0, 1};
  MenuStyle::Appear(screen, {0, 0});
  overlay->screen = screen;
  MenuStyle::Icon(&screen->transform(), "VideoIcon", {{0.5f, 0.5f}, {0, -280}, {160, 160}},
                  UiIcon::Video, MenuStyle::title);
  overlay->titleText = UiFactory::Text(&screen->transform(), "Title",
                                       {{0.5f, 0.5f}, {0, -120}, {1400, 120}}, "", 64);
  overlay->countdownText =
      UiFactory::Text(&screen->transform(), "Countdown", {{0.5f, 0.5f}, {0, 40}, {1000, 100}}, "",
                      48, {0.8f, 0.8f, 0.8f, 1});
  MenuStyle::Button(&screen->transform(), "CloseButton", {{1, 0}, {-90, 90}, {120, 120}}, "X",
                    MenuStyle::quiet, [overlay] { overlay->CloseClicked(); });
  screen->SetActive(false);
}

}  // namespace content
