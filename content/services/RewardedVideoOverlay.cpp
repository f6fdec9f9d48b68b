// The stand-in ad service's video surface: a black full-screen screen with a title, a
// countdown and a close button. The overlay component stays on an always-active holder.
#include "content/services/ServicesUi.h"
#include "engine/platform/AdVideoOverlay.h"
#include "engine/ui/UiFactory.h"

namespace content {
using namespace engine;

void BuildRewardedVideoOverlay(Transform* canvas) {
  GameObject* holder = UiFactory::Group(canvas, "RewardedVideo");
  auto* overlay = holder->AddComponent<AdVideoOverlay>();
  GameObject* screen = UiFactory::Panel(&holder->transform(), "VideoScreen", {0, 0, 0, 1});
  overlay->screen = screen;
  overlay->titleText = UiFactory::Text(&screen->transform(), "Title",
                                       {{0.5f, 0.5f}, {0, -120}, {1400, 120}}, "", 64);
  overlay->countdownText =
      UiFactory::Text(&screen->transform(), "Countdown", {{0.5f, 0.5f}, {0, 40}, {1000, 100}}, "",
                      48, {0.8f, 0.8f, 0.8f, 1});
  UiFactory::Button(&screen->transform(), "CloseButton", {{1, 0}, {-90, 90}, {120, 120}}, "X",
                    {0.3f, 0.3f, 0.3f, 1}, [overlay] { overlay->CloseClicked(); });
  screen->SetActive(false);
}

}  // namespace content
