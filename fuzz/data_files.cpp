// The game's data files (levels, combat, robot, service settings) and the notification file
// read from arbitrary bytes: each reader reports what is wrong and never crashes. The first
// byte picks the reader, the rest is the file.
#include <nlohmann/json.hpp>

#include "content/city/LevelTable.h"
#include "content/combat/CombatSettings.h"
#include "content/robot/RobotData.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/ServiceSettings.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t which = data[0] % 5;
  ++data, --size;
  switch (which) {
    case 0:
      (void)content::LevelTable::Load(fuzz::WriteFile("levels.json", data, size));
      break;
    case 1:
      (void)content::CombatSettings::Load(fuzz::WriteFile("combat.json", data, size));
      break;
    case 2: {
      auto doc = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
      if (!doc.is_discarded()) (void)content::RobotData::FromJson(doc);
      break;
    }
    case 3: {
      const std::string file = fuzz::WriteFile("services.json", data, size);
      (void)engine::ServiceSettings::Check(file);
      engine::ServiceSettings::Load(file, fuzz::Scratch().string());
      (void)engine::ServiceSettings::Number("/webRequest/totalTimeoutSeconds", 10, 1, 60);
      (void)engine::ServiceSettings::String("/privacyLink");
      break;
    }
    default: {
      fuzz::WriteFile("notifications.json", data, size);
      engine::LocalNotifications::Open(fuzz::Scratch().string());
      (void)engine::LocalNotifications::Pending();
      (void)engine::LocalNotifications::Cancel(1234);
      break;
    }
  }
  return 0;
}
