#pragma once
// The desktop window and its events (SDL2): a resizable, high-DPI aware window with a GL 3.3 core
// context, vsync, a fullscreen toggle (F11 or Alt+Enter) and a frame-rate cap. Keys go to Input
// by name (the arrow keys and W, A, S, D also drive the axes "Horizontal" and "Vertical"); the
// mouse (pointer 0) and fingers (pointers 1, 2, ...) go to the pointer sink in drawable pixels,
// SDL's mouse events made up from touches being dropped. When the window is minimised, hidden or
// loses focus, or a phone sends the app to the background, the app pauses: every key, axis and
// pointer is released and the pause hook hears it (to mute and save); the loop stops ticking
// the game until the window or the app comes back.
// A window taller than wide (a phone held upright) shows the landscape game turned a quarter
// anticlockwise, for the player to turn the phone a quarter clockwise: the game's frame is the
// window's size swapped, and pointer positions are turned back into it.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/desktop/PadDevices.h"

namespace engine {

struct DesktopConfig {
  std::string title;               // the window caption, named by the app
  int width = 1280, height = 720;  // window points
  bool fullscreen = false;
  bool vsync = true;
  int frameCap = 60;  // frames per second: 30 or 60 (battery); 0: no cap
};

struct PointerSink {
  std::function<void(int id, Vector2 pixels)> down, move, up;
  std::function<void()> releaseAll;
};

class DesktopApp {
 public:
  DesktopApp() = default;
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // Opens the window and makes its GL 3.3 core context current. False with a reason otherwise.
  bool Open(const DesktopConfig& config, std::string& error);
  void Close();

  // Handles every pending event; false once the app is asked to quit (window closed, SDL_QUIT).
  bool PumpEvents();
  // Sleeps until an event arrives or `ms` pass (while paused).
  void WaitForEvents(int ms);
  bool paused() const { return minimised_ || unfocused_ || background_; }

  void SetPauseHook(std::function<void(bool paused)> hook) { pauseHook_ = std::move(hook); }
  void SetPointerSink(PointerSink sink) { pointers_ = std::move(sink); }
  void SetFrameCap(int framesPerSecond);
  int frameCap() const { return frameCap_; }
  void ToggleFullscreen();

  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }
  bool portrait() const { return drawableH_ > drawableW_; }
  // The game's frame in pixels: the drawable size, swapped on a portrait window.
  int frameWidth() const { return portrait() ? drawableH_ : drawableW_; }
  int frameHeight() const { return portrait() ? drawableW_ : drawableH_; }
  // A point of the drawable (pixels, y down) in the game's frame.
  Vector2 ToFrame(Vector2 drawablePixels) const;

  // Shows the frame, then waits out the rest of the frame-cap period.
  void Present();
  // Seconds since the previous call (the first call: since Open).
  double NextFrameTime();
  // Forget time spent paused, so the game resumes exactly where it stopped.
  void ResetFrameTime();

 private:
  void HandleKey(int sym, int mod, bool down, bool repeat);
  void SetPaused(bool minimised, bool unfocused, bool background);
  void UpdateDrawableSize();
  Vector2 MousePixels(int x, int y) const;
  int FingerId(long long finger, bool create);

  void* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
  bool minimised_ = false, unfocused_ = false, background_ = false;
  bool mouseDown_ = false;
  bool fullscreen_ = false;
  int frameCap_ = 60;
  int drawableW_ = 1, drawableH_ = 1;
  uint64_t lastCounter_ = 0, frameStart_ = 0;
  std::map<long long, int> fingers_;
  bool steer_[8] = {};  // held: left, A, right, D, down, S, up, W
  std::function<void(bool)> pauseHook_;
  PointerSink pointers_;
  std::unique_ptr<PadDevices> pads_;
};

}  // namespace engine
