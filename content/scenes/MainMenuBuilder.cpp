#include "content/scenes/GamePlayScene.h"
#include "engine/core/Component.h"
#include "engine/ui/UiFactory.h"
#include "game/menus/SoundManager.h"

// "MainMenu": a stand-in main menu (title and Play) until the full menu with settings and about
// replaces it. Play opens the selection screens in place, as the real menu does.
namespace content {
using namespace engine;
namespace {
class PlaceholderMainMenu : public Component {
 public:
  void OnEnable() override { game::SoundManager::instance->SetMainMenuMusic(true); }
};

void OpenSelectionScreens(GameObject* menu) {
  auto* sound = game::SoundManager::instance;
  sound->PlayButtonClickSound();
  sound->SetMainMenuMusic(false);
  sound->SetSelectionScreenMusic(true);
  Scene& scene = menu->scene();
  menu->SetActive(false);
  for (const char* name : {"SelectionCamera", "Canvas/LevelSelection"})
    if (GameObject* o = scene.FindIncludingInactive(name)) o->SetActive(true);
}
}  // namespace

GameObject* BuildMainMenu(Transform* canvas) {
  GameObject* menu = UiFactory::Group(canvas, "MainMenu");
  menu->AddComponent<PlaceholderMainMenu>();
  UiFactory::Panel(&menu->transform(), "Background", {0.08f, 0.1f, 0.16f, 1});
  UiFactory::Text(&menu->transform(), "Title", {{0.5f, 0.3f}, {0, 0}, {1400, 200}}, "MECH RESCUE",
                  120, {1, 0.75f, 0.2f, 1});
  UiFactory::Button(&menu->transform(), "Play", {{0.5f, 0.65f}, {0, 0}, {420, 140}}, "PLAY",
                    {0.9f, 0.45f, 0.1f, 1}, [menu] { OpenSelectionScreens(menu); });
  return menu;
}

}  // namespace content
