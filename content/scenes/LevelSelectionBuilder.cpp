#include <string>

#include "content/city/LevelTable.h"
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
// Each ordinary card is a numbered button whose first two children, "Lock" (a cover that answers
// with the lock's click) and "WatchVideo" (play it once for a video), show while the card is
// locked; "KindIcon" and "Kind" after them say what kind of mission it is.
namespace content {
using namespace engine;
using game::LevelSelectionScript;

namespace {
constexpr int kRobotBattles = 4;

// What a level's card says the mission is: an icon and a word, from the level's record.
struct MissionKind {
  UiIcon icon;
  std::string label;
  Color colour;
};

MissionKind KindOf(const LevelRecord& record) {
  if (record.openingHandler == "TutorialHandler")
    return {UiIcon::Flag, Strings::Get("levelSelection.kindTraining"), MenuStyle::good};
  if (record.openingHandler == "RoofTopFireHandler" ||
      record.openingHandler == "petrolPumpBlastHandler")
    return {UiIcon::Flame, Strings::Get("levelSelection.kindFire"), {1, 0.55f, 0.15f, 1}};
  if (record.isRescueLevel)
    return {UiIcon::Medic, Strings::Get("levelSelection.kindRescue"), {1, 0.35f, 0.35f, 1}};
  if (record.isDualLevel)
    return {UiIcon::Shield, Strings::Get("levelSelection.kindDual"), {0.45f, 0.8f, 1, 1}};
  return {UiIcon::Crosshair, Strings::Get("levelSelection.kindFight"), {1, 0.8f, 0.25f, 1}};
}

void BuildLevelCard(Transform* cards, LevelSelectionScript* screen, int level) {
  const int column = level % 6, row = level / 6;
  const UiPlace place{{0.5f, 0}, {-725.0f + 290 * column, 335.0f + 245 * row}, {270, 215}};
  Button* card =
      MenuStyle::Button(cards, "Level" + std::to_string(level), place, "", MenuStyle::secondary,
                        [screen, level] { screen->LevelCardClicked(level); });
  Transform* c = &card->transform();
  // The first two children show only while the card is locked.
  GameObject* lock = UiFactory::Panel(c, "Lock", {0.05f, 0.06f, 0.1f, 0.8f});
  MenuStyle::Round(lock->GetComponent<Image>(), 40, {0.05f, 0.06f, 0.1f, 0.72f},
                   {0.05f, 0.06f, 0.1f, 0.9f});
  lock->AddComponent<Button>()->onClick.AddListener([screen] { screen->LockClicked(); });
  MenuStyle::Icon(&lock->transform(), "LockIcon", {{0.5f, 0}, {90, 104}, {40, 40}}, UiIcon::Lock,
                  MenuStyle::muted);
  MenuStyle::Button(
      c, "WatchVideo", {{0.5f, 1}, {0, -30}, {214, 52}}, Strings::Get("levelSelection.watchAd"),
      MenuStyle::accent, [screen, level] { screen->watchVideoToPlay(level); }, 26, UiIcon::Video);
  // What the mission is, shown on locked cards too.
  const MissionKind kind = KindOf(LevelTable::Shipped().At(level));
  MenuStyle::Icon(c, "KindIcon", {{0, 0}, {32, 34}, {34, 34}}, kind.icon, kind.colour);
  UiFactory::Text(c, "Kind", {{0, 0}, {158, 34}, {212, 40}}, kind.label, 24, MenuStyle::text,
                  TextAnchor::MiddleLeft);
  // The number sits on the card itself, so the lock's cover dims it. The player counts from 1.
  Text* number = card->gameObject().AddComponent<Text>();
  number->text = std::to_string(level + 1);
  number->fontSize = 84;
  number->color = MenuStyle::text;
}

GameObject* BuildSimpleLevels(Transform* screen, LevelSelectionScript* script) {
  GameObject* panel = UiFactory::Group(screen, "SimpleLevels");
  Transform* t = &panel->transform();
  MenuStyle::Backdrop(t, Strings::Get("levelSelection.missions"));
  GameObject* cards = UiFactory::Group(t, "LevelCards");
  for (int level = 0; level <= game::GameConstants::TotalLevels; ++level)
    BuildLevelCard(&cards->transform(), script, level);
  MenuStyle::BackButton(t, [script] { script->backButtonPressedSimplelevels(); });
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
  MenuStyle::Icon(&missions->transform(), "Icon", {{0.5f, 0}, {0, 110}, {130, 130}}, UiIcon::Medic,
                  MenuStyle::text);
  UiFactory::Text(&missions->transform(), "Label", {{0.5f, 0}, {0, 250}, {560, 100}},
                  Strings::Get("levelSelection.missions"), 72, MenuStyle::text);
  UiFactory::Text(&missions->transform(), "About", {{0.5f, 0}, {0, 350}, {540, 80}},
                  Strings::Get("levelSelection.missionsAbout"), 34, MenuStyle::text);
  Button* contracts = MenuStyle::Button(t, "Contracts", {{0.5f, 0.5f}, {360, 40}, {600, 460}}, "",
                                        MenuStyle::danger, {});
  contracts->onPointerDown.AddListener([script] { script->ContractsButtonDown(); });
  contracts->onPointerUp.AddListener([script] { script->ContractsButtonUp(); });
  Transform* ct = &contracts->transform();
  MenuStyle::Icon(ct, "Icon", {{0.5f, 0}, {0, 110}, {130, 130}}, UiIcon::Robot, MenuStyle::text);
  UiFactory::Text(ct, "Label", {{0.5f, 0}, {0, 250}, {560, 100}},
                  Strings::Get("levelSelection.robotBattles"), 66, MenuStyle::text);
  UiFactory::Text(ct, "About", {{0.5f, 0}, {0, 350}, {540, 80}},
                  Strings::Get("levelSelection.robotBattlesAbout"), 34, MenuStyle::text);
  GameObject* tick =
      UiFactory::Image(ct, "TickImage", {{1, 0}, {-60, 60}, {80, 80}}, MenuStyle::good);
  tick->GetComponent<Image>()->shape = UiShape::Ellipse;
  tick->GetComponent<Image>()->raycastTarget = false;
  MenuStyle::Icon(&tick->transform(), "Mark", {{0.5f, 0.5f}, {0, 0}, {50, 50}}, UiIcon::Check,
                  MenuStyle::text);
  tick->SetActive(false);
  MenuStyle::BackButton(t, [script] { script->backButtonPressed(); });
  script->tickImage = tick;
  return panel;
}

GameObject* BuildContractLevels(Transform* screen, LevelSelectionScript* script) {
  GameObject* panel = UiFactory::Group(screen, "ContractLevels");
  Transform* t = &panel->transform();
  MenuStyle::Backdrop(t, Strings::Get("levelSelection.robotBattles"));
  const std::string arenas[kRobotBattles] = {
      Strings::Get("levelSelection.arenaStadium"), Strings::Get("levelSelection.arenaPrison"),
      Strings::Get("levelSelection.arenaMarket"), Strings::Get("levelSelection.arenaLab")};
  for (int i = 0; i < kRobotBattles; ++i) {
    const int level = game::GameConstants::TotalLevels + 1 + i;
    Button* card = MenuStyle::Button(
        t, "Level" + std::to_string(level), {{0.5f, 0.5f}, {-540.0f + 360 * i, 30}, {320, 420}}, "",
        MenuStyle::danger, [script, level] { script->LevelCardClicked(level); });
    MenuStyle::Icon(&card->transform(), "Icon", {{0.5f, 0}, {0, 90}, {100, 100}}, UiIcon::Robot,
                    MenuStyle::text);
    UiFactory::Text(&card->transform(), "Label", {{0.5f, 0}, {0, 190}, {300, 70}},
                    Strings::Get("levelSelection.battle"), 54, MenuStyle::text);
    UiFactory::Text(&card->transform(), "Number", {{0.5f, 0}, {0, 290}, {300, 120}},
                    std::to_string(i + 1), 110, MenuStyle::title);
    UiFactory::Text(&card->transform(), "Arena", {{0.5f, 1}, {0, -40}, {300, 44}}, arenas[i], 30,
                    MenuStyle::text);
  }
  MenuStyle::BackButton(t, [script] { script->BackToSimpleLevelsPressed(); });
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
