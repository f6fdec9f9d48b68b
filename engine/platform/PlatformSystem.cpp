/*
 * Ties the platform services to the frame loop and exposes their state in the dump. The
 * constructor registers two sections and the destructor removes them under the same names, so the
 * names must match. BeginFrame drives the services, while Quit and the destructor both cancel web
 * requests.
 */
#include "engine/platform/PlatformSystem.h"

#include "engine/core/StateDump.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/LocalAdMediation.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Rumble.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebRequest.h"

namespace engine {

PlatformSystem::PlatformSystem() {
  StateDump::RegisterSection("services", [] {
    const AdMediation& ads = AdMediation::Instance();
    nlohmann::json notifications = nlohmann::json::array();
    for (const auto& n : LocalNotifications::Pending())
      notifications.push_back({{"id", n.record.id}, {"due", n.dueUnixSeconds}});
    return nlohmann::json{{"adsInitialized", ads.IsInitialized()},
                          {"adConsent", LocalAdMediation::StandIn().consent()},
                          {"videoPlaying", LocalAdMediation::StandIn().playing()},
                          {"webRequestsInFlight", WebRequest::InFlight()},
                          {"notifications", notifications}};
  });
  StateDump::RegisterSection("rumble", [] {
    nlohmann::json out = nlohmann::json::array();
    for (const RumbleRequest& r : Rumble::Requests())
      out.push_back({{"cause", r.cause}, {"strength", r.strength}, {"ms", r.milliseconds}});
    return out;
  });
}

PlatformSystem::~PlatformSystem() {
  StateDump::UnregisterSection("services");
  StateDump::UnregisterSection("rumble");
  WebRequest::CancelAll();
}

void PlatformSystem::BeginFrame() {
  WebRequest::DeliverCompleted();
  AdMediation::Instance().Update();
  // An exited child process stays in the system's process table until its parent collects it,
  // hence the call in each frame.
  UrlOpener::ReapChildren();
}

void PlatformSystem::Quit() {
  WebRequest::CancelAll();
  // Delivering straight after the cancel means this step does not depend on another BeginFrame.
  WebRequest::DeliverCompleted();
}

// Android compilers define __linux__ as well, so __ANDROID__ has to be tested first or a phone
// would report "Linux".
const char* PlatformName() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__linux__)
  return "Linux";
#else
  return "Desktop";
#endif
}

}  // namespace engine
