#pragma once
// The local notification service: schedule one notification from a parameter record, cancel by
// id. The stand-in keeps the pending records in <dataDir>/notifications.json, each with the
// moment it is due, replacing the file atomically (write a temporary, then rename) on every
// change. Calls report failure through ServiceResult and never throw.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct ServiceResult {
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

struct NotificationRecord {
  int id = 0;
  int64_t delaySeconds = 0;
  std::string title;
  std::string message;
  std::string tickerText;
  bool sound = true;
  bool vibrate = false;
  std::vector<int> vibrationPatternMs;
  bool light = false;
  int lightOnMs = 0;
  int lightOffMs = 0;
  std::array<float, 4> lightColor{0, 0, 0, 1};
  std::string smallIcon;
  std::array<float, 4> smallIconColor{1, 1, 1, 1};
  std::string largeIcon;
  bool exactTiming = false;
  std::string importance;  // "max", "high", "default", "low"
  std::string callbackData;
};

struct ScheduledNotification {
  NotificationRecord record;
  int64_t dueUnixSeconds = 0;
};

class LocalNotifications {
 public:
  // Where the records live; an empty dir keeps them in memory. Reads what is already there; a
  // file that cannot be parsed is moved aside (kept) and reported once in the log.
  static void Open(const std::string& dataDir);
  static ServiceResult Cancel(int id);
  static ServiceResult Schedule(const NotificationRecord& record);
  static const std::vector<ScheduledNotification>& Pending();

  // Makes every later call fail with `error` (empty: work again); for the callers' tests.
  static void SetFailure(std::string error);
};

void to_json(nlohmann::json& j, const NotificationRecord& r);
void from_json(const nlohmann::json& j, NotificationRecord& r);

}  // namespace engine
