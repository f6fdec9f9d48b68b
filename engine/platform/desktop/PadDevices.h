#pragma once
// SDL's game controllers, for the desktop app: opens a pad when it is plugged in (and those
// present at start), closes it when it goes, and feeds its sticks, triggers and buttons to
// Gamepad, the path a script's `pad` lines take too. Several pads drive the same controls.
// It is the rumble device while it lives: every open pad with motors rumbles.
#include <map>

#include "engine/platform/Rumble.h"

namespace engine {

class PadDevices : public RumbleDevice {
 public:
  PadDevices();  // starts SDL's controller subsystem; without it there are simply no pads
  ~PadDevices() override;
  PadDevices(const PadDevices&) = delete;
  PadDevices& operator=(const PadDevices&) = delete;

  // True when the event was a controller's (the caller passes every SDL_Event). Plugging in and
  // out is always followed; sticks and buttons only while `acceptInput` (not while paused).
  bool Handle(const void* sdlEvent, bool acceptInput);
  void Rumble(float strength, int milliseconds) override;

 private:
  void Open(int deviceIndex);
  void Close(int instanceId);

  bool started_ = false;
  std::map<int, void*> pads_;  // SDL joystick instance id -> SDL_GameController
};

}  // namespace engine
