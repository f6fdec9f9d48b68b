/*
 * Chooses the ad service in use and implements a local one that imitates loading delays and
 * playback. A placement goes from loaded, to ready once its time has passed, to shown through the
 * presenter, whose callback reports the end. The initialisation event waits for Update.
 */
#include "engine/platform/AdMediation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalAdMediation.h"

namespace engine {
namespace {
AdMediation* gInstalled = nullptr;
}

AdMediation& AdMediation::Instance() {
  return gInstalled ? *gInstalled : LocalAdMediation::StandIn();
}

void AdMediation::Install(AdMediation* service) {
  gInstalled = service;
}

LocalAdMediation& LocalAdMediation::StandIn() {
  static LocalAdMediation standIn;
  return standIn;
}

void LocalAdMediation::Reset() {
  presenter_ = nullptr;
  initialized_ = consent_ = initEventDue_ = playing_ = false;
  readyAt_.clear();
  onInitializationSucceeded.Clear();
  onRewardedVideoCompleted.Clear();
}

void LocalAdMediation::Initialize(bool userConsent) {
  consent_ = userConsent;
  if (initialized_) {
    Log::Info("Ad stand-in: already initialised; consent now " +
              std::string(userConsent ? "given" : "refused"));
    return;
  }
  initialized_ = true;
  // Raising it later lets listeners that subscribe just after this call still hear it.
  initEventDue_ = true;
  Log::Info("Ad stand-in: initialised, consent " + std::string(userConsent ? "given" : "refused"));
}

bool LocalAdMediation::IsRewardedVideoAvailable(int placement) {
  if (!initialized_ || !settings_.videosAvailable || playing_) return false;
  auto it = readyAt_.find(placement);
  // readyAt_ holds the unscaled time at which the video becomes ready, so a paused game does not
  // hold up loading.
  return it != readyAt_.end() && Time::unscaledTime() >= it->second;
}

void LocalAdMediation::LoadRewardedVideo(int placement) {
  if (!initialized_ || !settings_.videosAvailable) return;
  // A video already loaded, or on its way, stays as it is.
  readyAt_.try_emplace(placement, Time::unscaledTime() + settings_.loadDelaySeconds);
}

void LocalAdMediation::ShowRewardedVideo(int placement) {
  if (!IsRewardedVideoAvailable(placement)) {
    Log::Info("Ad stand-in: no video ready for placement " + std::to_string(placement));
    return;
  }
  if (!presenter_) {
    Log::Warning("Ad stand-in: no video overlay in this scene; video not shown");
    return;
  }
  // A load pays for one showing. Erasing only after the presenter check keeps the video when there
  // is no overlay to play it.
  readyAt_.erase(placement);
  playing_ = true;
  presenter_->PlayVideo(placement, settings_.videoSeconds, [this](bool watchedToEnd) {
    // Cleared before the event, so a handler can already show another loaded video.
    playing_ = false;
    if (watchedToEnd) onRewardedVideoCompleted.Raise();
  });
}

void LocalAdMediation::Update() {
  if (initEventDue_) {
    initEventDue_ = false;
    onInitializationSucceeded.Raise();
  }
}

}  // namespace engine
