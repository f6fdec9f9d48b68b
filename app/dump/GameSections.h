#pragma once
// The dump's sections about the game, built from what the game's classes expose: "run" (every
// run-state field by name), "robot", "gameplay" (the hub and the HUD), "combat", "events",
// "hud" (where the play controls sit) and "records".
#include <nlohmann/json.hpp>

namespace app {

nlohmann::json RunSection();
nlohmann::json RobotSection();  // null without a robot
// The hub's and the HUD's state while a hub is enabled, otherwise only the subscription count,
// so a dump after a level shows whether the hub left handlers behind.
nlohmann::json GameplaySection();
// Living soldiers, enemies and rockets in the scene, and the mini-gun's lock, fire and reports.
nlohmann::json CombatSection();
nlohmann::json EventsSection();  // the analytics events this process sent, in order
// While the HUD is up: the button size and hand, the joystick (floating, dead zone, held, shown
// and its base's rect), the floating zone's rect (null unless shown) and each button's rect, scale
// and whether it shows; rects in canvas units (x, y, width, height; y down). Null otherwise.
nlohmann::json HudSection();
// The game service's record boards with a score ("boards": id -> best) and every award's steps,
// goal and unlock ("awards": id -> {steps, goal, unlocked}).
nlohmann::json RecordsSection();

}  // namespace app
