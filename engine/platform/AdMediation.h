#pragma once
// The ad mediation service as the game sees it: rewarded videos by placement number, an
// availability test, load and show, a completed event raised once for a video watched to its
// end (never for one closed early), and initialisation with the user's consent flag followed by
// an initialisation-succeeded event. One shared instance per run; by default the local stand-in,
// a phone build installs the real service behind the same interface. Main thread only.
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

namespace engine {

class AdMediation {
 public:
  using Notification = Delegate<>;

  virtual ~AdMediation() = default;

  static AdMediation& Instance();
  // Makes `service` the shared instance (not owned); nullptr brings back the stand-in.
  static void Install(AdMediation* service);

  virtual void Initialize(bool userConsent) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsRewardedVideoAvailable(int placement) = 0;
  virtual void ShowRewardedVideo(int placement) = 0;
  virtual void LoadRewardedVideo(int placement) = 0;  // returns at once
  virtual std::string MoreAppsUrl() const = 0;
  // Called once per frame on the main thread, where the service raises its events.
  virtual void Update() {}

  Event<Notification> onInitializationSucceeded;
  Event<Notification> onRewardedVideoCompleted;
};

}  // namespace engine
