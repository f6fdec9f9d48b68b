/*
 * Sends the game's analytics events through whichever service is active at the moment of the call.
 * The level and design events go through Simple, which adds a log line, while the currency and
 * item events call Guarded directly with extra values and no log line. Everything reaches the
 * service inside Guarded, so no caller needs its own error handling.
 */
#include "game/services/CustomAnalytics.h"

#include <exception>
#include <functional>

#include "engine/platform/analytics/AnalyticsService.h"
#include "game/services/AdsUtility.h"

namespace game {
namespace {
using engine::AnalyticsService;

// Sends through the active service, then writes `debugLine` (when not empty); any failure on
// the way is logged instead of reaching the caller.
void Guarded(const std::function<void(AnalyticsService&)>& send, const std::string& debugLine) {
  try {
    // Fetching the service is inside the try as well, so a failure to get one is handled like a
    // failed send. The debug line follows the send and therefore appears only when that did not
    // throw.
    send(AnalyticsService::Active());
    if (!debugLine.empty()) AdsUtility::log(debugLine);
  } catch (const std::exception& e) {
    AdsUtility::log(std::string("Analytics: Error in Analytics: ") + e.what());
  } catch (...) {
    AdsUtility::log("Analytics: Error in Analytics: unknown failure");
  }
}

void Simple(std::string eventName, std::string debugLine) {
  // Capturing by reference is fine because Guarded runs the function before it returns; a deferred
  // send would need copies.
  Guarded([&](AnalyticsService& s) { s.LogEvent(eventName); }, debugLine);
}
}  // namespace

void CustomAnalytics::logLevelStarted(std::string_view levelNo) {
  // Copied into a string because + does not join a string and a string_view. Level "3" sends
  // level_started_3, while the log line reads level_started__3 with two underscores.
  std::string n(levelNo);
  Simple("level_started_" + n, "Analytics: level_started__" + n);
}

void CustomAnalytics::logLevelFailed(std::string_view levelNo) {
  std::string n(levelNo);
  Simple("level_failed_" + n, "Analytics: level_failed__" + n);
}

void CustomAnalytics::logLevelCompleted(std::string_view levelNo) {
  std::string n(levelNo);
  Simple("level_completed_" + n, "Analytics: level_completed_" + n);
}

void CustomAnalytics::logDesignEvent(std::string_view eventName) {
  std::string name(eventName);
  Simple(name, "Analytics: " + name);
}

void CustomAnalytics::spent_virtual_currency(std::string_view currency, int amount) {
  Guarded([&](AnalyticsService& s) { s.LogEvent("spend_virtual_currency", currency, amount); }, {});
}

void CustomAnalytics::earn_virtual_currency(std::string_view currency, int amount) {
  Guarded([&](AnalyticsService& s) { s.LogEvent("earn_virtual_currency", currency, amount); }, {});
}

void CustomAnalytics::upgrade_item(std::string_view name, std::string_view details) {
  Guarded([&](AnalyticsService& s) { s.LogEvent("item_updrade", name, details); }, {});
}

}  // namespace game
