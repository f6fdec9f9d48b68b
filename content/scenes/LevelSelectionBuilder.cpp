#include "content/scenes/GamePlayScene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiFactory.h"
#include "game/menus/SoundManager.h"
#include "game/state/GameConstants.h"

// "LevelSelection": a stand-in level selection (level 1 and Back) until the full screen replaces
// it. Back reloads "GamePlay" with no flag set, so the main menu opens.
namespace content {
using namespace engine;

GameObject* BuildLevelSelection(Transform* canvas) {
  GameObject* screen = UiFactory::Group(canvas, "LevelSelection");
  Transform* t = &screen->transform();
  UiFactory::Panel(t, "Background", {0.1f, 0.14f, 0.2f, 1});
  UiFactory::Text(t, "Title", {{0.5f, 0.15f}, {0, 0}, {1200, 150}}, "SELECT LEVEL", 90);
  UiFactory::Button(
      t, "Level1", {{0.5f, 0.5f}, {0, 0}, {300, 300}}, "1", {0.2f, 0.5f, 0.9f, 1}, [screen] {
        game::SoundManager::instance->PlayButtonClickSound();
        game::GameConstants::currentLevel = 0;
        game::GameConstants::isWatchVideoLevel = false;
        screen->SetActive(false);
        if (GameObject* robots = screen->scene().FindIncludingInactive("Canvas/RobotSelection"))
          robots->SetActive(true);
      });
  UiFactory::Button(t, "Back", {{0.08f, 0.9f}, {0, 0}, {240, 110}}, "BACK", {0.5f, 0.5f, 0.55f, 1},
                    [] {
                      game::SoundManager::instance->PlayButtonClickSound();
                      SceneManager::LoadScene("GamePlay");
                    });
  return screen;
}

}  // namespace content
