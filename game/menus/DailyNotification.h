#pragma once
// Replaces the pending reminder at each start: cancels notification 1234 and schedules it again
// `Hours` hours from now. A failing notification service is logged and the game goes on.
#include <string>

#include "engine/platform/LocalNotifications.h"
#include "game/Prelude.h"

namespace game {

class DailyNotification : public Component {
 public:
  static constexpr int notificationId = 1234;

  int Hours = 24;
  std::string MessageText;

  void Start() override;
  // The reminder's parameter record as of now.
  NotificationRecord BuildRecord() const;
};

}  // namespace game
