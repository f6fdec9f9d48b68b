#pragma once
// Runs the platform services in the frame loop for one test, with the stand-ins fresh. Make it
// before the TestWorld, so the scene's overlay registers with the fresh ad stand-in.
#include "engine/core/Runtime.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/LocalAdMediation.h"
#include "engine/platform/MediaPause.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebRequest.h"

namespace testing_support {

class ScopedPlatformSystem {
 public:
  explicit ScopedPlatformSystem(engine::AdStandInSettings ads = {}) {
    engine::AdMediation::Install(nullptr);
    engine::LocalAdMediation::StandIn().Reset();
    engine::LocalAdMediation::StandIn().Configure(ads);
    engine::UrlOpener::SetLaunchEnabled(false);
    engine::Runtime::Instance().AddSystem(&system_);
  }
  ~ScopedPlatformSystem() {
    engine::Runtime::Instance().RemoveSystem(&system_);
    engine::WebRequest::CancelAll();
    engine::WebRequest::DeliverCompleted();
    engine::MediaPause::End();
    engine::LocalAdMediation::StandIn().Reset();
    engine::Reachability::SetOverride(std::nullopt);
    engine::UrlOpener::SetLaunchEnabled(true);
  }
  ScopedPlatformSystem(const ScopedPlatformSystem&) = delete;
  ScopedPlatformSystem& operator=(const ScopedPlatformSystem&) = delete;

 private:
  engine::PlatformSystem system_;
};

}  // namespace testing_support
