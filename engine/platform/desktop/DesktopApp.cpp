/*
 * Owns the SDL window and its OpenGL context, turns SDL events into key, axis and pointer input,
 * and paces the frames. Open has to succeed before the rest is of use, and Close undoes it, also
 * after a partial failure. PumpEvents feeds HandleKey, the pointer callbacks and SetPaused, which
 * drops held input when a pause begins. Present and NextFrameTime keep separate clock marks, which
 * ResetFrameTime moves together.
 */
#include "engine/platform/desktop/DesktopApp.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameCap.h"
#include "engine/platform/desktop/KeyNames.h"

namespace engine {
namespace {
SDL_Window* Win(void* w) {
  return static_cast<SDL_Window*>(w);
}
}  // namespace

DesktopApp::~DesktopApp() {
  Close();
}

bool DesktopApp::Open(const DesktopConfig& config, std::string& error) {
  // With this off, SDL makes no finger events out of mouse input, so a click arrives once, as a
  // mouse event.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("the video system could not start: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  pads_ = std::make_unique<PadDevices>();
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height, flags);
  if (!window_) {
    // The error text is taken before Close, whose SDL calls could replace it.
    error = std::string("the window could not be opened: ") + SDL_GetError();
    Close();
    return false;
  }
  fullscreen_ = config.fullscreen;
  context_ = SDL_GL_CreateContext(Win(window_));
  if (!context_) {
    error = std::string(
                "no OpenGL 3.3 core context could be made (a GPU driver or Mesa with "
                "OpenGL 3.3 is needed): ") +
            SDL_GetError();
    Close();
    return false;
  }
  if (config.vsync && SDL_GL_SetSwapInterval(1) != 0)
    Log::Info("Vsync is not available; the frame cap paces the frames");
  if (!config.vsync) SDL_GL_SetSwapInterval(0);
  SetFrameCap(config.frameCap);
  UpdateDrawableSize();
  // Both marks start here, so the time spent opening the window does not count as part of the
  // first frame.
  lastCounter_ = frameStart_ = SDL_GetPerformanceCounter();
  return true;
}

void DesktopApp::Close() {
  // The context goes before its window, and both before SDL_Quit. Everything is cleared on the
  // way, so the destructor may call this again after an explicit Close.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(Win(window_));
  context_ = window_ = nullptr;
  pads_.reset();
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
}

void DesktopApp::SetFrameCap(int fps) {
  frameCap_ = FrameCap::Normalize(fps);
}

void DesktopApp::ToggleFullscreen() {
  if (!window_) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(Win(window_), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateDrawableSize();
}

void DesktopApp::UpdateDrawableSize() {
  if (!window_) return;
  SDL_GL_GetDrawableSize(Win(window_), &drawableW_, &drawableH_);
  // At least one pixel each way, so sizes taken from here are never zero.
  drawableW_ = std::max(1, drawableW_), drawableH_ = std::max(1, drawableH_);
}

Vector2 DesktopApp::MousePixels(int x, int y) const {
  // Mouse coordinates are window points; the UI works in drawable pixels (high-DPI).
  int w = 1, h = 1;
  // With a window of 800x600 points and 1600x1200 drawable pixels, the mouse at (100, 50) lands on
  // pixel (200, 100) before ToFrame.
  SDL_GetWindowSize(Win(window_), &w, &h);
  return ToFrame({x * static_cast<float>(drawableW_) / std::max(1, w),
                  y * static_cast<float>(drawableH_) / std::max(1, h)});
}

Vector2 DesktopApp::ToFrame(Vector2 p) const {
  // Turned a quarter anticlockwise, the frame's top edge lies along the window's left edge and
  // its left edge along the window's bottom.
  if (!portrait()) return p;
  // With a 1280x720 drawable, window pixel (100, 200) becomes (520, 100) in a frame 720 wide and
  // 1280 high.
  return {static_cast<float>(drawableH_) - p.y, p.x};
}

// Gives a finger the lowest free number from 1 up, since 0 is the mouse: with 1 and 3 in use, a
// new finger gets 2. Without `create`, an unknown finger gives -1.
int DesktopApp::FingerId(long long finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  int id = 1;
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (auto& [f, used] : fingers_) taken = taken || used == id;
    if (!taken) break;
  }
  fingers_[finger] = id;
  return id;
}

void DesktopApp::SetPaused(bool minimised, bool unfocused, bool background) {
  const bool was = paused();
  minimised_ = minimised, unfocused_ = unfocused, background_ = background;
  // The flags are stored either way, but input is released and the hook called only when paused()
  // flips.
  if (was == paused()) return;
  if (paused()) {
    // Nothing stays held while the player is away: keys, axes, fingers, the mouse.
    Input::ReleaseAll();
    for (bool& a : steer_) a = false;
    // A button or finger let go during the pause leaves nothing behind: a later mouse release
    // matches mouseDown_ and is dropped, and a finger still down is ignored until it touches anew.
    mouseDown_ = false;
    fingers_.clear();
    if (pointers_.releaseAll) pointers_.releaseAll();
  } else {
    // Otherwise the next NextFrameTime would return the whole time away as one frame.
    ResetFrameTime();
  }
  if (pauseHook_) pauseHook_(paused());
}

void DesktopApp::HandleKey(int sym, int mod, bool down, bool repeat) {
  // Repeats are excluded, so holding the keys down does not flip the window back and forth.
  if (down && !repeat && (sym == SDLK_F11 || (sym == SDLK_RETURN && (mod & KMOD_ALT)))) {
    ToggleFullscreen();
    return;
  }
  if (repeat) return;
  const char* name = KeyName(sym);
  if (!name) return;
  if (down)
    Input::PressKey(name);
  else
    Input::ReleaseKey(name);
  if (sym == SDLK_SPACE) down ? Input::PressKey("Jump") : Input::ReleaseKey("Jump");
  // Arrow keys and W, A, S, D drive the joystick axes; the keys themselves reach Input too.
  static constexpr int kSteer[8] = {SDLK_LEFT, SDLK_a, SDLK_RIGHT, SDLK_d,
                                    SDLK_DOWN, SDLK_s, SDLK_UP,    SDLK_w};
  // Entries 2k and 2k+1 are the two keys of direction k: left, right, down, up. Left together with
  // D gives 1 - 1 = 0, and letting go of Left while A is held keeps the axis at -1.
  for (int i = 0; i < 8; ++i) {
    if (kSteer[i] != sym) continue;
    steer_[i] = down;
    auto held = [&](int k) { return steer_[2 * k] || steer_[2 * k + 1] ? 1.f : 0.f; };
    Input::SetAxis("Horizontal", held(1) - held(0));
    Input::SetAxis("Vertical", held(3) - held(2));
  }
}

// Empties the whole queue even after a quit or close event, and only then returns false.
bool DesktopApp::PumpEvents() {
  bool keepGoing = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // An event the pads report as handled goes no further.
    if (pads_ && pads_->Handle(&e, !paused())) continue;
    switch (e.type) {
      case SDL_QUIT:
        keepGoing = false;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            // Each case changes its own flag and passes the other two as they are, so regaining
            // focus does not clear a minimised state.
            SetPaused(true, unfocused_, background_);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            SetPaused(false, unfocused_, background_);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            SetPaused(minimised_, true, background_);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetPaused(minimised_, false, background_);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            UpdateDrawableSize();
            break;
          case SDL_WINDOWEVENT_CLOSE:
            keepGoing = false;
            break;
        }
        break;
      // A phone's app going away and coming back: the same pause as a hidden window. The
      // "will" event already pauses, since the system may stop the app soon after it.
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        SetPaused(minimised_, unfocused_, true);
        break;
      case SDL_APP_WILLENTERFOREGROUND:
        break;  // not drawable yet: resume once it is
      case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(minimised_, unfocused_, false);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (!paused())
          HandleKey(e.key.keysym.sym, e.key.keysym.mod, e.type == SDL_KEYDOWN, e.key.repeat != 0);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // SDL also makes mouse events out of touches; those are skipped because the finger cases
        // below already report them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || paused())
          break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down == mouseDown_) break;
        mouseDown_ = down;
        auto& f = down ? pointers_.down : pointers_.up;
        if (f) f(0, MousePixels(e.button.x, e.button.y));
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_ || paused()) break;
        if (pointers_.move) pointers_.move(0, MousePixels(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (paused()) break;
        // SDL gives finger positions as fractions of the window, so 0.5 across 1600 pixels is 800.
        const Vector2 px = ToFrame({e.tfinger.x * drawableW_, e.tfinger.y * drawableH_});
        const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        // Motion or release of a finger whose press was not seen, such as one cleared by a pause.
        if (id < 0) break;
        if (e.type == SDL_FINGERDOWN && pointers_.down) pointers_.down(id, px);
        if (e.type == SDL_FINGERMOTION && pointers_.move) pointers_.move(id, px);
        if (e.type == SDL_FINGERUP) {
          // The number is free again from here on; the callback still gets the copy in `id`.
          fingers_.erase(e.tfinger.fingerId);
          if (pointers_.up) pointers_.up(id, px);
        }
        break;
      }
      default:
        break;
    }
  }
  return keepGoing;
}

void DesktopApp::WaitForEvents(int ms) {
  // With a null event SDL leaves what arrived in the queue, so PumpEvents still sees it.
  SDL_WaitEventTimeout(nullptr, ms);
}

void DesktopApp::Present() {
  if (window_) SDL_GL_SwapWindow(Win(window_));
  if (frameCap_ > 0) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double period = 1.0 / frameCap_;
    for (;;) {
      const double spent = (SDL_GetPerformanceCounter() - frameStart_) / freq;
      if (spent >= period) break;
      const double left = period - spent;
      // Sleeps to about 1 ms before the deadline, since a sleep may run over, and spins for the
      // rest. At 60 fps with 10 ms spent, 6.67 ms are left: it sleeps 5 ms, then polls the
      // counter.
      if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
    }
  }
  // Taken after the wait, so a late frame does not shorten the next one's period.
  frameStart_ = SDL_GetPerformanceCounter();
}

double DesktopApp::NextFrameTime() {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double dt =
      static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return dt;
}

void DesktopApp::ResetFrameTime() {
  lastCounter_ = frameStart_ = SDL_GetPerformanceCounter();
}

}  // namespace engine
