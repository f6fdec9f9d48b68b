#pragma once
// Input by name: axes ("Horizontal", "Vertical", "Horizontal_Touch", "Vertical_Touch", ...) and
// keys ("Escape" is the device back key). Sources (SDL events, the on-screen controls, a script)
// write between frames; the frame loop commits once at the start of each frame, so a key that went
// down is seen by GetKeyDown for exactly that one frame.
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"

namespace engine {

class Input {
 public:
  static float GetAxis(std::string_view name);  // 0 for an axis nobody set
  static bool GetKey(std::string_view key);
  static bool GetKeyDown(std::string_view key);
  static bool GetKeyUp(std::string_view key);

  // Sources.
  static void SetAxis(std::string_view name, float value);  // held until changed
  static void PressKey(std::string_view key);
  static void ReleaseKey(std::string_view key);
  static void TapKey(std::string_view key);  // down this frame, up the next
  // Lets go of every key and axis (focus lost, app to the background), and first of everything
  // the release listeners hold (the on-screen controls' fingers).
  static void ReleaseAll();
  static void AddReleaseListener(void (*release)());  // once per function

  static void CommitFrame();  // start of a frame
  static void Reset();        // tests
};

// Commits the input state at the start of every frame.
class InputSystem : public EngineSystem {
 public:
  void BeginFrame() override { Input::CommitFrame(); }
};

}  // namespace engine
