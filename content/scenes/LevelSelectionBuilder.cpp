#include <string>

#include "content/scenes/GamePlayScene.h"
#include "content/scenes/MenuStyle.h"
#include "engine/core/Strings.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/state/GameConstants.h"

// "LevelSelection": three panels drawn in this order, so a later one covers an earlier one:
//   SimpleLevels    the ordinary level cards 0-16 under "LevelCards"; shown when the screen starts
//   ModeSelection   missions or robot battles, and Back to the main menu [off: the main menu's
//                   Play puts it up; Next after a level and Back from robot selection find the
//                   cards]
//   ContractLevels  the robot-battle cards 17-20 [off]
// Each ordinary card is a numbered button whose only two children, "Lock" (a cover that answers
// with the lock's click) and "WatchVideo" (play it once for a video), show while the card is
// locked.
namespace content {
using namespace engine;
using game::LevelSelectionScript;

namespace {
constexpr int kRobotBattles = 4;

void BuildLevelCard(Transform* cards, LevelSelectionScript* screen, int level) {
  const int column = level % 6, row = level / 6;
  const UiPlace place{{0.5f, 0}, {-725.0f + 290 * column, 335.0f + 245 * row}, {250, 215}};
  Button* card =
      MenuStyle::Button(cards, "Level" + std::to_string(level), place, "", MenuStyle::secondary,
                        [screen, level] { screen->LevelCardClicked(level); });
  Transform* c = &card->transform();
  GameObject* lock = UiFactory::Panel(c, "Lock", {0.05f, 0.06f, 0.1f, 0.82f});
  lock->AddComponent<Button>()->onClick.AddListener([screen] { screen->LockClicked(); });
  UiFactory::Text(&lock->transform(), "Locked", {{0.5f, 0}, {0, 30}, {230, 40}},
                  Strings::Get("levelSelection.locked"), 28, {0.7f, 0.72f, 0.78f, 1});
  MenuStyle::Button(
      c, "WatchVideo", {{0.5f, 1}, {0, -36}, {210, 56}}, Strings::Get("levelSelection.watchAd"),
      MenuStyle::accent, [screen, level] { screen->watchVideoToPlay(level); }, 30);
  // The number sits on the card itself, so the lock's cover dims it. The player counts from 1.
  Text* number = card->gameObject().AddComponent<Text>();
  number->text = std::to_string(level + 1);
  number->fontSize = 90;
  number->color = MenuStyle::text;
}

GameObject* BuildSimpleLevels(Transform* screen, LevelSelectionScript* script) {
  GameObject* panel = UiFactory::Group(screen, "SimpleLevels");
  Transform* t = &panel->transform();
  MenuStyle::Backdrop(t, Strings::Get("levelSelection.missions"));
  GameObject* cards = UiFactory::Group(t, "LevelCards");
  for (int level = 0; level <= game::GameConstants::TotalLevels; ++level)
    BuildLevelCard(&cards->transform(), script, level);
  MenuStyle::Button(t, "Back", {{0, 1}, {170, -90}, {260, 110}}, Strings::Get("common.back"),
                    MenuStyle::quiet, [script] { script->backButtonPressedSimplelevels(); });
  script->levelCards = cards;
  return panel;
}

GameObject* BuildModeSelection(Transform* screen, LevelSelectionScript* script) {
  GameObject* panel = UiFactory::Group(screen, "ModeSelection");
  Transform* t = &panel->transform();
  MenuStyle::Backdrop(t, Strings::Get("levelSelection.selectMode"));
  Button* missions =
      MenuStyle::Button(t, "Missions", {{0.5f, 0.5f}, {-360, 40}, {600, 460}}, "",
                        MenuStyle::secondary, [script] { script->Mode_Selection(); });
  UiFactory::Text(&missions->transform(), "Label", {{0.5f, 0}, {0, 170}, {560, 100}},
                  Strings::Get("levelSelection.missions"), 72, MenuStyle::text);
  UiFactory::Text(&missions->transform(), "About", {{0.5f, 0}, {0, 290}, {540, 120}},
                  Strings::Get("levelSelection.missionsAbout"), 34, MenuStyle::text);
  Button* contracts = MenuStyle::Button(t, "Contracts", {{0.5f, 0.5f}, {360, 40}, {600, 460}}, "",
                                        {0.62f, 0.2f, 0.16f, 1}, {});
  contracts->onPointerDown.AddListener([script] { script->ContractsButtonDown(); });
  contracts->onPointerUp.AddListener([script] { script->ContractsButtonUp(); });
  Transform* ct = &contracts->transform();
  UiFactory::Text(ct, "Label", {{0.5f, 0}, {0, 170}, {560, 100}},
                  Strings::Get("levelSelection.robotBattles"), 66, MenuStyle::text);
  UiFactory::Text(ct, "About", {{0.5f, 0}, {0, 290}, {540, 120}},
                  Strings::Get("levelSelection.robotBattlesAbout"), 34, MenuStyle::text);
  GameObject* tick =
      UiFactory::Image(ct, "TickImage", {{1, 0}, {-60, 60}, {80, 80}}, MenuStyle::good);
  UiFactory::Text(&tick->transform(), "Mark", {{0.5f, 0.5f}, {0, 0}, {80, 80}},
                  Strings::Get("common.ok"), 36, MenuStyle::text);
  tick->SetActive(false);
  MenuStyle::Button(t, "Back", {{0, 1}, {170, -90}, {260, 110}}, Strings::Get("common.back"),
                    MenuStyle::quiet, [script] { script->backButtonPressed(); });
  script->tickImage = tick;
  return panel;
}

GameObject* BuildContractLevels(Transform* screen, LevelSelectionScript* script) {
  GameObject* panel = UiFactory::Group(screen, "ContractLevels");
  Transform* t = &panel->transform();
  MenuStyle::Backdrop(t, Strings::Get("levelSelection.robotBattles"));
  for (int i = 0; i < kRobotBattles; ++i) {
    const int level = game::GameConstants::TotalLevels + 1 + i;
    Button* card = MenuStyle::Button(
        t, "Level" + std::to_string(level), {{0.5f, 0.5f}, {-540.0f + 360 * i, 30}, {320, 420}}, "",
        {0.55f, 0.18f, 0.15f, 1}, [script, level] { script->LevelCardClicked(level); });
    UiFactory::Text(&card->transform(), "Label", {{0.5f, 0}, {0, 120}, {300, 80}},
                    Strings::Get("levelSelection.battle"), 54, MenuStyle::text);
    UiFactory::Text(&card->transform(), "Number", {{0.5f, 0}, {0, 240}, {300, 140}},
                    std::to_string(i + 1), 120, MenuStyle::title);
  }
  MenuStyle::Button(t, "Back", {{0, 1}, {170, -90}, {260, 110}}, Strings::Get("common.back"),
                    MenuStyle::quiet, [script] { script->BackToSimpleLevelsPressed(); });
  return panel;
}
}  // namespace

GameObject* BuildLevelSelection(Transform* canvas) {
  GameObject* screen = UiFactory::Group(canvas, "LevelSelection");
  auto* script = screen->AddComponent<LevelSelectionScript>();
  Transform* t = &screen->transform();
  script->simpleLevels = BuildSimpleLevels(t, script);
  script->ModeSelection = BuildModeSelection(t, script);
  script->contractLevels = BuildContractLevels(t, script);
  script->simpleLevels->SetActive(false);
  script->ModeSelection->SetActive(false);
  script->contractLevels->SetActive(false);
  return screen;
}

}  // namespace content
