#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

#include "content/city/LevelTable.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/MenuStyle.h"
#include "engine/core/Strings.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/JoystickZone.h"
#include "engine/ui/PadBinding.h"
#include "engine/ui/UiCountUp.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiIconLabel.h"
#include "game/combat/LauncherMechanics_Handler.h"
#include "game/state/GameConstants.h"
#include "game/ui/ControlsLayout.h"
#include "game/ui/GpUiManager.h"
#include "game/ui/LevelEndHandler.h"
#include "game/ui/MiniMap.h"
#include "game/ui/ObjectiveDialogueHandler.h"
#include "game/ui/PauseHandler.h"

// "GamePlayUI": the HUD and the in-game dialogs, laid out for a landscape phone. Tree order is
// draw and hit order: the touch pad and the floating joystick's zone first (so every control lies
// above them), then the controls, bars and map, the low-health glow (it takes no touches), the
// dialogs, and the loading overlays on top. The controls' places here are the designed ones, for
// the right hand at 100 %; ControlsLayout moves and sizes them to the player's options.
namespace content {
using namespace engine;

namespace {
const Color kPanel{0.06f, 0.08f, 0.11f, 0.78f};
const Color kAccent{1, 0.6f, 0.1f, 1};
const Color kTrack{0.05f, 0.05f, 0.07f, 0.8f};
const Color kWhite{1, 1, 1, 1};
// The play controls' colours: each action its own, so a thumb finds it without reading.
const Color kFlyBlue{0.18f, 0.46f, 0.86f, 0.92f};
const Color kBoostOrange{0.92f, 0.5f, 0.08f, 0.92f};
const Color kFireRed{0.8f, 0.14f, 0.1f, 0.92f};
const Color kRocketPurple{0.5f, 0.24f, 0.76f, 0.92f};
const Color kRescueGreen{0.14f, 0.62f, 0.28f, 0.92f};
const Color kEnemyRed{1, 0.32f, 0.24f, 1};

// A labelled bar: a dark track with the filled image inside it.
Image* LabelledBar(Transform* parent, const std::string& name, const UiPlace& place, Color fill,
                   const std::string& label) {
  GameObject* track = UiFactory::Image(parent, name, place, kTrack);
  MenuStyle::Round(track->GetComponent<Image>(), place.size.y * 0.5f, kTrack,
                   MenuStyle::Lit(kTrack, 2.2f), 12);
  const Vector2 inner = place.size - Vector2(8, 8);
  Image* bar = UiFactory::Bar(&track->transform(), "Fill", {{0.5f, 0.5f}, {0, 0}, inner}, fill);
  MenuStyle::Round(bar, inner.y * 0.5f, MenuStyle::Lit(fill, 1.25f), MenuStyle::Lit(fill, 0.7f));
  UiFactory::Text(&track->transform(), "Label", {{0, 0.5f}, {-60, 0}, {110, place.size.y}}, label,
                  26, kWhite, TextAnchor::MiddleLeft);
  return bar;
}

// A dimmed full-screen dialog with a centred box ("Box") and a title; returns the box.
Transform* Dialog(Transform* parent, GameObject*& dialog, const std::string& name,
                  const std::string& title, Vector2 size = {1000, 640}) {
  return MenuStyle::Dialog(parent, name, title, size, &dialog, "Box");
}

Button* DialogButton(Transform* box, const std::string& name, const std::string& label, float x,
                     Color color, std::function<void()> click, UiIcon icon = UiIcon::None) {
  return MenuStyle::Button(box, name, {{0.5f, 1}, {x, -80}, {280, 100}}, label, color,
                           std::move(click), 44, icon);
}

// The coins won beside a coin, and under them the balance after its label, both pairs centred
// on the box's middle.
GameObject* CoinReward(Transform* box, const std::string& name, Text*& balance) {
  GameObject* field = UiFactory::Group(box, name);
  MenuStyle::Coin(&field->transform(), "Coin", {0.5f, 0.5f}, {-70, 10}, 90);
  UiFactory::Text(&field->transform(), "Reward", {{0.5f, 0.5f}, {100, 10}, {220, 90}}, "+50", 60,
                  {1, 0.85f, 0.3f, 1}, TextAnchor::MiddleLeft)
      ->gameObject()
      .AddComponent<UiCountUp>();
  UiFactory::Text(&field->transform(), "Label", {{0.5f, 0.5f}, {-85, 90}, {160, 60}},
                  Strings::Get("dialogs.total"), 34, {0.75f, 0.78f, 0.85f, 1});
  balance = UiFactory::Text(&field->transform(), "CoinText", {{0.5f, 0.5f}, {115, 90}, {220, 60}},
                            "0", 40, kWhite, TextAnchor::MiddleLeft);
  balance->gameObject().AddComponent<UiCountUp>();
  field->SetActive(false);
  return field;
}

// Fills the loading screen's bar over the time the screen stays up and shows a tip, one for each
// level.
class LoadingProgress : public Component {
 public:
  Image* bar = nullptr;
  Text* tip = nullptr;
  float seconds = 7;  // how long the hub keeps the real loading screen up

  void OnEnable() override {
    static constexpr const char* kTips[] = {
        "loading.tipFly", "loading.tipFire",  "loading.tipRocket", "loading.tipBoost",
        "loading.tipMap", "loading.tipClock", "loading.tipCoins",
    };
    const size_t level = static_cast<size_t>(std::max(game::GameConstants::currentLevel, 0));
    tip->text = Strings::Get(kTips[level % std::size(kTips)]);
    elapsed_ = 0;
    bar->SetFillAmount(0.02f);
  }
  void Update() override {
    elapsed_ += Time::deltaTime();
    bar->SetFillAmount(std::max(0.02f, elapsed_ / seconds));
  }

 private:
  float elapsed_ = 0;
};

GameObject* Loading(Transform* parent, const std::string& name) {
  GameObject* o = UiFactory::Panel(parent, name, MenuStyle::backdrop);
  Image* back = o->GetComponent<Image>();
  back->gradient = true;
  back->gradientBottom = MenuStyle::backdropLow;
  Transform* t = &o->transform();
  UiFactory::Text(t, "Title", {{0.5f, 0.5f}, {0, -170}, {1200, 120}},
                  Strings::Get("mainMenu.title"), 96, kAccent);
  UiFactory::Text(t, "Text", {{0.5f, 0.5f}, {0, -40}, {800, 80}}, Strings::Get("loading.text"), 44);
  GameObject* track = UiFactory::Image(t, "Track", {{0.5f, 0.5f}, {0, 50}, {900, 34}}, kTrack);
  MenuStyle::Round(track->GetComponent<Image>(), 17, {0.03f, 0.04f, 0.07f, 1},
                   {0.08f, 0.1f, 0.15f, 1});
  Image* bar = UiFactory::Bar(&track->transform(), "Progress", {{0.5f, 0.5f}, {0, 0}, {892, 26}},
                              kAccent, 0.02f);
  MenuStyle::Round(bar, 13, MenuStyle::Lit(kAccent, 1.2f), MenuStyle::Lit(kAccent, 0.8f));
  // The tip and its icon stay centred together whatever the tip says.
  GameObject* row = UiFactory::Group(t, "TipRow");
  UiFactory::Rect(row)->Set({0.5f, 0.5f}, {0, 170}, {1160, 110});
  auto* pair = row->AddComponent<UiIconLabel>();
  pair->side = 56;
  pair->gap = 20;
  pair->icon = UiFactory::Rect(MenuStyle::Icon(&row->transform(), "TipIcon",
                                               {{0.5f, 0.5f}, {0, 0}, {56, 56}}, UiIcon::Info,
                                               MenuStyle::title));
  Text* tip = UiFactory::Text(&row->transform(), "Tip", {}, "", 38, MenuStyle::text);
  auto* tipBox = UiFactory::Rect(&tip->gameObject());
  tipBox->Stretch();
  tipBox->anchoredPosition = {(pair->side + pair->gap) / 2, 0};
  tipBox->sizeDelta = {-(pair->side + pair->gap), 0};
  pair->label = tip;
  auto* progress = o->AddComponent<LoadingProgress>();
  progress->bar = bar;
  progress->tip = tip;
  return o;
}
}  // namespace

GameObject* BuildGamePlayUi(Transform* canvas) {
  GameObject* root = UiFactory::Group(canvas, "GamePlayUI");
  Transform* t = &root->transform();
  auto* ui = root->AddComponent<game::GpUiManager>();
  ui->timeDecreaseAmount =
      LevelTable::Shipped().At(game::GameConstants::currentLevel).timeDecreaseAmount;

  GameObject* pad =
      UiFactory::Image(t, "DragArea", {{0.75f, 0.5f}, {0, 0}, {960, 1080}}, {0, 0, 0, 0});
  pad->AddComponent<DragArea>();
  // The floating joystick's half of the screen, under every control; shown while it floats.
  GameObject* zone = UiFactory::Image(t, "JoystickZone", {}, {0, 0, 0, 0});
  auto* zoneRect = UiFactory::Rect(zone);
  zoneRect->Stretch();
  zoneRect->anchorMax = {0.5f, 1};
  zone->SetActive(false);

  // Controls of every level: joystick, fly, boost, pause, level timer.
  GameObject* stick = UiFactory::Image(t, "Joystick", {{0, 1}, {250, -250}, {320, 320}},
                                       {0.1f, 0.13f, 0.2f, 0.42f});
  Image* base = stick->GetComponent<Image>();
  base->shape = UiShape::Ellipse;
  base->gradient = true;
  base->gradientBottom = {0.03f, 0.04f, 0.08f, 0.5f};
  GameObject* baseRim = UiFactory::Image(&stick->transform(), "Rim",
                                         {{0.5f, 0.5f}, {0, 0}, {320, 320}}, {1, 1, 1, 0.4f});
  baseRim->GetComponent<Image>()->shape = UiShape::Ring;
  baseRim->GetComponent<Image>()->cornerRadius = 5;
  baseRim->GetComponent<Image>()->raycastTarget = false;
  // Four arrowheads round the rim say which way the stick walks.
  for (auto [name, at, degrees] : {std::tuple{"Up", Vector2{0, -122}, 90.0f},
                                   {"Right", Vector2{122, 0}, 0.0f},
                                   {"Down", Vector2{0, 122}, -90.0f},
                                   {"Left", Vector2{-122, 0}, 180.0f}}) {
    GameObject* arrow =
        UiFactory::Image(&stick->transform(), name, {{0.5f, 0.5f}, at, {30, 36}}, {1, 1, 1, 0.45f});
    Image* im = arrow->GetComponent<Image>();
    im->shape = UiShape::Triangle;
    im->raycastTarget = false;
    UiFactory::Rect(arrow)->rotationDegrees = degrees;
  }
  GameObject* knob =
      UiFactory::Image(&stick->transform(), "Knob", {{0.5f, 0.5f}, {0, 0}, {140, 140}}, kWhite);
  Image* knobDisc = knob->GetComponent<Image>();
  knobDisc->shape = UiShape::Ellipse;
  knobDisc->color = {0.98f, 0.98f, 1, 0.88f};
  knobDisc->gradient = true;
  knobDisc->gradientBottom = {0.62f, 0.66f, 0.76f, 0.88f};
  knobDisc->shadow = 18;
  knobDisc->shadowOffset = {0, 6};
  knobDisc->raycastTarget = false;
  GameObject* knobRim = UiFactory::Image(
      &knob->transform(), "Rim", {{0.5f, 0.5f}, {0, 0}, {96, 96}}, {0.3f, 0.34f, 0.45f, 0.5f});
  knobRim->GetComponent<Image>()->shape = UiShape::Ring;
  knobRim->GetComponent<Image>()->cornerRadius = 4;
  knobRim->GetComponent<Image>()->raycastTarget = false;
  auto* joystick = stick->AddComponent<Joystick>();
  joystick->background = UiFactory::Rect(stick);
  joystick->handle = UiFactory::Rect(knob);
  GameObject* rest = GameObject::Create("JoystickRest", t);
  UiFactory::Rect(rest)->Set({0, 1}, {250, -250}, {320, 320});
  ui->joystickBase = UiFactory::Rect(stick);
  ui->joyStickPosition = UiFactory::Rect(rest);
  zone->AddComponent<JoystickZone>()->joystick = joystick;

  GameObject* fly =
      &MenuStyle::RoundButton(t, "Fly", {{1, 1}, {-400, -390}, {150, 150}}, Strings::Get("hud.fly"),
                              UiIcon::Fly, kFlyBlue, [ui] { ui->flyButtonPressed(); })
           ->gameObject();
  ui->flyButtonText = fly->GetComponentInChildren<Text>();
  ui->flyButtonIcon = fly->transform().Find("Icon")->gameObject().GetComponent<Image>();
  Button* boost = MenuStyle::RoundButton(t, "Boost", {{1, 1}, {-630, -150}, {150, 150}},
                                         Strings::Get("hud.boost"), UiIcon::Bolt, kBoostOrange);
  boost->onPointerDown.AddListener([ui] { ui->BoostActiveButtonPressed(); });
  boost->onPointerUp.AddListener([ui] { ui->BoostDeActiveButtonPressed(); });
  GameObject* pause =
      &MenuStyle::RoundButton(t, "Pause", {{1, 0}, {-90, 90}, {110, 110}}, "", UiIcon::Pause,
                              MenuStyle::quiet, [ui] { ui->ShowPauseDialogue(); })
           ->gameObject();
  ui->timerFiller = LabelledBar(t, "Timer", {{0.5f, 0}, {60, 60}, {560, 40}}, {0.3f, 0.8f, 1, 1},
                                Strings::Get("hud.time"));
  GameObject* timer = &ui->timerFiller->transform().parent()->gameObject();
  ui->commonControls = {stick, fly, &boost->gameObject(), pause, timer};
  PadBinding::Attach(*fly->GetComponent<Button>(), PadButton::A);
  PadBinding::Attach(*boost, PadButton::B);
  // Below the pause button: above it is the screen's edge.
  PadBinding::Attach(*pause->GetComponent<Button>(), PadButton::Start, {0.5f, 1});

  // Shooting controls: aim marks (shown by the weapons while a target is locked), enemy counter,
  // fire (held), equip and rocket.
  GameObject* crosshair = MenuStyle::Icon(t, "Crosshair", {{0.5f, 0.5f}, {0, -40}, {90, 90}},
                                          UiIcon::Crosshair, {1, 1, 1, 0.6f});
  GameObject* locked = &UiFactory::Text(t, "TargetLocked", {{0.5f, 0.5f}, {0, 40}, {400, 50}},
                                        Strings::Get("hud.targetLocked"), 30, {1, 0.3f, 0.2f, 1})
                            ->gameObject();
  // A dark pill under the words keeps them legible over a bright sky or a lawn.
  MenuStyle::Round(locked->AddComponent<Image>(), 25, {0.03f, 0.04f, 0.07f, 0.6f},
                   {0.03f, 0.04f, 0.07f, 0.75f})
      ->raycastTarget = false;
  GameObject* counter = nullptr;
  ui->criminalCount = MenuStyle::Counter(t, "EnemyCounter", {{0.5f, 0}, {0, 135}, {250, 70}},
                                         UiIcon::Crosshair, kEnemyRed, "0/0", &counter);
  Button* fire = MenuStyle::RoundButton(t, "Fire", {{1, 1}, {-200, -200}, {230, 230}},
                                        Strings::Get("hud.fire"), UiIcon::Crosshair, kFireRed);
  fire->onPointerDown.AddListener([ui] { ui->fireButtonPressed(true); });
  fire->onPointerUp.AddListener([ui] { ui->fireButtonPressed(false); });
  GameObject* equip =
      &MenuStyle::RoundButton(t, "Equip", {{1, 1}, {-170, -440}, {150, 150}},
                              Strings::Get("hud.equip"), UiIcon::Gun, MenuStyle::quiet,
                              [ui] { ui->equipWeaponButtonPressed(); })
           ->gameObject();
  ui->rocketLauncherButton = MenuStyle::RoundButton(
      t, "Rocket", {{1, 1}, {-440, -160}, {150, 150}}, Strings::Get("hud.rocket"), UiIcon::Rocket,
      kRocketPurple, [ui] { ui->rocketFireButtonPressed(); });
  PadBinding::Attach(*fire, PadAxis::RightTrigger);
  PadBinding::Attach(*ui->rocketLauncherButton, PadAxis::LeftTrigger);
  PadBinding::Attach(*equip->GetComponent<Button>(), PadButton::Y);
  // While the launcher reloads a shade winds down over the button and the seconds left stand in
  // the icon's place. The shade lies under the label, so the button still says what it is.
  Transform* rocket = &ui->rocketLauncherButton->transform();
  ui->rocketCooldown = UiFactory::Image(rocket, "Cooldown", {{0.5f, 0.5f}, {0, 0}, {150, 150}},
                                        {0.03f, 0.03f, 0.08f, 0.8f})
                           ->GetComponent<Image>();
  ui->rocketCooldown->transform().SetSiblingIndex(0);
  ui->rocketCooldown->shape = UiShape::Ellipse;
  ui->rocketCooldown->raycastTarget = false;
  ui->rocketCooldown->filled = true;
  ui->rocketCooldown->fillMethod = FillMethod::Radial360;
  ui->rocketIcon = &rocket->Find("Icon")->gameObject();
  ui->rocketCooldownText = UiFactory::Text(
      &ui->rocketCooldown->transform(), "Seconds",
      {{0.5f, 0.5f}, UiFactory::Rect(ui->rocketIcon)->anchoredPosition, {110, 64}}, "", 52, kWhite);
  ui->rocketCooldownSeconds = game::LauncherMechanics_Handler::kButtonCooldown;
  ui->rocketCooldown->gameObject().SetActive(false);
  // The robot battles' wave and kills, where the enemy counter sits in other fights.
  ui->waveText = MenuStyle::Counter(t, "WaveCounter", {{0.5f, 0}, {0, 135}, {420, 70}},
                                    UiIcon::Robot, kEnemyRed, "WAVE 1   0/0", &ui->waveCounter);
  ui->shootingControls = {crosshair,           locked, counter,
                          &fire->gameObject(), equip,  &ui->rocketLauncherButton->gameObject()};

  // Rescue: the pick-up button.
  GameObject* pickUp = &MenuStyle::RoundButton(t, "PickUp", {{1, 1}, {-660, -420}, {190, 190}},
                                               Strings::Get("hud.pickUp"), UiIcon::Medic,
                                               kRescueGreen, [ui] { ui->pickUpButtonPressed(); })
                            ->gameObject();
  PadBinding::Attach(*pickUp->GetComponent<Button>(), PadButton::X);
  ui->rescueControls = {pickUp};

  // Status bars, always on screen, and the map. Their labels keep clear of a phone's rounded
  // corner.
  ui->healthBarFiller = LabelledBar(t, "Health", {{0, 0}, {380, 60}, {420, 40}},
                                    {0.25f, 0.9f, 0.35f, 1}, Strings::Get("hud.health"));
  ui->staminaFiller = LabelledBar(t, "Stamina", {{0, 0}, {380, 110}, {420, 26}},
                                  {0.35f, 0.75f, 1, 1}, Strings::Get("hud.fly"));
  ui->boostFiller =
      LabelledBar(t, "BoostBar", {{0, 0}, {380, 150}, {420, 26}}, kAccent, Strings::Get("hud.nos"));
  for (Image* bar : {ui->healthBarFiller, ui->staminaFiller, ui->boostFiller, ui->timerFiller}) {
    bar->raycastTarget = false;
    bar->transform().parent()->gameObject().GetComponent<Image>()->raycastTarget = false;
  }
  ui->map = UiFactory::Image(t, "Map", {{0, 0}, {190, 350}, {280, 280}}, kPanel);
  MenuStyle::Round(ui->map->GetComponent<Image>(), 36, {0.12f, 0.17f, 0.15f, 0.85f},
                   {0.05f, 0.08f, 0.07f, 0.85f}, 16)
      ->raycastTarget = false;
  // Range rings: the rim is the map's range, the inner ring half of it.
  for (auto [name, size, shade] :
       {std::tuple{"Range", 240.0f, 0.2f}, {"HalfRange", 120.0f, 0.14f}}) {
    UiFactory::Image(&ui->map->transform(), name, {{0.5f, 0.5f}, {0, 0}, {size, size}},
                     {shade * 0.8f, shade * 1.1f, shade, 0.9f}, "ui/circle")
        ->GetComponent<Image>()
        ->raycastTarget = false;
  }
  // The map's blips: the places the mission marks (on the rim when far) and enemies in range.
  auto* miniMap = ui->map->AddComponent<game::MiniMap>();
  auto blip = [&](const char* name, float size, Color colour) {
    GameObject* o = UiFactory::Image(&ui->map->transform(), name,
                                     {{0.5f, 0.5f}, {0, 0}, {size, size}}, colour, "ui/circle");
    o->GetComponent<Image>()->raycastTarget = false;
    o->SetActive(false);
    return o->GetComponent<Image>();
  };
  for (int i = 0; i < 12; ++i)
    miniMap->enemyBlips.push_back(blip("Enemy", 12, {0.95f, 0.2f, 0.15f, 1}));
  for (int i = 0; i < 6; ++i) miniMap->markerBlips.push_back(blip("Marker", 24, kWhite));
  UiFactory::Image(&ui->map->transform(), "Player", {{0.5f, 0.5f}, {0, 0}, {22, 22}}, kAccent,
                   "ui/circle")
      ->GetComponent<Image>()
      ->raycastTarget = false;

  // Low health reddens the screen's edges and leaves the middle clear; drawn under the controls
  // (and the effects placed after it), so they stay readable while it glows.
  ui->GlowImage = UiFactory::Panel(t, "GlowImage", {1, 0.05f, 0.05f, 0.7f});
  ui->GlowImage->GetComponent<Image>()->sprite = "ui/vignette";
  ui->GlowImage->GetComponent<Image>()->raycastTarget = false;
  ui->GlowImage->transform().SetSiblingIndex(0);

  // Dialogs.
  Transform* box =
      Dialog(t, ui->objectiveDialogue, "ObjectiveDialogue", Strings::Get("dialogs.mission"));
  auto* objective = ui->objectiveDialogue->AddComponent<game::ObjectiveDialogueHandler>();
  objective->objectiveTextField =
      UiFactory::Text(box, "Objective", {{0.5f, 0.5f}, {0, -10}, {880, 300}}, "", 40, kWhite,
                      TextAnchor::MiddleCenter);
  objective->lineLength = 36;
  Button* objectiveOk = DialogButton(
      box, "OK", Strings::Get("common.ok"), 0, kAccent,
      [objective] { objective->OkButtonClicked(); }, UiIcon::Check);

  // Only its three answers: a box no taller than they need.
  box = Dialog(t, ui->pauseDialogue, "PauseDialogue", Strings::Get("dialogs.paused"), {1000, 420});
  auto* paused = ui->pauseDialogue->AddComponent<game::PauseHandler>();
  DialogButton(
      box, "Home", Strings::Get("dialogs.home"), -300, kPanel, [paused] { paused->HomeClicked(); },
      UiIcon::Home);
  DialogButton(
      box, "Restart", Strings::Get("dialogs.restart"), 0, kPanel,
      [paused] { paused->RestartClicked(); }, UiIcon::Restart);
  Button* resume = DialogButton(
      box, "Resume", Strings::Get("dialogs.resume"), 300, kAccent,
      [paused] { paused->ResumeClicked(); }, UiIcon::Play);
  PadBinding::Attach(*resume, PadButton::B);

  box = Dialog(t, ui->levelCompleteDialogue, "LevelCompleteDialogue",
               Strings::Get("dialogs.levelComplete"));
  auto* complete = ui->levelCompleteDialogue->AddComponent<game::LevelEndHandler>();
  UiFactory::Text(box, "Praise", {{0.5f, 0.5f}, {0, -130}, {860, 80}},
                  Strings::Get("dialogs.missionAccomplished"), 48, kWhite);
  ui->coinField = CoinReward(box, "CoinField", ui->coinText);
  Button* completeHome = DialogButton(
      box, "Home", Strings::Get("dialogs.home"), -300, kPanel,
      [complete] { complete->HomeClicked(); }, UiIcon::Home);
  DialogButton(
      box, "Restart", Strings::Get("dialogs.restart"), 0, kPanel,
      [complete] { complete->RestartClicked(); }, UiIcon::Restart);
  DialogButton(
      box, "Next", Strings::Get("dialogs.next"), 300, kAccent,
      [complete] { complete->NextClicked(); }, UiIcon::Play);

  box = Dialog(t, ui->levelFailDialogue, "LevelFailDialogue", Strings::Get("dialogs.levelFailed"));
  auto* failed = ui->levelFailDialogue->AddComponent<game::LevelEndHandler>();
  GameObject* timeUp = &UiFactory::Text(box, "TimeUp", {{0.5f, 0.5f}, {0, -60}, {800, 90}},
                                        Strings::Get("dialogs.timeUp"), 72, {1, 0.3f, 0.25f, 1})
                            ->gameObject();
  GameObject* destroyed =
      &UiFactory::Text(box, "RobotDestroyed", {{0.5f, 0.5f}, {0, -60}, {800, 90}},
                       Strings::Get("dialogs.robotDestroyed"), 72, {1, 0.3f, 0.25f, 1})
           ->gameObject();
  ui->reasonsOfLevelFail = {timeUp, destroyed};
  ui->watchVideoToUnlock = &MenuStyle::Button(
                                box, "WatchVideo", {{0.5f, 0.5f}, {0, 70}, {800, 100}},
                                Strings::Get("dialogs.watchVideoToUnlock"), MenuStyle::good,
                                [failed] { failed->WatchVideoClicked(); }, 30, UiIcon::Video)
                                ->gameObject();
  Button* failedHome = DialogButton(
      box, "Home", Strings::Get("dialogs.home"), -160, kPanel, [failed] { failed->HomeClicked(); },
      UiIcon::Home);
  DialogButton(
      box, "Restart", Strings::Get("dialogs.restart"), 160, kAccent,
      [failed] { failed->RestartClicked(); }, UiIcon::Restart);

  box = Dialog(t, ui->tutorialEndDialogue, "TutorialEndDialogue",
               Strings::Get("dialogs.trainingComplete"));
  auto* tutorial = ui->tutorialEndDialogue->AddComponent<game::LevelEndHandler>();
  UiFactory::Text(box, "Praise", {{0.5f, 0.5f}, {0, -130}, {860, 80}},
                  Strings::Get("dialogs.readyForDuty"), 48, kWhite);
  ui->coinField2 = CoinReward(box, "CoinField", ui->coinText2);
  Button* tutorialHome = DialogButton(
      box, "Home", Strings::Get("dialogs.home"), -160, kPanel,
      [tutorial] { tutorial->HomeClicked(); }, UiIcon::Home);
  DialogButton(
      box, "Next", Strings::Get("dialogs.next"), 160, kAccent,
      [tutorial] { tutorial->NextClicked(); }, UiIcon::Play);

  // Back answers the dialog in front (OK, Resume, Home), else pauses play.
  for (Button* b :
       {objectiveOk, resume, completeHome, failedHome, tutorialHome, pause->GetComponent<Button>()})
    BackKey::Mark(*b);

  // The player's button size, left-handed layout and joystick options.
  auto* layout = root->AddComponent<game::ControlsLayout>();
  for (GameObject* o : {fly, &boost->gameObject(), &fire->gameObject(), equip,
                        &ui->rocketLauncherButton->gameObject(), pickUp})
    layout->buttons.push_back(UiFactory::Rect(o));
  for (GameObject* o : {stick, rest, pad, zone, ui->map})
    layout->mirrored.push_back(UiFactory::Rect(o));
  layout->joystick = joystick;
  layout->joystickZone = zone;
  layout->isHud = true;

  ui->realLoading = Loading(t, "RealLoading");
  ui->dummyLoading = Loading(t, "DummyLoading");

  // Hidden until the objective dialog is closed or their moment comes.
  for (auto* list :
       {&ui->commonControls, &ui->shootingControls, &ui->rescueControls, &ui->reasonsOfLevelFail})
    for (GameObject* o : *list) o->SetActive(false);
  for (GameObject* o :
       {ui->map, ui->waveCounter, ui->GlowImage, ui->objectiveDialogue, ui->pauseDialogue,
        ui->levelCompleteDialogue, ui->levelFailDialogue, ui->tutorialEndDialogue,
        ui->watchVideoToUnlock, ui->realLoading, ui->dummyLoading})
    o->SetActive(false);
  return root;
}

}  // namespace content
