#include "engine/ui/PadNavigator.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/PadBinding.h"
#include "engine/ui/PointerSpot.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
struct Target {
  Button* button;
  Vector2 spot;  // window pixels
};

// Buttons a finger could click now, in scene order.
std::vector<Target> Targets() {
  std::vector<Target> out;
  Scene* scene = SceneManager::ActiveScene();
  if (!scene) return out;
  for (size_t i = 0; i < scene->ObjectCount(); ++i) {
    GameObject* o = scene->ObjectAt(i);
    if (!o->activeInHierarchy() || o->GetComponent<PadBinding>()) continue;
    auto* b = o->GetComponent<Button>();
    if (!b || !b->IsClickable()) continue;
    std::string ignored;
    if (auto spot = PointerSpotOn(*b, ignored)) out.push_back({b, *spot});
  }
  return out;
}

// The nearest target whose centre lies within 45 degrees of `dir` (a unit step) from `from`;
// straying off the direction costs twice as much as distance along it, so a row or column is
// followed first.
Button* Nearest(const std::vector<Target>& targets, const Target& from, Vector2 dir) {
  Button* best = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  for (const Target& t : targets) {
    if (t.button == from.button) continue;
    Vector2 d = t.spot - from.spot;
    float along = d.x * dir.x + d.y * dir.y;
    if (along <= 1) continue;
    float across = std::abs(d.x * dir.y - d.y * dir.x);
    if (across > along) continue;  // more beside than ahead: not that way
    float cost = along + 2 * across;
    if (cost < bestCost) bestCost = cost, best = t.button;
  }
  return best;
}

void Click(const Target& t) {
  UiSystem::PointerDown(UiSystem::kPadPointerBase, t.spot);
  UiSystem::PointerUp(UiSystem::kPadPointerBase, t.spot);
}
}  // namespace

void PadNavigator::BeginFrame() {
  PadBinding::CommitFrame();
  if (!Gamepad::InUse()) {
    UiSystem::SetFocus(nullptr);
    return;
  }
  const std::string back = Gamepad::KeyName(PadButton::B);
  if (Input::GetKeyDown(back) && !PadBinding::Claims(back)) Input::TapKey("Escape");

  std::vector<Target> targets = Targets();
  const Target* focus = nullptr;
  for (const Target& t : targets)
    if (t.button == UiSystem::Focus()) focus = &t;
  bool fresh = !focus;  // a d-pad press that only brings the focus up does not move it yet
  if (!focus) {
    UiSystem::SetFocus(targets.empty() ? nullptr : targets.front().button);
    focus = targets.empty() ? nullptr : &targets.front();
  }
  if (!focus) return;

  struct Step {
    PadButton button;
    Vector2 dir;
  };
  static constexpr Step kSteps[] = {{PadButton::DpadUp, {0, -1}},
                                    {PadButton::DpadDown, {0, 1}},
                                    {PadButton::DpadLeft, {-1, 0}},
                                    {PadButton::DpadRight, {1, 0}}};
  for (const Step& s : kSteps) {
    if (!Input::GetKeyDown(Gamepad::KeyName(s.button))) continue;
    if (fresh) return;
    if (Button* next = Nearest(targets, *focus, s.dir)) UiSystem::SetFocus(next);
    return;
  }
  const std::string accept = Gamepad::KeyName(PadButton::A);
  if (Input::GetKeyDown(accept) && !PadBinding::Claims(accept)) Click(*focus);
}

}  // namespace engine
