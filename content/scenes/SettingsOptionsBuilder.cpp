/*
 * Builds the options page as a tree of UI objects and ties it to two components on its panel:
 * SettingsOptions for most rows, TextSettingsRows for language and text size. BuildSettingsOptions
 * opens the dialog, then fills both columns through small helpers that turn a column edge and a
 * row number into positions. Each choice row and slider is stored in a field of one of the
 * components, and its change event is then passed to a handler there. The helpers keep no state,
 * and the listeners hold plain pointers to the components.
 */
#include <string>
#include <tuple>
#include <vector>

#include "content/scenes/GamePlayScene.h"
#include "content/scenes/MenuStyle.h"
#include "engine/core/Strings.h"
#include "engine/ui/BackKey.h"
#include "game/menus/SettingsOptions.h"
#include "game/menus/TextSettingsRows.h"
#include "game/state/PlayerOptions.h"

// "OptionsPanel", the settings' second page: two columns of rows, each a label on the left and
// its control on the right — a row of choices (one lit) or a slider with its value. Left:
// GRAPHICS (quality, frame cap, frame-rate readout) and GAME (vibration, language, text size);
// right: CONTROLS. Back returns to the first page.
namespace content {
using namespace engine;
namespace {

// The left column spans 60 to 820 and the right 900 to 1660, which leaves 80 between them and a
// margin of 60 on both sides of the window.
constexpr Vector2 kSize{1720, 940};
constexpr float kLeft = 60, kRight = 900;  // the columns' left edges, 760 wide
// Label, a gap of 20 and control add up to the column's 760. The helpers below repeat the 20 and
// the 760 as literals, so all of these have to change together.
constexpr float kLabelWidth = 340, kControlWidth = 400;
constexpr float kRowHeight = 72;
// Rows' centres from the window's top; section headers sit one row above their first row.
constexpr float kFirstRow = 245, kRowStep = 86;

// Row -1 is valid and holds the top headers: 245 - 86 gives 159, while row 6 gives 761.
float RowY(int row) {
  return kFirstRow + kRowStep * row;
}
float ControlX(float column) {
  return column + kLabelWidth + 20 + kControlWidth / 2;
}

// Positions are centres, so half the 760 width is added to the column's edge. The text sits 6
// above the row's centre and the rule 30 below it, which keeps the two apart.
void Header(Transform* w, const std::string& name, float column, int row, const std::string& text) {
  UiFactory::Text(w, name, {{0, 0}, {column + 380, RowY(row) - 6}, {760, 60}}, text, 40,
                  MenuStyle::title, TextAnchor::MiddleLeft);
  GameObject* rule =
      UiFactory::Image(w, name + "Rule", {{0, 0}, {column + 380, RowY(row) + 30}, {760, 3}},
                       MenuStyle::Lit(MenuStyle::windowEdge, 0.7f));
  rule->GetComponent<Image>()->raycastTarget = false;
}

void Label(Transform* w, const std::string& name, float column, int row, const std::string& text) {
  UiFactory::Text(w, name + "Label",
                  {{0, 0}, {column + kLabelWidth / 2, RowY(row)}, {kLabelWidth, 60}}, text, 34,
                  MenuStyle::text, TextAnchor::MiddleLeft);
}

// A labelled row of choices named `names`, shown with `labels`; clicking one chooses it.
game::OptionChoice* Choice(Transform* w, const std::string& name, float column, int row,
                           const std::string& label, const std::vector<std::string>& names,
                           const std::vector<std::string>& labels) {
  Label(w, name, column, row, label);
  GameObject* group = GameObject::Create(name, w);
  UiFactory::Rect(group)->Set({0, 0}, {ControlX(column), RowY(row)}, {kControlWidth, kRowHeight});
  auto* choice = group->AddComponent<game::OptionChoice>();
  choice->chosenTop = MenuStyle::Lit(MenuStyle::accent, 1.22f);
  choice->chosenBottom = MenuStyle::Lit(MenuStyle::accent, 0.78f);
  choice->otherTop = MenuStyle::Lit(MenuStyle::quiet, 1.22f);
  choice->otherBottom = MenuStyle::Lit(MenuStyle::quiet, 0.78f);
  const float gap = 12;
  const int n = static_cast<int>(names.size());
  // The buttons share what the gaps leave: two get (400 - 12) / 2 = 194 each, three get (400 - 24)
  // / 3, about 125. One index reads both names and labels, so labels needs an entry for every
  // name.
  const float width = (kControlWidth - gap * (n - 1)) / n;
  for (int i = 0; i < n; ++i) {
    // Measured from the group's middle: with two buttons the centres fall at -103 and 103.
    const float x = -kControlWidth / 2 + width / 2 + (width + gap) * i;
    // Buttons are appended in order, so the index given to Choose is also the button's place in
    // the list. Three or more are narrower and take the smaller font.
    choice->buttons.push_back(MenuStyle::Button(
        &group->transform(), names[i], {{0.5f, 0.5f}, {x, 0}, {width, kRowHeight}}, labels[i],
        MenuStyle::quiet, [choice, i] { choice->Choose(i); }, n > 2 ? 27 : 30));
  }
  return choice;
}

game::OptionChoice* OffOn(Transform* w, const std::string& name, float column, int row,
                          const std::string& label) {
  return Choice(w, name, column, row, label, {"Off", "On"},
                {Strings::Get("settings.off"), Strings::Get("settings.on")});
}

// A labelled slider over [lo, hi] between a minus and a plus button that move it by `step` (so a
// pad's d-pad and A can set it too), with the value written after them ("Value").
Slider* Range(Transform* w, const std::string& name, float column, int row,
              const std::string& label, float lo, float hi, float step, game::SettingsOptions* page,
              Text*& value) {
  Label(w, name, column, row, label);
  const float left = column + kLabelWidth + 20, y = RowY(row);
  // Laid out from left to right. In the right column, left is 1260: minus 1260 to 1316, track 1322
  // to 1492, plus 1498 to 1554, value 1560 to 1660.
  constexpr float kStepper = 56, kTrack = 170, kGap = 6;
  Slider* s = MenuStyle::Styled(UiFactory::Slider(
      w, name, {{0, 0}, {left + kStepper + kGap + kTrack / 2, y}, {kTrack, 44}}, lo, hi, lo));
  // The signs are drawn as bars: a minus, and a plus of two.
  for (auto [suffix, x, sign] :
       {std::tuple{"Down", left + kStepper / 2, -1.0f},
        std::tuple{"Up", left + kStepper * 1.5f + kGap * 2 + kTrack, 1.0f}}) {
    // The step is captured with its sign already applied, so one handler serves both buttons: a
    // step of 0.1 becomes -0.1 for Down.
    Button* b = MenuStyle::Button(w, name + suffix, {{0, 0}, {x, y}, {kStepper, kStepper}}, "",
                                  MenuStyle::quiet,
                                  [page, s, step = step * sign] { page->StepClicked(s, step); });
    std::vector<Vector2> bars = {{24, 5}};
    if (sign > 0) bars.push_back({5, 24});
    // The bars lie on top of the button, so they must not catch the touches meant for it.
    for (Vector2 bar : bars)
      MenuStyle::Round(
          UiFactory::Image(&b->transform(), "Sign", {{0.5f, 0.5f}, {0, 0}, bar}, MenuStyle::text)
              ->GetComponent<Image>(),
          2.5f, MenuStyle::text, MenuStyle::text)
          ->raycastTarget = false;
  }
  // The value gets what the slider and its buttons leave of the control area, 400 - 300 = 100
  // units.
  const float valueLeft = left + kStepper * 2 + kGap * 3 + kTrack;
  value = UiFactory::Text(
      w, name + "Value",
      {{0, 0}, {(valueLeft + left + kControlWidth) / 2, y}, {left + kControlWidth - valueLeft, 60}},
      "", 30, MenuStyle::text, TextAnchor::MiddleCenter);
  return s;
}

}  // namespace

GameObject* BuildSettingsOptions(Transform* menu, GameObject* firstPage) {
  GameObject* panel = nullptr;
  // Dialog hands back two objects: w, the window the rows are placed in, and panel, the root that
  // carries the components and is returned to the caller.
  Transform* w =
      MenuStyle::Dialog(menu, "OptionsPanel", Strings::Get("mainMenu.settings"), kSize, &panel);
  auto* page = panel->AddComponent<game::SettingsOptions>();
  page->firstPage = firstPage;

  Header(w, "Graphics", kLeft, -1, Strings::Get("settings.graphics"));
  page->quality =
      Choice(w, "Quality", kLeft, 0, Strings::Get("settings.quality"), {"Low", "Medium", "High"},
             {Strings::Get("settings.qualityLow"), Strings::Get("settings.qualityMedium"),
              Strings::Get("settings.qualityHigh")});
  page->frameCap = Choice(w, "FrameCap", kLeft, 1, Strings::Get("settings.frameCap"),
                          {"Cap30", "Cap60"}, {"30", "60"});
  page->frameRate = OffOn(w, "FrameRate", kLeft, 2, Strings::Get("settings.frameRate"));
  Header(w, "Game", kLeft, 3, Strings::Get("settings.game"));
  page->vibration = OffOn(w, "Vibration", kLeft, 4, Strings::Get("settings.vibration"));
  auto* reading = panel->AddComponent<game::TextSettingsRows>();
  // Each language is named in its own words, the same in every strings file.
  const struct {
    const char* language;
    const char* name;
    const char* label;
  } kLanguages[] = {{"en", "English", "settings.languageEnglish"},
                    {"es", "Spanish", "settings.languageSpanish"}};
  std::vector<std::string> names, labels;
  // One pass fills all three lists, so a button's index, its label and its entry in languages stay
  // in step; LanguageChosen receives that index.
  for (const auto& l : kLanguages) {
    reading->languages.push_back(l.language);
    names.push_back(l.name);
    labels.push_back(Strings::Get(l.label));
  }
  reading->language =
      Choice(w, "Language", kLeft, 5, Strings::Get("settings.language"), names, labels);
  reading->textSize =
      Choice(w, "TextSize", kLeft, 6, Strings::Get("settings.textSize"), {"Normal", "Large"},
             {Strings::Get("settings.textNormal"), Strings::Get("settings.textLarge")});
  reading->language->onChosen.AddListener([reading](int i) { reading->LanguageChosen(i); });
  reading->textSize->onChosen.AddListener([reading](int i) { reading->TextSizeChosen(i); });

  Header(w, "Controls", kRight, -1, Strings::Get("settings.controls"));
  page->joystick =
      Choice(w, "Joystick", kRight, 0, Strings::Get("settings.joystick"), {"Fixed", "Floating"},
             {Strings::Get("settings.joystickFixed"), Strings::Get("settings.joystickFloating")});
  page->lookSensitivity =
      Range(w, "LookSensitivity", kRight, 1, Strings::Get("settings.lookSensitivity"),
            game::PlayerOptions::kMinLook, game::PlayerOptions::kMaxLook, 0.1f, page,
            page->lookSensitivityValue);
  page->invertLook = OffOn(w, "InvertLook", kRight, 2, Strings::Get("settings.invertLook"));
  page->buttonSize = Range(w, "ButtonSize", kRight, 3, Strings::Get("settings.buttonSize"),
                           game::PlayerOptions::kMinButtonSize, game::PlayerOptions::kMaxButtonSize,
                           5, page, page->buttonSizeValue);
  // Range has no parameter for this, so it is set on the finished slider.
  page->buttonSize->wholeNumbers = true;
  page->leftHanded = OffOn(w, "LeftHanded", kRight, 4, Strings::Get("settings.leftHanded"));
  page->deadZone = Range(w, "DeadZone", kRight, 5, Strings::Get("settings.deadZone"), 0,
                         game::PlayerOptions::kMaxDeadZone, 0.05f, page, page->deadZoneValue);

  // Connected once every control exists and wholeNumbers is set, so nothing done while building
  // reaches these handlers.
  page->quality->onChosen.AddListener([page](int i) { page->QualityChosen(i); });
  page->frameCap->onChosen.AddListener([page](int i) { page->FrameCapChosen(i); });
  page->frameRate->onChosen.AddListener([page](int i) { page->FrameRateChosen(i); });
  page->vibration->onChosen.AddListener([page](int i) { page->VibrationChosen(i); });
  page->joystick->onChosen.AddListener([page](int i) { page->JoystickChosen(i); });
  page->invertLook->onChosen.AddListener([page](int i) { page->InvertLookChosen(i); });
  page->leftHanded->onChosen.AddListener([page](int i) { page->LeftHandedChosen(i); });
  page->lookSensitivity->onValueChanged.AddListener(
      [page](float) { page->LookSensitivityChanged(); });
  page->buttonSize->onValueChanged.AddListener([page](float) { page->ButtonSizeChanged(); });
  page->deadZone->onValueChanged.AddListener([page](float) { page->DeadZoneChanged(); });

  // Hangs from the bottom edge: its centre is at 940 - 75 = 865 and its top at 815, just under the
  // last row, which ends at 761 + 36 = 797. One more row would run into it.
  BackKey::Mark(*MenuStyle::Button(
      w, "Back", {{0.5f, 1}, {0, -75}, {300, 100}}, Strings::Get("common.back"), MenuStyle::quiet,
      [page] { page->BackButtonClicked(); }, 44, UiIcon::Back));
  return panel;
}

}  // namespace content
