// The desktop app's event handling against a real SDL window on a virtual X server: keys and
// pointers reach their sinks, touch-made mouse events are dropped, and losing focus or being
// minimised pauses with everything released. The outer test starts this binary under xvfb-run
// with MR_INSIDE_XVFB set, which runs the inner test.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/desktop/DesktopApp.h"
#include "tests/support/Xvfb.h"

using namespace engine;

namespace {

// Taken by value because SDL_PushEvent wants a non-const pointer; SDL copies the event into its
// queue, so the local may go away.
void Push(SDL_Event e) {
  SDL_PushEvent(&e);
}
// Only the key code is filled in and the scan code stays zero, so these events work only while the
// app goes by keysym.sym.
SDL_Event Key(SDL_Keycode sym, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  return e;
}
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
SDL_Event App(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}
// SDL marks mouse events it makes from touches with which = SDL_TOUCH_MOUSEID; other values stand
// for real mice.
SDL_Event Mouse(bool down, Uint32 which, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x, e.button.y = y;
  return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

}  // namespace

TEST(DesktopAppInsideX, ForwardsInputAndPausesWhileAwayWithEverythingReleased) {
  if (!std::getenv("MR_INSIDE_XVFB")) GTEST_SKIP() << "started under xvfb-run by DesktopApp.*";
  // Input is static state, so keys left by another test in this process have to go first.
  Input::Reset();
  DesktopApp app;
  std::string error;
  DesktopConfig config;
  config.vsync = false;
  ASSERT_TRUE(app.Open(config, error)) << error;
  std::vector<std::string> pointer;
  std::vector<bool> pauses;
  // Makes one sink callback per label. The label is captured by value because the parameter ends
  // with this call, while the event list is captured by reference and must outlive its use by app.
  // Coordinates are cut to whole numbers so that the text compares exactly.
  auto log = [&](const char* what) {
    return [&pointer, what](int id, Vector2 p) {
      pointer.push_back(std::string(what) + " " + std::to_string(id) + " " +
                        std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(p.y)));
    };
  };
  app.SetPointerSink(
      {log("down"), log("move"), log("up"), [&] { pointer.push_back("release all"); }});
  app.SetPauseHook([&](bool p) { pauses.push_back(p); });
  // Handles whatever events opening the window caused; pauses is then cleared so that only changes
  // made by the test are counted.
  ASSERT_TRUE(app.PumpEvents());
  ASSERT_FALSE(app.paused());
  pauses.clear();

  Push(Key(SDLK_w, true));
  Push(Key(SDLK_UP, true));
  Push(Key(SDLK_SPACE, true));
  Push(Mouse(true, SDL_TOUCH_MOUSEID, 5, 5));  // made up from a touch: not counted twice
  Push(Mouse(true, 0, 100, 50));
  Push(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  Push(Finger(SDL_FINGERDOWN, 88, 0.25f, 0.5f));
  Push(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  ASSERT_TRUE(app.PumpEvents());
  // The GetKey checks come after CommitFrame, whereas the axis checks further down follow
  // PumpEvents directly.
  Input::CommitFrame();
  EXPECT_TRUE(Input::GetKey("W"));
  EXPECT_TRUE(Input::GetKey("Space"));
  EXPECT_TRUE(Input::GetKey("Jump"));
  EXPECT_TRUE(Input::GetKey("UpArrow"));
  EXPECT_EQ(Input::GetAxis("Vertical"), 1) << "W and the up arrow both steer forwards";
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  // Two keys drive the same axis, so letting go of one must not stop the other.
  Push(Key(SDLK_UP, false));
  Push(Key(SDLK_a, true));
  ASSERT_TRUE(app.PumpEvents());
  EXPECT_EQ(Input::GetAxis("Vertical"), 1) << "W is still held";
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
  Push(Key(SDLK_a, false));
  ASSERT_TRUE(app.PumpEvents());
  // The mouse is pointer 0, and fingers get 1 and 2 in order of touch, whatever their SDL ids.
  // Fractions are scaled to pixels: 0.25 and 0.5 become 320 and 360 in a 1280 x 720 window. The
  // event at 5,5 does not appear.
  const std::vector<std::string> expected = {"down 0 100,50", "down 1 640,360", "down 2 320,360",
                                             "up 1 640,360"};
  EXPECT_EQ(pointer, expected);

  // The desktop window's ways of going away and a phone's, each with its way back (a phone's
  // "will enter foreground" comes before the app can draw, so it does not resume yet).
  struct Away {
    const char* name;
    std::vector<SDL_Event> leave, back;
  } aways[] = {
      {"focus", {Window(SDL_WINDOWEVENT_FOCUS_LOST)}, {Window(SDL_WINDOWEVENT_FOCUS_GAINED)}},
      {"minimise", {Window(SDL_WINDOWEVENT_MINIMIZED)}, {Window(SDL_WINDOWEVENT_RESTORED)}},
      {"hide", {Window(SDL_WINDOWEVENT_HIDDEN)}, {Window(SDL_WINDOWEVENT_SHOWN)}},
      {"phone background",
       {App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERBACKGROUND)},
       {App(SDL_APP_WILLENTERFOREGROUND), App(SDL_APP_DIDENTERFOREGROUND)}},
      {"phone background, told late",
       {App(SDL_APP_DIDENTERBACKGROUND)},
       {App(SDL_APP_DIDENTERFOREGROUND)}},
  };
  for (const Away& a : aways) {
    SCOPED_TRACE(a.name);
    pointer.clear();
    pauses.clear();
    // Each round leaves with a key and a finger held, so there is something to release. Neither
    // gets an up event from the test.
    Push(Key(SDLK_w, true));
    Push(Finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f));
    ASSERT_TRUE(app.PumpEvents());
    Input::CommitFrame();
    // All leaving events are queued before one pump, so the two phone events arrive together and
    // must still make a single pause.
    for (const SDL_Event& e : a.leave) Push(e);
    ASSERT_TRUE(app.PumpEvents());
    EXPECT_TRUE(app.paused());
    Input::CommitFrame();
    EXPECT_FALSE(Input::GetKey("W")) << "held keys are let go";
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_EQ(pointer.back(), "release all");
    Push(Key(SDLK_a, true));  // while away, nothing gets through
    ASSERT_TRUE(app.PumpEvents());
    Input::CommitFrame();
    EXPECT_FALSE(Input::GetKey("A"));
    // Tests every returning event but the last. Lists with one event skip the loop; for the phone,
    // the "will enter" event must leave the app paused.
    for (size_t i = 0; i + 1 < a.back.size(); ++i) {
      Push(a.back[i]);
      ASSERT_TRUE(app.PumpEvents());
      EXPECT_TRUE(app.paused()) << "not back before the last event";
    }
    Push(a.back.back());
    ASSERT_TRUE(app.PumpEvents());
    EXPECT_FALSE(app.paused());
    // Exactly one pause and one resume per round, however many events made up the change.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  }

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  // A false return is how PumpEvents tells its caller to stop.
  EXPECT_FALSE(app.PumpEvents());
}

TEST(DesktopApp, ForwardsInputAndPausesOnFocusLossUnderXvfb) {
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "no xvfb-run";
  // Inside the inner run this test skips itself; otherwise it would start yet another copy of the
  // binary.
  if (std::getenv("MR_INSIDE_XVFB")) GTEST_SKIP();
  EXPECT_EQ(testing_support::RunOwnTestsUnderXvfb("DesktopAppInsideX.*"), 0);
}
