#include "content/scenes/GamePlayScene.h"
#include "engine/core/Strings.h"
#include "game/menus/DailyNotification.h"
#include "game/menus/DailyRewardManager.h"

// "DailyReward": the daily reward's bookkeeping and the reminder notification, active from the
// scene's start whichever screen opens.
namespace content {
using namespace engine;

GameObject* BuildDailyReward() {
  GameObject* root = GameObject::Create("DailyReward");
  root->AddComponent<game::DailyRewardManager>();
  auto* reminder = root->AddComponent<game::DailyNotification>();
  reminder->Hours = 24;
  reminder->MessageText = Strings::Get("dailyReward.reminder");
  return root;
}

}  // namespace content
