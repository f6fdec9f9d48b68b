/*
 * Turns each logged event into an AnalyticsEvent, passes it to the backend's Deliver and then adds
 * it to a record shared by the whole process. The record does not belong to a backend, so it
 * carries on when SetActive swaps the service.
 */
#include "engine/platform/analytics/AnalyticsService.h"

#include "engine/core/Time.h"
#include "engine/platform/analytics/LocalAnalyticsService.h"

namespace engine {
namespace {
std::shared_ptr<AnalyticsService>& Slot() {
  static std::shared_ptr<AnalyticsService> service;
  return service;
}
std::vector<AnalyticsEvent>& Record() {
  static std::vector<AnalyticsEvent> events;
  return events;
}
}  // namespace

void AnalyticsService::LogEvent(std::string_view name) {
  Send({Time::unscaledTime(), std::string(name), {}, {}});
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName, int value) {
  Send({Time::unscaledTime(), std::string(name), std::string(parameterName), value});
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                std::string_view value) {
  Send({Time::unscaledTime(), std::string(name), std::string(parameterName), std::string(value)});
}

void AnalyticsService::Send(AnalyticsEvent event) {
  // Deliver only borrows the event, so it must run before the move below empties it.
  Deliver(event);  // a failure propagates to the caller and the event is not recorded
  Record().push_back(std::move(event));
}

AnalyticsService& AnalyticsService::Active() {
  auto& slot = Slot();
  // An empty folder name gives a backend without a file. SetActive(nullptr) empties the slot, so
  // the next call here builds a fresh one.
  if (!slot) slot = std::make_shared<LocalAnalyticsService>("");
  return *slot;
}

void AnalyticsService::SetActive(std::shared_ptr<AnalyticsService> service) {
  Slot() = std::move(service);
}

const std::vector<AnalyticsEvent>& AnalyticsService::Sent() {
  return Record();
}
void AnalyticsService::ClearSent() {
  Record().clear();
}

}  // namespace engine
