// The play controls as they are drawn: each a lit disc with a rim and a shadow, its icon and its
// label inside it; the joystick a disc with a knob; the fly button's icon and the rocket's reload
// shade following play.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/GpUiManager.h"
#include "tests/game/menus/FrontEndWorld.h"

namespace {
using engine::UiDrawCommand;
using engine::UiIcon;
using engine::UiShape;

const std::string kHud = "Canvas/GamePlayUI";

// Allows one unit on each side, so rounding at an edge does not drop a command that belongs to the
// element.
bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
  constexpr float kSlack = 1;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

class HudControlsLook : public testing_support::FrontEndWorld {
 protected:
  // Switches on the controls of a fight and of a rescue together, so one set-up serves every
  // button. The HUD itself goes first, and the loading cover is taken off before the two frames
  // run.
  void OpenFightHud() {
    Start();
    Object(kHud)->SetActive(true);
    for (const char* name :
         {"Joystick", "Fly", "Boost", "Pause", "Fire", "Equip", "Rocket", "PickUp", "EnemyCounter"})
      Object(kHud + "/" + name)->SetActive(true);
    Object(kHud + "/RealLoading")->SetActive(false);
    Frames(2);
  }
  // Builds the draw list afresh on each call, so a change made just before the call is already in
  // it.
  std::vector<UiDrawCommand> Drawn() {
    engine::UiDrawList list;
    engine::UiSystem::BuildDrawList(list, 1920, 1080);
    return list.commands;
  }
  // The commands drawn within the element at `path`.
  std::vector<UiDrawCommand> DrawnIn(const std::string& name) {
    // Commands are picked by place, not by owner: something another element draws wholly inside
    // this area counts too, and anything that sticks out by more than the slack is left out.
    const engine::UiRect area = engine::UiSystem::WorldRect(*Object(kHud + "/" + name));
    std::vector<UiDrawCommand> in;
    for (const UiDrawCommand& c : Drawn())
      if (Inside(c.rect, area)) in.push_back(c);
    return in;
  }
};

TEST_F(HudControlsLook, EveryButtonIsALitDiscWithARimItsIconAndItsLabel) {
  OpenFightHud();
  struct Case {
    const char* name;
    UiIcon icon;
    const char* label;  // "" for none
  } cases[] = {
      {"Fly", UiIcon::Fly, "FLY"},         {"Boost", UiIcon::Bolt, "BOOST"},
      {"Fire", UiIcon::Crosshair, "FIRE"}, {"Rocket", UiIcon::Rocket, "ROCKET"},
      {"Equip", UiIcon::Gun, "EQUIP"},     {"PickUp", UiIcon::Medic, "PICK UP"},
      {"Pause", UiIcon::Pause, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flags gather over all commands, so the drawing order does not matter. The traits joined
    // in one line, such as the disc's gradient and shadow, must however belong to a single
    // command.
    bool disc = false, rim = false, icon = false, label = false;
    for (const UiDrawCommand& d : DrawnIn(c.name)) {
      disc |= d.shape == UiShape::Ellipse && d.gradient && d.shadow > 0 && d.color.a > 0.5f;
      rim |= d.shape == UiShape::Ring && d.cornerRadius >= 3;
      icon |= d.icon == c.icon;
      label |= d.kind == UiDrawCommand::Kind::Text && d.text == c.label;
    }
    EXPECT_TRUE(disc) << "no lit disc with a shadow";
    EXPECT_TRUE(rim) << "no rim";
    EXPECT_TRUE(icon) << "no icon";
    // Pause has an empty label, so !*c.label is true and no text is asked of it.
    EXPECT_TRUE(label || !*c.label) << "no label";
  }

  // The joystick: a disc with a rim, its four arrowheads and the knob on it.
  int arrows = 0;
  // Base and knob are both ellipses and are told apart by width: over 300 is the base, under 150
  // with a shadow the knob. No single ellipse can pass for both.
  bool base = false, knob = false;
  for (const UiDrawCommand& d : DrawnIn("Joystick")) {
    arrows += d.shape == UiShape::Triangle;
    base |= d.shape == UiShape::Ellipse && d.rect.width > 300;
    knob |= d.shape == UiShape::Ellipse && d.rect.width < 150 && d.shadow > 0;
  }
  EXPECT_TRUE(base && knob);
  EXPECT_EQ(arrows, 4);
}

TEST_F(HudControlsLook, TheFlyIconPointsDownInFlightAndTheRocketShadeWindsDownWhileItReloads) {
  OpenFightHud();
  auto* ui = Object(kHud)->GetComponent<game::GpUiManager>();
  // Returns the first icon in drawing order, or None when the control draws none.
  auto iconOf = [&](const std::string& path) {
    for (const UiDrawCommand& d : DrawnIn(path))
      if (d.icon != UiIcon::None) return d.icon;
    return UiIcon::None;
  };
  // No frame runs between the call and the check, so the icon has to change at once. Switching
  // back shows that it follows the state both ways.
  ui->SetFlying(true);
  EXPECT_EQ(iconOf("Fly"), UiIcon::Land);
  ui->SetFlying(false);
  EXPECT_EQ(iconOf("Fly"), UiIcon::Fly);

  // Disabling the button starts the shade. After one second its radial fill must be below 1, so it
  // has begun to shrink, yet above 0.5, so more than half of it is still to go.
  ui->setRocketLauncherButton(false);
  Seconds(1);
  bool shade = false;
  for (const UiDrawCommand& d : DrawnIn("Rocket"))
    shade |= d.shape == UiShape::Ellipse && d.filled &&
             d.fillMethod == engine::FillMethod::Radial360 && d.fillAmount < 1 &&
             d.fillAmount > 0.5f;
  EXPECT_TRUE(shade) << "no reload shade winding down over the rocket button";
}

}  // namespace
