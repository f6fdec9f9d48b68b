#include "content/scenes/GamePlayScene.h"
#include "engine/ui/UiFactory.h"

// "DailyAwardDialogue": the daily award dialog, shown by the flow controller when a reward falls
// due. A stand-in panel until the daily reward screen replaces it.
namespace content {
using namespace engine;

GameObject* BuildDailyAwardDialogue(Transform* canvas) {
  GameObject* dialog = UiFactory::Group(canvas, "DailyAwardDialogue");
  UiFactory::Panel(&dialog->transform(), "Dim", {0, 0, 0, 0.6f});
  UiFactory::Text(&dialog->transform(), "Title", {{0.5f, 0.4f}, {0, 0}, {1000, 150}},
                  "DAILY REWARD", 80);
  return dialog;
}

}  // namespace content
