/*
 * Keeps the open SDL controllers in a map and turns their events into Gamepad calls. Handle is the
 * entry point: device events open or close pads, while axis and button events are translated
 * through SDL's own names. Rumble travels the other way, from the engine to each open pad. The
 * constructor registers this object as the rumble device only if SDL's subsystem started, and the
 * destructor undoes that under the same condition.
 */
#include "engine/platform/desktop/PadDevices.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"

namespace engine {
namespace {
SDL_GameController* Pad(void* p) {
  return static_cast<SDL_GameController*>(p);
}
}  // namespace

PadDevices::PadDevices() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) {
    Log::Info(std::string("No game controllers: ") + SDL_GetError());
    return;
  }
  // Pads present at start arrive as SDL_CONTROLLERDEVICEADDED events too.
  engine::Rumble::SetDevice(this);
}

PadDevices::~PadDevices() {
  // Unregister first, so that no rumble request can reach this object once its pads are closed.
  if (started_) engine::Rumble::SetDevice(nullptr);
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(Pad(pad));
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void PadDevices::Open(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Info(std::string("A game controller could not be opened: ") + SDL_GetError());
    return;
  }
  // A device index shifts as pads come and go, while the instance id stays fixed for one
  // connection, so the id is the key.
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.count(id)) {
    // SDL counts opens of one controller, so this drops only the extra reference and the stored
    // handle stays valid.
    SDL_GameControllerClose(pad);  // the same pad reported twice
    return;
  }
  pads_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void PadDevices::Close(int instanceId) {
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(Pad(it->second));
  pads_.erase(it);
  Gamepad::Disconnected();
  Log::Info("Game controller disconnected");
}

void PadDevices::Rumble(float strength, int milliseconds) {
  // Strength must lie in 0 to 1 to fit 16 bits: 0.5 gives 32767 after truncation.
  const auto motor = static_cast<Uint16>(strength * 0xFFFF);
  // A pad without motors answers -1: nothing to do.
  for (auto& [id, pad] : pads_)
    SDL_GameControllerRumble(Pad(pad), motor, motor, static_cast<Uint32>(milliseconds));
}

bool PadDevices::Handle(const void* event, bool acceptInput) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(event);
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index; in the removal event below it is an instance id.
      Open(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(e.cdevice.which);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      // Still true: the event was a controller's, even though its value is dropped.
      if (!acceptInput) return true;
      const char* name =
          SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
      // A null SDL name or one Gamepad does not know is ignored. A raw value of 32767 becomes 1.
      if (auto axis = name ? Gamepad::AxisNamed(name) : std::nullopt)
        Gamepad::SetAxis(*axis, static_cast<float>(e.caxis.value) / 32767.f);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (!acceptInput) return true;
      const char* name = SDL_GameControllerGetStringForButton(
          static_cast<SDL_GameControllerButton>(e.cbutton.button));
      if (auto button = name ? Gamepad::ButtonNamed(name) : std::nullopt) {
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
          Gamepad::Press(*button);
        else
          Gamepad::Release(*button);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
