/*
 * Cancels and reschedules one reminder under a fixed id, which is how each start finds the one
 * left by the start before. The two steps are independent: a failed cancel is logged and
 * scheduling is still tried.
 */
#include "game/menus/DailyNotification.h"

#include "engine/platform/ServiceSettings.h"
#include "game/menus/LocalDateTime.h"

namespace game {

void DailyNotification::Start() {
  if (ServiceResult r = LocalNotifications::Cancel(notificationId); r.ok())
    Log::Info("Notification: Daily Notification Canceled.");
  else
    Log::Info("Notification: Exception in Scheduling..." + r.error);

  if (ServiceResult r = LocalNotifications::Schedule(BuildRecord()); r.ok())
    Log::Info("Notification: Scheduled Success.");
  else
    Log::Info("Notification: Exception in Creating..." + r.error);
}

NotificationRecord DailyNotification::BuildRecord() const {
  NotificationRecord r;
  r.id = notificationId;
  // Widened to 64 bits before the multiplication, so a large Hours cannot overflow int; 24 hours
  // give 86400 seconds.
  r.delaySeconds = static_cast<int64_t>(Hours) * 3600;
  r.title = ServiceSettings::String("/productName");
  r.message = MessageText;
  r.tickerText = MessageText;
  r.sound = true;
  r.vibrate = true;
  r.vibrationPatternMs = {500, 500, 500, 500, 500, 500};
  r.light = true;
  r.lightOnMs = 1000;
  r.lightOffMs = 1000;
  r.lightColor = {1, 0, 0, 1};
  r.smallIcon = "star";
  r.smallIconColor = {0, 0.5f, 0, 1};
  r.largeIcon = "app_icon";
  r.exactTiming = false;
  r.importance = "max";
  // Holds the moment of building, so two records built at different times differ here.
  r.callbackData = "notification created at " + LocalDateTime::Now().ToString();
  return r;
}

}  // namespace game
