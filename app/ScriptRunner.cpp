/*
 * Plays a parsed script against the active scene. The game loop calls Advance once before each
 * tick, and it runs commands from `next_` on until a wait, a quit, an error or the end. Execute
 * turns each command into pointer, key, pad, slider or preference calls; `held_` links a `down` to
 * its later `up`. EndsOrDumpsBy walks the same list by the same rules without changing anything,
 * so the two have to be changed together.
 */
#include "app/ScriptRunner.h"

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerSpot.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace app {
using namespace engine;

namespace {
// The first object in scene order whose full path matches and that is active in hierarchy and
// carries a T for which `accept` holds.
template <typename T, typename Accept>
T* FindControl(const std::string& pattern, Accept accept) {
  Scene* scene = SceneManager::ActiveScene();
  if (!scene) return nullptr;
  for (size_t i = 0; i < scene->ObjectCount(); ++i) {
    GameObject* o = scene->ObjectAt(i);
    if (!o->activeInHierarchy() || !PathGlobMatch(pattern, o->Path())) continue;
    // A component that `accept` refuses does not end the search: a pattern that fits several
    // objects gets the first usable one.
    for (auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && accept(*t)) return t;
  }
  return nullptr;
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, std::function<void()> onDump)
    : script_(std::move(script)), onDump_(std::move(onDump)) {}

// Always returns false, so Execute can report and leave in one statement.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& problem) {
  // The problem quotes script words, which may hold any bytes.
  error_ = script_.file + ":" + std::to_string(c.line) + ": " + PrintableText(problem);
  return false;
}

ScriptRunner::Status ScriptRunner::Advance(double playSeconds) {
  while (next_ < script_.commands.size()) {
    if (playSeconds + 1e-9 < resumeAt_) return Status::Waiting;
    // `next_` moves on before the command runs, so no command is run twice.
    const ScriptCommand& c = script_.commands[next_++];
    if (c.verb == "wait") {
      // Counted from the moment the wait is reached, not from when the last one was due. At 60
      // frames a second, two `wait 0.02` in a row end at about 0.033 and 0.067 s, each on the
      // first frame past its time.
      resumeAt_ = playSeconds + c.number;
      if (c.number > 0) return Status::Waiting;
      continue;
    }
    if (c.verb == "quit") return Status::Quit;
    if (!Execute(c)) return Status::Error;
  }
  if (playSeconds + 1e-9 < resumeAt_) return Status::Waiting;  // a closing wait still runs
  return Status::Finished;
}

bool ScriptRunner::EndsOrDumpsBy(double playSeconds) const {
  for (size_t i = next_; i < script_.commands.size(); ++i) {
    // A wait already under way can only hold back the next command, so it is tested once.
    if (i == next_ && playSeconds + 1e-9 < resumeAt_) return false;
    const ScriptCommand& c = script_.commands[i];
    // Advance would stop at this wait, so nothing behind it can run by then; `wait 0` holds
    // nothing up and is passed over.
    if (c.verb == "wait" && c.number > 0) return false;
    if (c.verb == "dump" || c.verb == "quit") return true;
  }
  return playSeconds + 1e-9 >= resumeAt_;
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
  const std::string& v = c.verb;
  if (v == "click") {
    auto* b = FindControl<Button>(c.args[0], [](Button& b) { return b.IsClickable(); });
    if (!b) return Fail(c, "no active interactable button matches '" + c.args[0] + "'");
    std::string blocked;
    auto spot = PointerSpotOn(*b, blocked);
    if (!spot) return Fail(c, "cannot click '" + c.args[0] + "': " + blocked);
    // Down and up come in the same command, so one pointer id can serve every click.
    UiSystem::PointerDown(kClickPointer, *spot);
    UiSystem::PointerUp(kClickPointer, *spot);
  } else if (v == "down") {
    // The key is the pattern's text, not the control found, so `up` has to repeat the wording of
    // its `down`.
    if (held_.count(c.args[0])) return Fail(c, "a pointer is already down on '" + c.args[0] + "'");
    auto* t = FindControl<Component>(c.args[0], [](Component& k) {
      return k.isActiveAndEnabled() && dynamic_cast<PointerTarget*>(&k);
    });
    if (!t) return Fail(c, "no active control matches '" + c.args[0] + "'");
    std::string blocked;
    auto spot = PointerSpotOn(*t, blocked);
    if (!spot) return Fail(c, "cannot press '" + c.args[0] + "': " + blocked);
    // A fresh id for each press, from 101 up, keeps pointers held at the same time apart from each
    // other and from clicks.
    int id = nextPointer_++;
    held_[c.args[0]] = {id, *spot};
    UiSystem::PointerDown(id, *spot);
  } else if (v == "up") {
    auto it = held_.find(c.args[0]);
    if (it == held_.end()) return Fail(c, "no pointer is down on '" + c.args[0] + "'");
    // Copied out, because the erase destroys the entry. The pointer is lifted where it went down
    // with no new search, so this works even if the control has since moved or gone.
    auto [id, spot] = it->second;
    held_.erase(it);
    UiSystem::PointerUp(id, spot);
  } else if (v == "axis") {
    Input::SetAxis(c.args[0], static_cast<float>(c.number));
  } else if (v == "key") {
    const std::string& action = c.args[1];
    if (action == "down")
      Input::PressKey(c.args[0]);
    else if (action == "up")
      Input::ReleaseKey(c.args[0]);
    else
      Input::TapKey(c.args[0]);
  } else if (v == "pad") {
    if (auto axis = Gamepad::AxisNamed(c.args[0])) {
      Gamepad::SetAxis(*axis, static_cast<float>(c.number));
    } else if (auto button = Gamepad::ButtonNamed(c.args[0])) {
      const std::string& action = c.args[1];
      if (action == "down")
        Gamepad::Press(*button);
      else if (action == "up")
        Gamepad::Release(*button);
      else
        Gamepad::Tap(*button);
    }
  } else if (v == "back") {
    Input::TapKey("Escape");
  } else if (v == "slider") {
    auto* s = FindControl<Slider>(c.args[0], [](Slider& s) { return s.interactable; });
    if (!s) return Fail(c, "no active slider matches '" + c.args[0] + "'");
    // Set directly: a drag would round the value to whatever pixel column it lands on.
    s->SetValue(static_cast<float>(c.number));
  } else if (v == "pref") {
    const std::string& type = c.args[1];
    // Parse has checked that the number fits the type, so these casts stay in range.
    if (type == "int")
      Prefs::SetInt(c.args[0], static_cast<int>(c.number));
    else if (type == "float")
      Prefs::SetFloat(c.args[0], static_cast<float>(c.number));
    else
      Prefs::SetString(c.args[0], c.args[2]);
  } else if (v == "dump") {
    if (onDump_) onDump_();
  }
  return true;
}

}  // namespace app
