/*
 * Checks which control a pointer event reaches and what the control makes of it. The tests install
 * the UI system, build a canvas in the TestWorld callback, then send down, move and up events
 * under a pointer id. A control that takes a down keeps that pointer until its up, wherever the
 * finger moves, so several fingers can work side by side. Outcomes are read from click counters,
 * slider values and the Input axes.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestKit.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::Centre;
using testing_support::CountingButton;
using testing_support::ImageBox;
using testing_support::MakeCanvas;
using testing_support::TestWorld;
using testing_support::UiTestSystem;

// Spans x 800 to 1100 and y 500 to 600, with its centre at (950, 550); the release points below
// depend on these edges.
constexpr UiRect kPlay{800, 500, 300, 100};

TEST(UiPointer, TopMostRaycastTargetWinsAndHiddenOrClearElementsLetPressesThrough) {
  enum class Cover { None, Raycast, NotRaycast, Inactive, ImageDisabled, ChildOfButton };
  struct Case {
    Cover cover;
    bool reachesButton;
  } cases[] = {{Cover::None, true},     {Cover::Raycast, false},      {Cover::NotRaycast, true},
               {Cover::Inactive, true}, {Cover::ImageDisabled, true}, {Cover::ChildOfButton, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.cover));
    UiTestSystem ui;
    // The listeners that Build adds capture this object's address, so it is declared before the
    // world and destroyed after it.
    CountingButton play;
    TestWorld w([&](Scene&) {
      GameObject* canvas = MakeCanvas("Canvas");
      play.Build(canvas, "Play", kPlay);
      if (c.cover == Cover::None) return;
      // An icon inside the button passes presses up to it; a panel over it blocks them.
      GameObject* parent = c.cover == Cover::ChildOfButton ? &play.button->gameObject() : canvas;
      // Created after Play, so it lies above it. As a child it is placed from the button's corner
      // and starts at (800, 500), which still covers the pressed point (950, 550).
      Image* cover = ImageBox(parent, "Cover", {0, 0, 1920, 1080});
      if (c.cover == Cover::NotRaycast) cover->raycastTarget = false;
      if (c.cover == Cover::Inactive) cover->gameObject().SetActive(false);
      if (c.cover == Cover::ImageDisabled) cover->SetEnabled(false);
    });
    UiSystem::Hit hit = UiSystem::Raycast(Centre(kPlay));
    EXPECT_EQ(hit.control == play.button, c.reachesButton);
    // True in every case, also under the blocking panel: a raycast target takes the press even
    // when no control hears it.
    EXPECT_TRUE(UiSystem::PointerDown(0, Centre(kPlay)));
    UiSystem::PointerUp(0, Centre(kPlay));
    EXPECT_EQ(play.clicks, c.reachesButton ? 1 : 0);
  }
}

TEST(UiButton, ClicksOnReleaseOnlyWhenReleasedOverIt) {
  UiTestSystem ui;
  CountingButton play, quit;
  TestWorld w([&](Scene&) {
    GameObject* canvas = MakeCanvas("Canvas");
    play.Build(canvas, "Play", kPlay);
    quit.Build(canvas, "Quit", {100, 100, 200, 100});
  });
  UiSystem::PointerDown(0, Centre(kPlay));
  EXPECT_EQ(play.downs, 1);
  EXPECT_EQ(play.clicks, 0);
  EXPECT_TRUE(play.button->pressed());
  // 950 + 100 = 1050, short of the right edge at 1100.
  UiSystem::PointerUp(0, Centre(kPlay) + Vector2{100, 0});  // still inside
  EXPECT_EQ(play.ups, 1);
  EXPECT_EQ(play.clicks, 1);

  // Slid off onto the other button and released there: neither clicks.
  UiSystem::PointerDown(0, Centre(kPlay));
  UiSystem::PointerMove(0, {150, 150});
  // Play took the down, so it also gets the up, but the point lies outside it and makes no click.
  // Quit lies under the finger yet never had a down, so it hears nothing.
  UiSystem::PointerUp(0, {150, 150});
  EXPECT_EQ(play.ups, 2);
  EXPECT_EQ(play.clicks, 1);
  EXPECT_EQ(quit.downs + quit.ups + quit.clicks, 0);
  EXPECT_FALSE(UiSystem::PointerDown(0, {1800, 1000}));  // nothing there
}

TEST(UiButton, NonInteractableButtonIgnoresPressesAndStillCoversWhatIsBelow) {
  UiTestSystem ui;
  CountingButton rocket, below;
  TestWorld w([&](Scene&) {
    GameObject* canvas = MakeCanvas("Canvas");
    below.Build(canvas, "Below", kPlay);
    // Built last on the same rect, which puts it on top of Below.
    rocket.Build(canvas, "Rocket", kPlay);
    rocket.button->interactable = false;
  });
  UiSystem::PointerDown(0, Centre(kPlay));
  UiSystem::PointerUp(0, Centre(kPlay));
  EXPECT_EQ(rocket.downs + rocket.ups + rocket.clicks, 0);
  // Had the disabled button let the press through, Below would have counted it.
  EXPECT_EQ(below.downs + below.clicks, 0);

  rocket.button->interactable = true;  // reloaded
  UiSystem::PointerDown(0, Centre(kPlay));
  UiSystem::PointerUp(0, Centre(kPlay));
  EXPECT_EQ(rocket.clicks, 1);
}

TEST(UiPointer, JoystickAndHeldFireButtonWorkWithTwoFingersAtOnce) {
  UiTestSystem ui;
  CountingButton fire;
  Joystick* stick = nullptr;
  TestWorld w([&](Scene&) {
    GameObject* canvas = MakeCanvas("Canvas");
    stick =
        ImageBox(canvas, "Joystick", {100, 680, 300, 300})->gameObject().AddComponent<Joystick>();
    fire.Build(canvas, "Fire", {1600, 700, 200, 200});
  });
  const Vector2 stickCentre{250, 830}, fireCentre{1700, 800};
  UiSystem::PointerDown(1, stickCentre);
  UiSystem::PointerMove(1, stickCentre + Vector2{75, 0});
  UiSystem::PointerDown(2, fireCentre);
  EXPECT_EQ(fire.downs, 1);
  // 150 units is half the 300-unit box, so the stick is at full reach. Canvas y grows downwards,
  // so -150 reads as Vertical +1; the offset replaces the earlier 75 to the right, which brings
  // Horizontal back to 0.
  UiSystem::PointerMove(1, stickCentre + Vector2{0, -150});  // the other finger keeps steering
  UiSystem::PointerMove(2, fireCentre + Vector2{10, 10});
  w.Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
  EXPECT_TRUE(fire.button->pressed());
  UiSystem::PointerUp(2, fireCentre);
  EXPECT_EQ(fire.ups, 1);
  EXPECT_TRUE(stick->IsHeld());
  // Lifting finger 2 leaves finger 1 and its axis as they were.
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
}

TEST(UiPointer, LostFocusLiftsEveryFingerWithoutClicksAndHiddenControlsHearNoMore) {
  UiTestSystem ui;
  CountingButton fire, fly;
  Joystick* stick = nullptr;
  TestWorld w([&](Scene&) {
    GameObject* canvas = MakeCanvas("Canvas");
    stick =
        ImageBox(canvas, "Joystick", {100, 680, 300, 300})->gameObject().AddComponent<Joystick>();
    fire.Build(canvas, "Fire", {1600, 700, 200, 200});
    fly.Build(canvas, "Fly", {1600, 400, 200, 200});
  });
  UiSystem::PointerDown(1, {250, 830});
  UiSystem::PointerMove(1, {400, 830});
  UiSystem::PointerDown(2, {1700, 800});
  UiSystem::PointerDown(3, {1700, 500});
  fly.button->gameObject().SetActive(false);  // hidden while held
  // Ends all three held pointers at once. Fire must hear its up or it would stay held, but it gets
  // no click although finger 2 is still over it; the hidden Fly hears nothing.
  Input::ReleaseAll();                        // the window lost focus
  EXPECT_EQ(fire.ups, 1);
  EXPECT_EQ(fire.clicks, 0);
  EXPECT_EQ(fly.ups, 0);
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_FALSE(UiSystem::IsPointerDown(2));

  // A control destroyed under a held finger: the finger's later events go nowhere.
  UiSystem::PointerDown(4, {1700, 800});
  w.scene().Destroy(fire.button->gameObject());
  w.Frame();
  UiSystem::PointerMove(4, {1710, 800});
  UiSystem::PointerUp(4, {1710, 800});
  // Still the single up from ReleaseAll: the fourth finger's release adds none. The counter can be
  // read because it lives in the test, not in the destroyed button.
  EXPECT_EQ(fire.ups, 1);
}

TEST(UiSlider, PressAndDragSetTheValueFromThePointerAcrossItsRect) {
  UiTestSystem ui;
  Slider* music = nullptr;
  std::vector<float> changes;
  TestWorld w([&](Scene&) {
    GameObject* canvas = MakeCanvas("Canvas");
    music = ImageBox(canvas, "Music", {500, 500, 400, 40})->gameObject().AddComponent<Slider>();
    music->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  });
  // The value is the share of the width left of the pointer: (600 - 500) / 400 = 0.25.
  UiSystem::PointerDown(0, {600, 520});
  UiSystem::PointerMove(0, {2000, 900});  // past the end, and off it vertically: still dragging
  UiSystem::PointerUp(0, {2000, 900});
  // The drag to x 2000 is held at 1, and the release at the same point reports no third change.
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.f}));
  music->interactable = false;
  // The left edge would set the value to 0 if the slider still listened.
  UiSystem::PointerDown(0, {500, 520});
  UiSystem::PointerUp(0, {500, 520});
  EXPECT_FLOAT_EQ(music->value(), 1);
}

}  // namespace
