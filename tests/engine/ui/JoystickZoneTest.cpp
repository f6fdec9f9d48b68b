/*
 * Sends touches through the UI system and checks that a touch on the zone carries the joystick's
 * base under the finger, steers the Input axes and lets go on release. The tree is built in the
 * TestWorld callback, with the base added after the zone so that it lies above it. Both tests then
 * address one finger by its pointer id.
 */
#include "engine/ui/JoystickZone.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestKit.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::ImageBox;
using testing_support::MakeCanvas;
using testing_support::TestWorld;
using testing_support::UiTestSystem;

// A floating joystick: its base (radius 100, resting centred at (300, 800)) and, under it in hit
// order, the zone of the left half that hands its touches over.
struct Floating {
  Joystick* joystick = nullptr;
  GameObject* zone = nullptr;
  void Build() {
    GameObject* canvas = MakeCanvas("Canvas");
    zone = &ImageBox(canvas, "Zone", {0, 0, 960, 1080})->gameObject();
    GameObject* base = &ImageBox(canvas, "Base", {200, 700, 200, 200})->gameObject();
    joystick = base->AddComponent<Joystick>();
    joystick->background = base->GetComponent<RectTransform>();
    joystick->dynamicBase = true;
    zone->AddComponent<JoystickZone>()->joystick = joystick;
  }
  Vector2 BaseCentre() const {
    const UiRect r = UiSystem::WorldRect(joystick->gameObject());
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
};

TEST(UiJoystickZone, ATouchOnTheZoneBringsTheBaseUnderTheThumbAndDrivesTheAxes) {
  UiTestSystem ui;
  Floating f;
  TestWorld w([&](Scene&) { f.Build(); });
  UiSystem::PointerDown(3, {600, 300});
  EXPECT_TRUE(f.joystick->IsHeld());
  EXPECT_EQ(f.BaseCentre(), (Vector2{600, 300}));
  UiSystem::PointerMove(3, {650, 300});
  // The offset counts from the base's new centre: 50 units right over a radius of 100 gives 0.5.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
  UiSystem::PointerUp(3, {650, 300});
  EXPECT_FALSE(f.joystick->IsHeld());
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_EQ(f.BaseCentre(), (Vector2{300, 800})) << "back at rest";
}

TEST(UiJoystickZone, AHiddenJoystickTakesNothingFromTheZone) {
  UiTestSystem ui;
  Floating f;
  TestWorld w([&](Scene&) { f.Build(); });
  // Only the joystick goes inactive; the zone is still there to be touched. The same drag gave 0.5
  // in the test above, so 0 here shows that nothing was handed over.
  f.joystick->gameObject().SetActive(false);
  UiSystem::PointerDown(3, {600, 300});
  UiSystem::PointerMove(3, {650, 300});
  EXPECT_FALSE(f.joystick->IsHeld());
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  UiSystem::PointerUp(3, {650, 300});
}

}  // namespace
