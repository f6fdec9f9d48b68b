/*
 * Gives a press of the back key to the newest enabled mark whose button is clickable and in reach,
 * and remembers until release whether one took it.
 */
#include "engine/ui/BackKey.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/EnabledRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerSpot.h"

namespace engine {
namespace {
bool taken = false;
}  // namespace

void BackKey::OnEnable() {
  EnabledRegistry<BackKey>::Add(this);
}
void BackKey::OnDisable() {
  EnabledRegistry<BackKey>::Remove(this);
}

BackKey* BackKey::Mark(Button& button) {
  GameObject& o = button.gameObject();
  if (auto* mark = o.GetComponent<BackKey>()) return mark;
  return o.AddComponent<BackKey>();
}

bool BackKey::Press() {
  const std::vector<BackKey*>& marks = EnabledRegistry<BackKey>::All();
  // Newest first: a dialog opened over a screen registered after it.
  for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
    auto* button = (*it)->GetComponent<Button>();
    if (!button || !button->IsClickable()) continue;
    std::string covered;
    if (!PointerSpotOn(*button, covered)) continue;
    // The click's listeners may enable or disable marks and so change the list, so the loop must
    // not continue after it.
    return button->Click();
  }
  return false;
}

void BackKeyRouter::BeginFrame() {
  // A button is chosen on the frame the key goes down; while it is held the answer stands, even if
  // the click changed screens.
  if (Input::GetKeyDown("Escape"))
    taken = BackKey::Press();
  else if (!Input::GetKey("Escape"))
    taken = false;
}

bool BackKeyRouter::Taken() {
  return taken;
}

}  // namespace engine
