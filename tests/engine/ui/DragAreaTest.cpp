/*
 * Checks that finger movement over a DragArea is summed during a frame, scaled by sensitivity and
 * frame time, and published as two touch axes when the frame runs. Pointer events go in through
 * UiSystem, and the axes are read back from Input after each step.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/DragArea.h"
#include "tests/engine/ui/UiTestKit.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::ImageBox;
using testing_support::MakeCanvas;
using testing_support::TestWorld;
using testing_support::UiTestSystem;

Vector2 TouchAxes() {
  return {Input::GetAxis("Horizontal_Touch"), Input::GetAxis("Vertical_Touch")};
}

TEST(UiDragArea, FingerMovementBecomesTouchAxesForOneFrameThenZero) {
  UiTestSystem ui;
  DragArea* pad = nullptr;
  TestWorld w([&](Scene&) {
    Image* zone = ImageBox(MakeCanvas("Canvas"), "Pad", {960, 0, 960, 1080}, {1, 1, 1, 0});
    pad = zone->gameObject().AddComponent<DragArea>();
    pad->sensitivity = 0.01f;
  });
  // The two moves add up: 20 * 0.01 = 0.2 across, and 10 down gives -0.1 because the axis points
  // up. The later flick covers -230 units, -2.3 before the clamp to -1, and still counts although
  // the finger lifts before the frame.
  UiSystem::PointerDown(3, {1400, 500});
  UiSystem::PointerMove(3, {1410, 500});
  UiSystem::PointerMove(3, {1420, 510});  // 20 right, 10 down in one frame
  w.Frame();
  EXPECT_NEAR(TouchAxes().x, 0.2f, 1e-5f);
  EXPECT_NEAR(TouchAxes().y, -0.1f, 1e-5f);
  w.Frame();  // held still
  EXPECT_EQ(TouchAxes(), (Vector2{0, 0}));

  UiSystem::PointerMove(3, {1200, 510});  // a fast flick saturates
  UiSystem::PointerUp(3, {1190, 510});
  w.Frame();
  EXPECT_EQ(TouchAxes(), (Vector2{-1, 0}));
  w.Frame();
  EXPECT_EQ(TouchAxes(), (Vector2{0, 0}));

  Input::SetAxis("Horizontal_Touch", 0.3f);  // the desktop mouse drives the same axis
  w.Frames(2);
  EXPECT_FLOAT_EQ(TouchAxes().x, 0.3f);
}

TEST(UiDragArea, HalfTheFrameRateGivesTheSameAxisForTheSameFingerSpeed) {
  UiTestSystem ui;
  TestWorld w([&](Scene&) {
    ImageBox(MakeCanvas("Canvas"), "Pad", {0, 0, 1920, 1080})
        ->gameObject()
        .AddComponent<DragArea>();
  });
  UiSystem::PointerDown(3, {500, 500});
  w.Frame();
  UiSystem::PointerMove(3, {510, 500});  // 10 units in a 1/60 s frame
  w.Frame(1.0 / 60.0);
  float at60 = TouchAxes().x;
  UiSystem::PointerMove(3, {530, 500});  // 20 units in a 1/30 s frame
  w.Frame(1.0 / 30.0);
  // Without this, two axes stuck at zero would pass as equal.
  EXPECT_GT(at60, 0);
  EXPECT_FLOAT_EQ(TouchAxes().x, at60);
}

}  // namespace
