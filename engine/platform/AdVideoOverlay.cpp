#include "engine/platform/AdVideoOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/platform/MediaPause.h"
#include "engine/ui/Text.h"

namespace engine {

void AdVideoOverlay::OnEnable() {
  LocalAdMediation::StandIn().SetPresenter(this);
  if (screen && !playing()) screen->SetActive(false);
}

void AdVideoOverlay::OnDisable() {
  // Leaving the scene mid-video ends it as closed, so the game is never left paused.
  if (playing()) Finish(false);
  if (LocalAdMediation::StandIn().presenter() == this)
    LocalAdMediation::StandIn().SetPresenter(nullptr);
}

void AdVideoOverlay::PlayVideo(int placement, float seconds, std::function<void(bool)> done) {
  if (playing()) Finish(false);
  done_ = std::move(done);
  remaining_ = seconds;
  if (titleText)
    titleText->text = Strings::Format("video.title", {{"placement", std::to_string(placement)}});
  ShowRemaining();
  if (screen) screen->SetActive(true);
  MediaPause::Begin();
}

void AdVideoOverlay::Update() {
  if (!playing()) return;
  remaining_ -= Time::unscaledDeltaTime();
  if (remaining_ <= 0) {
    Finish(true);
    return;
  }
  ShowRemaining();
}

void AdVideoOverlay::CloseClicked() {
  if (playing()) Finish(false);
}

void AdVideoOverlay::Finish(bool watchedToEnd) {
  auto done = std::move(done_);
  done_ = nullptr;
  if (screen) screen->SetActive(false);
  // The game resumes before the reward is granted, so rewards run at the restored time scale.
  MediaPause::End();
  if (done) done(watchedToEnd);
}

void AdVideoOverlay::ShowRemaining() {
  if (countdownText)
    countdownText->text = Strings::Format(
        "video.endsIn",
        {{"seconds", std::to_string(static_cast<int>(std::ceil(std::max(remaining_, 0.f))))}});
}

}  // namespace engine
