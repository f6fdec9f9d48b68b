/*
 * Builds the records screen as a tree of UI objects and hands the texts that change to the handler
 * component on the same screen. Window lays out a panel, Row a labelled strip inside it and Value
 * a text in that strip, which BuildRecordsBoard appends to the handler's lists; Total writes its
 * text straight into a handler field. No record is read here: times and waves start as "-" and the
 * two totals as "0". The lists fill in level and battle order, so entry 0 belongs to level 1 or
 * battle 1.
 */
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/MenuStyle.h"
#include "engine/core/Strings.h"
#include "game/menus/RecordsBoardHandler.h"
#include "game/state/GameConstants.h"

// "RecordsBoard": a full screen over the main menu. "Missions" lists each ordinary level's best
// time ("Level<n>/Time"); "Battles" each robot battle's most waves and longest survival
// ("Battle<i>/Waves", "Battle<i>/Time") over the lifetime "Rescues/Count" and "Kills/Count".
namespace content {
using namespace engine;
namespace {

// Level index 8 ends the left column and index 9 starts the right one. Two columns hold 18
// missions; an index of 18 would land on the row of index 9.
constexpr int kMissionRows = 9;  // the missions in two columns

Transform* Window(Transform* screen, const std::string& name, float x, Vector2 size,
                  const std::string& heading) {
  // A place gives the centre, with y running down from the anchor, so adding half the height pins
  // the top edge at 190: a height of 700 puts the centre at 540.
  GameObject* w =
      UiFactory::Image(screen, name, {{0.5f, 0}, {x, 190 + size.y / 2}, size}, MenuStyle::window);
  MenuStyle::Round(w->GetComponent<Image>(), 36, MenuStyle::window, MenuStyle::windowLow, 30);
  w->GetComponent<Image>()->raycastTarget = false;
  MenuStyle::Appear(w, {0, 40});
  UiFactory::Text(&w->transform(), "Heading", {{0.5f, 0}, {0, 52}, {size.x - 60, 60}}, heading, 40,
                  MenuStyle::title);
  return &w->transform();
}

// A strip of the table with a label on its left; returns the strip.
Transform* Row(Transform* window, const std::string& name, Vector2 centre, float width,
               const std::string& label, float labelWidth) {
  GameObject* strip =
      UiFactory::Image(window, name, {{0.5f, 0}, centre, {width, 56}}, MenuStyle::windowLow);
  MenuStyle::Round(strip->GetComponent<Image>(), 16, MenuStyle::Lit(MenuStyle::windowLow, 1.3f),
                   MenuStyle::windowLow);
  strip->GetComponent<Image>()->raycastTarget = false;
  UiFactory::Text(&strip->transform(), "Label",
                  {{0, 0.5f}, {22 + labelWidth / 2, 0}, {labelWidth, 50}}, label, 30,
                  MenuStyle::text, TextAnchor::MiddleLeft);
  return &strip->transform();
}

// `right` is the gap left between the text and the strip's right edge: 20 with a width of 180
// centres the text at -110.
Text* Value(Transform* row, const std::string& name, float right, float width, Color colour) {
  return UiFactory::Text(row, name, {{1, 0.5f}, {-right - width / 2, 0}, {width, 50}}, "-", 32,
                         colour, TextAnchor::MiddleCenter);
}

void Total(Transform* window, const std::string& name, float x, UiIcon icon,
           const std::string& label, Text** count) {
  GameObject* tile =
      UiFactory::Image(window, name, {{0.5f, 1}, {x, -120}, {300, 170}}, MenuStyle::windowLow);
  MenuStyle::Round(tile->GetComponent<Image>(), 24, MenuStyle::Lit(MenuStyle::windowLow, 1.3f),
                   MenuStyle::windowLow);
  tile->GetComponent<Image>()->raycastTarget = false;
  Transform* t = &tile->transform();
  MenuStyle::Icon(t, "Icon", {{0.5f, 0}, {-100, 50}, {48, 48}}, icon, MenuStyle::accent);
  UiFactory::Text(t, "Label", {{0.5f, 0}, {42, 50}, {190, 48}}, label, 30, MenuStyle::muted,
                  TextAnchor::MiddleLeft);
  *count = UiFactory::Text(t, "Count", {{0.5f, 1}, {0, -50}, {270, 80}}, "0", 64, MenuStyle::gold);
}

}  // namespace

GameObject* BuildRecordsBoard(Transform* parent) {
  GameObject* screen = UiFactory::Group(parent, "RecordsBoard");
  auto* board = screen->AddComponent<game::RecordsBoardHandler>();
  Transform* t = &screen->transform();
  MenuStyle::Backdrop(t, Strings::Get("records.title"));

  const int missions = game::GameConstants::TotalLevels + 1;
  Transform* left = Window(t, "Missions", -400, {1020, 700}, Strings::Get("records.missions"));
  for (int level = 0; level < missions; ++level) {
    const float x = level < kMissionRows ? -250.0f : 250.0f;
    const float y = 130.0f + 62 * static_cast<float>(level % kMissionRows);
    Transform* row = Row(left, "Level" + std::to_string(level + 1), {x, y}, 470,
                         Strings::Get("records.level") + " " + std::to_string(level + 1), 240);
    board->levelTimes.push_back(Value(row, "Time", 20, 180, MenuStyle::gold));
  }

  Transform* right = Window(t, "Battles", 530, {700, 700}, Strings::Get("records.battles"));
  // These names pair with the battle rows and the handler's two lists by position alone, so
  // reordering them relabels the rows without moving their records.
  const std::string arenas[] = {
      Strings::Get("levelSelection.arenaStadium"), Strings::Get("levelSelection.arenaPrison"),
      Strings::Get("levelSelection.arenaMarket"), Strings::Get("levelSelection.arenaLab")};
  for (int i = 0; i < 4; ++i) {
    Transform* row =
        Row(right, "Battle" + std::to_string(i + 1), {0, 130.0f + 66 * i}, 640, arenas[i], 230);
    // Along the 640 wide strip the label ends at 252, the waves take 260 to 440 and the time 450
    // to 620, so widening one column runs it into the next.
    board->battleWaves.push_back(Value(row, "Waves", 200, 180, MenuStyle::text));
    board->battleTimes.push_back(Value(row, "Time", 20, 170, MenuStyle::gold));
  }
  Total(right, "Rescues", -165, UiIcon::Medic, Strings::Get("records.rescues"), &board->rescues);
  Total(right, "Kills", 165, UiIcon::Crosshair, Strings::Get("records.kills"), &board->kills);

  MenuStyle::BackButton(t, [board] { board->BackButtonClicked(); });
  return screen;
}

}  // namespace content
