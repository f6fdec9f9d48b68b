/*
 * Tests whether a press at a control's centre would reach it, by converting the centre to a window
 * point and raycasting there.
 */
#include "engine/ui/PointerSpot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::optional<Vector2> PointerSpotOn(const Component& control, std::string& error) {
  const GameObject& o = control.gameObject();
  UiRect r = UiSystem::WorldRect(o);
  Vector2 spot = UiSystem::CanvasToWindow(o, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  UiSystem::Hit hit = UiSystem::Raycast(spot);
  // Success leaves `error` untouched, so callers must test the returned optional and not the
  // string.
  if (hit.control == &control) return spot;
  if (!hit.element)
    error = o.Path() + " is not on the screen (nothing is under its centre)";
  else if (!hit.element->transform().IsChildOf(o.transform()))
    error = o.Path() + " is covered by " + hit.element->Path();
  else
    error = "a press at the centre of " + o.Path() + " goes to another control" +
            (hit.control ? " on " + hit.control->gameObject().Path() : "");
  return std::nullopt;
}

}  // namespace engine
