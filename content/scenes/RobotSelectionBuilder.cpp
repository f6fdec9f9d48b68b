#include "content/scenes/GamePlayScene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiFactory.h"
#include "game/menus/SoundManager.h"
#include "game/state/GameConstants.h"

// "RobotSelection": a stand-in robot selection (Select) until the full screen replaces it.
// Select sets currentRobot and PlayLevel and reloads "GamePlay", which opens play.
namespace content {
using namespace engine;

GameObject* BuildRobotSelection(Transform* canvas) {
  GameObject* screen = UiFactory::Group(canvas, "RobotSelection");
  Transform* t = &screen->transform();
  UiFactory::Panel(t, "Background", {0.12f, 0.12f, 0.18f, 1});
  UiFactory::Text(t, "Title", {{0.5f, 0.15f}, {0, 0}, {1200, 150}}, "SELECT ROBOT", 90);
  UiFactory::Button(t, "Select", {{0.5f, 0.8f}, {0, 0}, {420, 140}}, "SELECT",
                    {0.9f, 0.45f, 0.1f, 1}, [] {
                      game::SoundManager::instance->PlayButtonClickSound();
                      game::GameConstants::currentRobot = 0;
                      game::GameConstants::PlayLevel = true;
                      SceneManager::LoadScene("GamePlay");
                    });
  return screen;
}

}  // namespace content
