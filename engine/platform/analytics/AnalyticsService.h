#pragma once
// The analytics service behind the game's facade: an event by name, optionally with one named
// integer or text parameter. A backend implements Deliver and may throw on failure; every event
// delivered without error is kept in the process record, in order (the dump's "events").
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsEvent {
  double time = 0;  // unscaled seconds since start
  std::string name;
  std::string parameterName;  // empty when the event has no parameter
  std::variant<std::monostate, int, std::string> parameter;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::string_view parameterName, int value);
  void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value);

  // The service events go to: the one set, else a local stand-in that keeps them in memory only
  // (created on first use).
  static AnalyticsService& Active();
  static void SetActive(std::shared_ptr<AnalyticsService> service);  // null: back to the default

  // Every event sent by this process, in order; Clear is for tests.
  static const std::vector<AnalyticsEvent>& Sent();
  static void ClearSent();

 protected:
  virtual void Deliver(const AnalyticsEvent& event) = 0;

 private:
  void Send(AnalyticsEvent event);
};

}  // namespace engine
