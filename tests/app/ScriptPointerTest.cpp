/*
 * Runs short pointer scripts against a canvas with two buttons and a dialog, and checks which
 * presses arrive and which errors come back. RunScript parses the text and advances a new runner
 * once, while Menu builds the canvas and its buttons count what they receive. Each test creates
 * the UI system first, then the world whose setup calls Menu::Build.
 */
#include <gtest/gtest.h>

#include "app/ScriptRunner.h"
#include "tests/engine/ui/UiTestKit.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::CountingButton;
using testing_support::ImageBox;
using testing_support::MakeCanvas;
using testing_support::TestWorld;
using testing_support::UiTestSystem;

app::ScriptRunner::Status RunScript(const std::string& text, std::string* error = nullptr) {
  std::string parseError;
  auto script = app::Script::Parse(text, "test.script", parseError);
  EXPECT_TRUE(script) << parseError;
  app::ScriptRunner runner(std::move(*script), {});
  // A single step of 0 has to bring these scripts to their end, since the tests compare its status
  // with Finished or Error.
  auto status = runner.Advance(0);
  if (error) *error = runner.error();
  return status;
}

struct Menu {
  CountingButton play, fire;
  GameObject* dialog = nullptr;
  void Build() {
    GameObject* canvas = MakeCanvas("Canvas");
    play.Build(canvas, "Play", {800, 500, 300, 100});
    fire.Build(canvas, "Fire", {1600, 800, 200, 200});
    // Built after the buttons, with a box that encloses Play's but not Fire's, so Play is covered
    // until the dialog is switched off.
    dialog = &ImageBox(canvas, "Dialog", {600, 400, 700, 300}, {0, 0, 0, 0.8f})->gameObject();
  }
};

TEST(ScriptPointer, ClickPressesThroughTheUiAndACoveredButtonIsAnErrorNamingTheCover) {
  UiTestSystem ui;
  Menu m;
  TestWorld w([&](Scene&) { m.Build(); });
  std::string error;
  EXPECT_EQ(RunScript("click *Play\n", &error), app::ScriptRunner::Status::Error);
  EXPECT_NE(error.find("test.script:1:"), std::string::npos) << error;
  EXPECT_NE(error.find("Canvas/Play is covered by Canvas/Dialog"), std::string::npos) << error;
  // The refused click must not have reached the button either.
  EXPECT_EQ(m.play.clicks, 0);

  m.dialog->SetActive(false);
  EXPECT_EQ(RunScript("click *Play\n"), app::ScriptRunner::Status::Finished);
  EXPECT_EQ(m.play.downs, 1);
  EXPECT_EQ(m.play.clicks, 1);
}

TEST(ScriptPointer, DownAndUpHoldAControlWithTheirOwnPointer) {
  UiTestSystem ui;
  Menu m;
  TestWorld w([&](Scene&) { m.Build(); });
  m.dialog->SetActive(false);
  // Play is clicked while Fire is still held, so the counts below come out right only if the click
  // leaves the holding pointer alone.
  EXPECT_EQ(RunScript("down *Fire\nclick *Play\nup *Fire\n"), app::ScriptRunner::Status::Finished);
  EXPECT_EQ(m.play.clicks, 1);
  EXPECT_EQ(m.fire.downs, 1);
  EXPECT_EQ(m.fire.ups, 1);
  EXPECT_EQ(m.fire.clicks, 1);  // released where it was pressed
  std::string error;
  // Nothing is held any more, and an up without a down is an error rather than a silent no-op.
  EXPECT_EQ(RunScript("up *Fire\n", &error), app::ScriptRunner::Status::Error);
  EXPECT_NE(error.find("no pointer is down"), std::string::npos) << error;
}

}  // namespace
