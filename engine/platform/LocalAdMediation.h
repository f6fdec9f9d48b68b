#pragma once
// The stand-in ad service. Initialising raises the succeeded event on the next frame (once per
// run); a load makes a placement's video available after loadDelaySeconds of real time; showing
// hands the video to the presenter (the in-game overlay), which plays it for videoSeconds; only
// a video watched to its end raises the completed event. Before initialisation, or with videos
// switched off in the settings, nothing is ever available.
#include <functional>
#include <map>
#include <string>

#include "engine/platform/AdMediation.h"

namespace engine {

struct AdStandInSettings {
  bool videosAvailable = true;
  float loadDelaySeconds = 2;
  float videoSeconds = 5;
  std::string moreAppsUrl;
};

// Shows a video full screen and reports how it ended.
class AdVideoPresenter {
 public:
  virtual ~AdVideoPresenter() = default;
  virtual void PlayVideo(int placement, float seconds,
                         std::function<void(bool watchedToEnd)> done) = 0;
};

class LocalAdMediation : public AdMediation {
 public:
  static LocalAdMediation& StandIn();

  void Configure(const AdStandInSettings& settings) { settings_ = settings; }
  const AdStandInSettings& settings() const { return settings_; }
  // Back to a fresh, uninitialised service with nothing loaded (tests).
  void Reset();

  void SetPresenter(AdVideoPresenter* presenter) { presenter_ = presenter; }
  AdVideoPresenter* presenter() const { return presenter_; }
  bool consent() const { return consent_; }
  bool playing() const { return playing_; }

  void Initialize(bool userConsent) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsRewardedVideoAvailable(int placement) override;
  void ShowRewardedVideo(int placement) override;
  void LoadRewardedVideo(int placement) override;
  std::string MoreAppsUrl() const override { return settings_.moreAppsUrl; }
  void Update() override;

 private:
  AdStandInSettings settings_;
  AdVideoPresenter* presenter_ = nullptr;
  bool initialized_ = false;
  bool consent_ = false;
  bool initEventDue_ = false;
  bool playing_ = false;
  std::map<int, double> readyAt_;  // placement -> unscaled time its loaded video is ready
};

}  // namespace engine
