// The tutorial level: the start, the two marked points on the plaza, the lesson panel, the fly
// button, the touch-pad hints, the pointer, the map hint and the fade.
#include <tuple>

#include "content/missions/MissionBuild.h"
#include "content/missions/MissionSpots.h"
#include "content/scenes/MenuStyle.h"
#include "engine/core/Strings.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiFactory.h"
#include "game/menus/ShowWhileActive.h"
#include "game/missions/TutorialHandler.h"
#include "game/missions/TutorialWalkPoint.h"
#include "game/missions/Tutorial_Show_Enabler.h"
#include "game/robot/HeroCtrl.h"
#include "game/ui/ControlsLayout.h"
#include "game/ui/GpUiManager.h"

namespace content::missions {
using namespace engine;

namespace {
const Color kPanel{0.08f, 0.1f, 0.16f, 0.8f};

GameObject* Hidden(GameObject* o) {
  o->SetActive(false);
  return o;
}

game::TutorialWalkPoint* MarkedPoint(LevelBuild& b, const std::string& name, const Pose& pose,
                                     game::TutorialHandler* tutorial, bool last) {
  GameObject* o = Place(b.group, name, pose);
  AddTrigger(o, {4, last ? 40.f : 6.f, 4});  // the second point is reached in flight
  MapPoint(&o->transform(), "MapPoint", last ? palette::kSafe : palette::kPickUp);
  Beacon(&o->transform(), "Beacon", last ? palette::kSafe : palette::kPickUp);
  auto* point = o->AddComponent<game::TutorialWalkPoint>();
  point->tutorialHandler = tutorial;
  point->isLevelComplete = last;
  return point;
}

// The training ground's welcome, off to the robot's left: a car rolls in along the plaza's side
// and halts at a lamp post, whose lamp then starts to pulse.
void Welcome(LevelBuild& b) {
  const Pose start = b.record.startPosition;
  const Vector3 ahead = Yaw(start.yaw) * Vector3{0, 0, 1},
                right = Yaw(start.yaw) * Vector3{1, 0, 0};
  const Vector3 halt = start.position - right * 14.0f + ahead * 8.0f;
  constexpr float kRun = 16, kSpeed = 4;

  GameObject* lamp = SignalLamp(b.group, "WelcomeLamp", halt + ahead * 3.5f, {1, 0.72f, 0.2f, 1});
  // The stop knows the car by its root's tag: the car is a root of its own, shown while the
  // training's group is.
  GameObject* car =
      Car(nullptr, "WelcomeCar", {halt - right * kRun, start.yaw + 90}, {0.95f, 0.75f, 0.15f, 1});
  car->SetTag("PlayerCar");
  AddRollingBox(car, {1.9f, 1.4f, 4.4f}, right * kSpeed);
  car->SetActive(false);

  GameObject* stop = Place(b.group, "WelcomeStop", {halt, start.yaw});
  AddTrigger(stop, {3, 3, 3});
  auto* enabler = stop->AddComponent<game::Tutorial_Show_Enabler>();
  enabler->car = car;
  enabler->transformButton = lamp;
  stop->AddComponent<game::ShowWhileActive>()->shown = car;
}

}  // namespace

void BuildTutorial(LevelBuild& b) {
  Welcome(b);
  auto* t = GameObject::Create("TutorialHandler", b.group)->AddComponent<game::TutorialHandler>();
  t->tutorialTexts = {
      Strings::Get("tutorial.walk"),     Strings::Get("tutorial.look"),
      Strings::Get("tutorial.takeOff"),  Strings::Get("tutorial.turn"),
      Strings::Get("tutorial.forwards"), Strings::Get("tutorial.toMarker"),
      Strings::Get("tutorial.land"),
  };
  t->StartPosition = &Place(b.group, "StartPosition", b.record.startPosition)->transform();
  t->myPlayer = b.wiring.robot;

  GameObject* ui = UiFactory::Group(b.wiring.canvas, "TutorialUI");
  Transform* u = &ui->transform();
  GameObject* heading = UiFactory::Image(u, "Heading", {{0.5f, 0}, {0, 265}, {1100, 170}}, kPanel);
  MenuStyle::Round(heading->GetComponent<Image>(), 30, MenuStyle::Lit(kPanel, 1.4f), kPanel, 24)
      ->raycastTarget = false;
  t->tutorialHeading = Hidden(heading);
  UiFactory::Text(&t->tutorialHeading->transform(), "Title", {{0.5f, 0}, {0, 30}, {1000, 50}},
                  Strings::Get("tutorial.title"), 34, MenuStyle::title);
  t->tutorialTextField = UiFactory::Text(&t->tutorialHeading->transform(), "Lesson",
                                         {{0.5f, 0}, {0, 105}, {1060, 90}}, "", 38);
  // The lesson's fly button flies the robot as the HUD's does (that one is hidden in training),
  // then moves the lessons on: the first press takes off, the last one lands.
  Transform* robot = b.wiring.robot;
  t->FlyButton = Hidden(&MenuStyle::RoundButton(
                             u, "FlyButton", {{1, 1}, {-200, -330}, {190, 190}},
                             Strings::Get("hud.fly"), UiIcon::Fly, {0.18f, 0.46f, 0.86f, 0.92f},
                             [t, robot] {
                               auto* hero = robot
                                                ? robot->gameObject().GetComponent<game::HeroCtrl>()
                                                : nullptr;
                               const bool takeOff = !t->isFlying;
                               if (!hero || hero->PlayerState() != takeOff)
                                 game::GpUiManager::OnFlyPressed.Raise();
                               t->FlyButtonClicked();
                             })
                             ->gameObject());
  // Where to drag to look: a dark panel over the right half, as the lessons' own, with a
  // fingertip on a bar that points both ways. Dark under bright marks reads over sky and street.
  GameObject* touch = UiFactory::Image(u, "TouchHint", {{0.75f, 0.5f}, {0, 0}, {560, 220}}, kPanel);
  MenuStyle::Round(touch->GetComponent<Image>(), 40, MenuStyle::Lit(kPanel, 1.4f), kPanel, 24)
      ->raycastTarget = false;
  GameObject* arrows = UiFactory::Image(&touch->transform(), "TouchArrows",
                                        {{0.5f, 0.5f}, {0, 0}, {360, 24}}, {1, 1, 1, 0.85f});
  MenuStyle::Round(arrows->GetComponent<Image>(), 12, {1, 1, 1, 0.9f}, {0.8f, 0.85f, 0.95f, 0.8f})
      ->raycastTarget = false;
  for (auto [name, x, degrees] : {std::tuple{"Left", -205.0f, 180.0f}, {"Right", 205.0f, 0.0f}}) {
    GameObject* head = MenuStyle::Icon(&arrows->transform(), name, {{0.5f, 0.5f}, {x, 0}, {60, 70}},
                                       UiIcon::None, MenuStyle::gold);
    head->GetComponent<Image>()->shape = UiShape::Triangle;
    UiFactory::Rect(head)->rotationDegrees = degrees;
  }
  GameObject* finger = UiFactory::Image(&touch->transform(), "Fingertip",
                                        {{0.5f, 0.5f}, {0, 0}, {96, 96}}, {1, 1, 1, 0.95f});
  Image* tip = finger->GetComponent<Image>();
  tip->shape = UiShape::Ellipse;
  tip->gradient = true;
  tip->gradientBottom = {0.75f, 0.8f, 0.9f, 0.95f};
  tip->shadow = 16;
  tip->raycastTarget = false;
  GameObject* press = UiFactory::Image(&finger->transform(), "Ring",
                                       {{0.5f, 0.5f}, {0, 0}, {132, 132}}, MenuStyle::gold);
  press->GetComponent<Image>()->shape = UiShape::Ring;
  press->GetComponent<Image>()->cornerRadius = 5;
  press->GetComponent<Image>()->raycastTarget = false;
  t->touchDetails = {Hidden(touch)};
  // An arrowhead above the fly button, pointing down at it.
  GameObject* pointer = MenuStyle::Icon(u, "PointerToFly", {{1, 1}, {-200, -480}, {60, 90}},
                                        UiIcon::None, MenuStyle::gold);
  pointer->GetComponent<Image>()->shape = UiShape::Triangle;
  pointer->GetComponent<Image>()->shadow = 12;
  UiFactory::Rect(pointer)->rotationDegrees = -90;
  t->pointerToFly = Hidden(pointer);
  // The training's fly button and its hints follow the player's button size and hand, as the
  // HUD's controls do.
  auto* layout = ui->AddComponent<game::ControlsLayout>();
  for (GameObject* o : {t->FlyButton, t->pointerToFly})
    layout->buttons.push_back(UiFactory::Rect(o));
  for (GameObject* o : t->touchDetails) layout->mirrored.push_back(UiFactory::Rect(o));
  // The map lesson shows the HUD's own map, with the second marker on it.
  if (b.wiring.map) {
    t->mapData = b.wiring.map;
  } else {
    GameObject* mapHint =
        UiFactory::Image(u, "MapHint", {{1, 0}, {-170, 170}, {260, 260}}, {0.1f, 0.2f, 0.3f, 0.8f});
    MenuStyle::Round(mapHint->GetComponent<Image>(), 36, {0.14f, 0.26f, 0.4f, 0.85f},
                     {0.06f, 0.12f, 0.2f, 0.85f}, 16)
        ->raycastTarget = false;
    t->mapData = Hidden(mapHint);
  }
  if (b.wiring.joystick) {
    t->joyStickButton = b.wiring.joystick;
  } else {
    GameObject* stick =
        UiFactory::Image(u, "Joystick", {{0, 1}, {260, -260}, {320, 320}}, {1, 1, 1, 0.25f});
    UiFactory::Image(&stick->transform(), "Knob", {{0.5f, 0.5f}, {0, 0}, {130, 130}},
                     {1, 1, 1, 0.6f});
    stick->AddComponent<Joystick>();
    t->joyStickButton = Hidden(stick);
  }
  t->blackImage = FadeOverlay(b, "TutorialFade");
  t->fadeAmount = 0.05f;
  t->fadeDelay = 0.03f;

  t->playerPoint = &MarkedPoint(b, "PlayerPoint", b.Site("point1"), t, false)->gameObject();
  t->secondPosition =
      Hidden(&MarkedPoint(b, "SecondPosition", b.Site("point2"), t, true)->gameObject());
}

}  // namespace content::missions
