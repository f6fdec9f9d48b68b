/*
 * Checks which button a press of the back key clicks and how long that press counts as taken. The
 * fixture builds a screen and a dialog over it, and the tests feed "Escape" through Input and step
 * frames by hand. In each frame Input commits its key state first and the router then acts on it.
 * CountingButton records the clicks, and these totals add up over a whole test.
 */
#include "engine/ui/BackKey.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/engine/ui/UiTestKit.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::CountingButton;
using testing_support::ImageBox;
using testing_support::MakeCanvas;
using testing_support::TestWorld;
using testing_support::UiTestSystem;

// A screen with a marked Back and an unmarked Play, and a dialog (a full-screen dimmer) with a
// marked No that covers them while it is open.
struct BackKeyScreen : testing::Test {
  UiTestSystem ui;
  BackKeyRouter router;
  CountingButton back, play, no;
  GameObject* dialog = nullptr;
  // Declared last because its setup fills the members above; were it placed before dialog, that
  // member's nullptr initializer would wipe the pointer again.
  TestWorld world{[this](Scene&) {
    GameObject* screen = MakeCanvas("Screen");
    back.Build(screen, "Back", {40, 40, 200, 100});
    play.Build(screen, "Play", {800, 500, 300, 120});
    BackKey::Mark(*back.button);
    dialog = MakeCanvas("Dialog", 1);
    ImageBox(dialog, "Dim", {0, 0, 1920, 1080}, {0, 0, 0, 0.5f});
    no.Build(dialog, "No", {860, 700, 200, 100});
    BackKey::Mark(*no.button);
    dialog->SetActive(false);
  }};

  BackKeyScreen() { Input::Reset(); }
  ~BackKeyScreen() override { Input::Reset(); }
  void Frame() {
    Input::CommitFrame();
    router.BeginFrame();
  }
  // The second frame lets the key be seen as up, so the next call counts as a new press.
  void Back() {
    Input::TapKey("Escape");
    Frame();
    Frame();
  }
};

TEST_F(BackKeyScreen, APressGoesToTheOpenDialogsButtonElseToTheScreensAndNeverToAnUnmarkedOne) {
  Back();
  EXPECT_EQ(back.clicks, 1);
  dialog->SetActive(true);
  Back();
  EXPECT_EQ(no.clicks, 1);
  EXPECT_EQ(back.clicks, 1) << "covered by the dialog";
  dialog->SetActive(false);
  back.button->interactable = false;
  Back();
  EXPECT_EQ(back.clicks, 1) << "not clickable";
  EXPECT_EQ(no.clicks, 1) << "closed";
  EXPECT_EQ(play.clicks, 0);
}

TEST_F(BackKeyScreen, APressTakenByAButtonStaysTakenUntilTheKeyIsLetGo) {
  // PressKey holds the key down until ReleaseKey, unlike the tap in Back(), so the frames between
  // can show that holding it does not click again.
  Input::PressKey("Escape");
  Frame();
  EXPECT_EQ(back.clicks, 1);
  EXPECT_TRUE(BackKeyRouter::Taken());
  Frame();
  EXPECT_TRUE(BackKeyRouter::Taken()) << "still held: a screen's own answer stays out";
  EXPECT_EQ(back.clicks, 1) << "one press, one click";
  Input::ReleaseKey("Escape");
  Frame();
  EXPECT_FALSE(BackKeyRouter::Taken());
  back.button->interactable = false;
  Input::PressKey("Escape");
  Frame();
  EXPECT_FALSE(BackKeyRouter::Taken()) << "nothing in reach: the press is the screen's";
  Input::ReleaseKey("Escape");
  Frame();
}

}  // namespace
