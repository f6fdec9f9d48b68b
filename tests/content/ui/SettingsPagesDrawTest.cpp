// What the settings' second page and its frame-rate readout put on screen: the UI's draw list of a
// frame, as the renderer gets it.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/menus/FrontEndWorld.h"

namespace {
using engine::UiDrawCommand;

class SettingsPagesDraw : public testing_support::FrontEndWorld {
 protected:
  engine::UiDrawList Drawn() {
    engine::UiDrawList list;
    engine::UiSystem::BuildDrawList(list, 1920, 1080);
    return list;
  }
  static const UiDrawCommand* TextDrawn(const engine::UiDrawList& list, const std::string& text) {
    auto it = std::find_if(list.commands.begin(), list.commands.end(), [&](const UiDrawCommand& c) {
      return c.kind == UiDrawCommand::Kind::Text && c.text == text;
    });
    return it == list.commands.end() ? nullptr : &*it;
  }
};

TEST_F(SettingsPagesDraw, TheSecondPageDrawsItsRowsAndTheReadoutShowsTopLeftOverEveryScreen) {
  Start();
  ASSERT_TRUE(Click("Canvas/MainMenu/Settings"));
  ASSERT_TRUE(Click("Canvas/MainMenu/SettingsPanel/Window/More"));
  Seconds(0.5);  // the page has moved in
  engine::UiDrawList page = Drawn();
  for (const char* label : {"GRAPHICS", "QUALITY", "CONTROLS", "BUTTON SIZE", "VIBRATION", "100%"})
    EXPECT_NE(TextDrawn(page, label), nullptr) << label;
  EXPECT_EQ(TextDrawn(page, "60 FPS"), nullptr) << "the readout is off";

  ASSERT_TRUE(Click("Canvas/MainMenu/OptionsPanel/Window/FrameRate/On"));
  Seconds(0.6);
  const engine::UiDrawList shown = Drawn();  // kept: the readout points into it
  const UiDrawCommand* readout = TextDrawn(shown, "60 FPS");
  ASSERT_NE(readout, nullptr);
  EXPECT_LT(readout->rect.x + readout->rect.width, 200);
  EXPECT_LT(readout->rect.y + readout->rect.height, 50);
  // Drawn last of all, so no screen covers it.
  engine::UiDrawList list = Drawn();
  EXPECT_EQ(&list.commands.back() - TextDrawn(list, "60 FPS"), 0);
}

}  // namespace
