#include "content/services/ServicesUi.h"

#include "engine/core/ContentFinder.h"
#include "engine/platform/LocalAdMediation.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/analytics/LocalAnalyticsService.h"
#include "engine/ui/UiFactory.h"

namespace content {
using namespace engine;

GameObject* BuildServicesCanvas() {
  // Above the menus and the HUD: the consent panel and the video cover everything.
  GameObject* canvas = UiFactory::Canvas("ServicesCanvas", 100);
  BuildConsentPanel(&canvas->transform());
  BuildRewardedVideoOverlay(&canvas->transform());
  BuildToastAndExitDialog(&canvas->transform());
  return canvas;
}

std::unique_ptr<EngineSystem> MakeServicesSystem(bool headless, const std::string& dataDir) {
  // Has to come first, since every setting read below comes from what this loads.
  ServiceSettings::Load(ContentLocation::DataFile("services.json").string(), dataDir);

  // The struct's own defaults serve as the fallbacks for the first three settings.
  AdStandInSettings ads;
  ads.videosAvailable = ServiceSettings::Bool("/adStandIn/videosAvailable", ads.videosAvailable);
  ads.loadDelaySeconds = static_cast<float>(
      ServiceSettings::Number("/adStandIn/loadDelaySeconds", ads.loadDelaySeconds, 0, 600));
  ads.videoSeconds = static_cast<float>(
      ServiceSettings::Number("/adStandIn/videoSeconds", ads.videoSeconds, 0, 600));
  ads.moreAppsUrl = ServiceSettings::String("/adStandIn/moreAppsUrl");
  LocalAdMediation::StandIn().Configure(ads);

  // 0 would mean "no limit" to the transfer, and the consent panel waits on it.
  WebRequestOptions& web = WebRequest::Defaults();
  // Settings are in seconds and the options in milliseconds, so the default is divided by 1000 and
  // the result multiplied back: 0.5 becomes 500. The lower bounds here and below are above 0 for
  // the reason just given.
  web.connectTimeoutMs =
      static_cast<long>(1000 * ServiceSettings::Number("/webRequest/connectTimeoutSeconds",
                                                       web.connectTimeoutMs / 1000.0, 0.5, 30));
  web.totalTimeoutMs =
      static_cast<long>(1000 * ServiceSettings::Number("/webRequest/totalTimeoutSeconds",
                                                       web.totalTimeoutMs / 1000.0, 1, 60));

  // Offline play (and repeatable scripted runs): the policy is never fetched.
  if (ServiceSettings::Bool("/offline", false)) Reachability::SetOverride(false);

  LocalNotifications::Open(dataDir);
  AnalyticsService::SetActive(std::make_shared<LocalAnalyticsService>(dataDir));
  UrlOpener::SetLaunchEnabled(!headless);
  return std::make_unique<PlatformSystem>();
}

}  // namespace content
