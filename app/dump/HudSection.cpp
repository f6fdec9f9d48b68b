/*
 * Describes the play controls as laid out now, reading the layout object for settings and the UI
 * system for rects. The joystick and the zone are optional.
 */
#include "app/dump/GameSections.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/ControlsLayout.h"

namespace app {
using namespace engine;
namespace {
nlohmann::json RectOf(const GameObject& o) {
  const UiRect r = UiSystem::WorldRect(o);
  return {r.x, r.y, r.width, r.height};
}
}  // namespace

nlohmann::json HudSection() {
  const game::ControlsLayout* layout = game::ControlsLayout::Hud();
  if (!layout) return nullptr;
  // Adding 0.5 before the cast rounds to the nearest percent: a scale of 0.846 gives 85.1 and so
  // 85, where plain truncation would give 84.
  nlohmann::json d{{"buttonSize", static_cast<int>(layout->buttonScale() * 100 + 0.5f)},
                   {"leftHanded", layout->leftHanded()}};
  if (const Joystick* j = layout->joystick) {
    // The rect is the background's when there is one, otherwise that of the joystick's own object.
    d["joystick"] = {
        {"floating", layout->floating()},
        {"deadZone", j->deadZone},
        {"held", j->IsHeld()},
        {"shown", j->gameObject().activeInHierarchy()},
        {"rect", RectOf(j->background ? j->background->gameObject() : j->gameObject())}};
  }
  const GameObject* zone = layout->joystickZone;
  d["zone"] = zone && zone->activeInHierarchy() ? RectOf(*zone) : nlohmann::json();
  nlohmann::json buttons = nlohmann::json::object();
  for (const RectTransform* r : layout->buttons) {
    const GameObject& o = r->gameObject();
    // Keyed by object name, so of two buttons sharing a name the later one would replace the
    // earlier.
    buttons[o.name()] = {{"rect", RectOf(o)},
                         {"scale", o.transform().localScale().x},
                         {"shown", o.activeInHierarchy()}};
  }
  d["buttons"] = buttons;
  return d;
}

}  // namespace app
