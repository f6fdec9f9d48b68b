#include "content/scenes/GamePlayScene.h"
#include "engine/ui/UiFactory.h"

// "GamePlayUI": the HUD (touch controls, bars, timer) and the in-game dialogs.
namespace content {

engine::GameObject* BuildGamePlayUi(engine::Transform* canvas) {
  return engine::UiFactory::Group(canvas, "GamePlayUI");
}

}  // namespace content
