#pragma once
// Static facade through which every analytics event of the game is sent. Each call is guarded:
// a failing service is logged ("Analytics: Error in Analytics: ...") and the caller carries on.
#include <string>
#include <string_view>

namespace game {

class CustomAnalytics {
 public:
  CustomAnalytics() = delete;

  static void logLevelStarted(std::string_view levelNo);    // "level_started_" + levelNo
  static void logLevelFailed(std::string_view levelNo);     // "level_failed_" + levelNo
  static void logLevelCompleted(std::string_view levelNo);  // "level_completed_" + levelNo
  static void logDesignEvent(std::string_view eventName);
  static void spent_virtual_currency(std::string_view currency, int amount);
  static void earn_virtual_currency(std::string_view currency, int amount);
  static void upgrade_item(std::string_view name, std::string_view details);
};

}  // namespace game
