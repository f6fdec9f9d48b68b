// The windowed game: the desktop window, the GL renderer and real frame times. Each pass handles
// the window's events, ticks the game with the time that really passed (not while the window is
// minimised or in the background), draws and presents. --fixed-step ticks every frame by the
// headless frame time instead, so a slow software renderer plays the same game as a fast one.
// --screenshot saves the frame once the asked seconds of play have passed and quits as a window
// close would; --seconds quits after that much play.
#include "app/WindowedLoop.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "app/DumpWriter.h"
#include "app/HeadlessLoop.h"
#include "app/ScriptRunner.h"
#include "content/audio/SoundLibrary.h"
#include "content/scenes/GamePlayScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WorkAhead.h"
#include "engine/platform/FrameCap.h"
#include "engine/platform/ResidentMemory.h"
#include "engine/platform/desktop/DesktopApp.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiSystem.h"

namespace app {
using namespace engine;

namespace {
// The frame follows the window; a portrait window gets the landscape frame, shown turned.
void FitFrame(const DesktopApp& desktop, RenderSystem& render) {
  render.SetViewport(desktop.frameWidth(), desktop.frameHeight());
  render.renderer().backend().SetWindowSize(desktop.drawableWidth(), desktop.drawableHeight());
  UiSystem::SetWindowSize(desktop.frameWidth(), desktop.frameHeight());
}

double Megabytes(int64_t bytes) {
  return static_cast<double>(bytes) / (1024 * 1024);
}

// What the game asked the GL driver to hold: with a GPU driver it lives in video memory, with a
// software rasterizer in this process.
void LogGlMemory(const GpuMemoryTally& gl) {
  char line[200];
  const GpuMemory& now = gl.current();
  const GpuMemory& peak = gl.peak();
  std::snprintf(line, sizeof line,
                "GL objects held: now %.1f MB, peak %.1f MB (textures %.1f MB, buffers %.1f MB, "
                "render targets %.1f MB)",
                Megabytes(now.total()), Megabytes(peak.total()), Megabytes(peak.textures),
                Megabytes(peak.buffers), Megabytes(peak.targets));
  Log::Info(line);
}
}  // namespace

int RunWindowed(const CommandLine& cl) {
  // Scripts drive the window too (tours, screenshots of any screen); they follow real time here.
  std::optional<ScriptRunner> runner;
  int dumps = 0;
  if (!cl.scriptFile.empty()) {
    std::string scriptError;
    auto script = Script::Load(cl.scriptFile, scriptError);
    if (!script) {
      std::cerr << "mech-rescue: script error: " << scriptError << "\n";
      return 2;
    }
    runner.emplace(std::move(*script), [&] {
      if (!cl.dumpFile.empty()) WriteDump(NumberedDumpPath(cl.dumpFile, ++dumps));
    });
  }
  // The sounds, and the looks of the menu's first frame, are made while the window opens and the
  // first scenes are built.
  content::MakeMenuStageLooksInBackground();
  content::SoundLibrary::PrepareAllInBackground();
  RenderSystem* render = RenderSystem::Instance();
  if (!render) {
    std::cerr << "mech-rescue: no renderer is installed\n";
    return 1;
  }
  DesktopConfig config;
  config.title = "Mech Rescue";
  config.width = cl.windowWidth, config.height = cl.windowHeight;
  config.frameCap = FrameCap::Get();
  DesktopApp desktop;
  std::string error;
  if (!desktop.Open(config, error)) {
    std::cerr << "mech-rescue: " << error << "\n";
    return 1;
  }
  // What the window and the GL driver take before the game makes a GL object of its own.
  Log::Info("Resident memory with the GL context: " + ResidentMemory::Now().Describe());
  auto backend = CreateGlBackend(error);
  if (!backend) {
    std::cerr << "mech-rescue: the OpenGL renderer could not start: " << error << "\n";
    return 1;
  }
  render->renderer().SetBackend(std::move(backend));
  FitFrame(desktop, *render);
  desktop.SetPointerSink({[](int id, Vector2 p) { UiSystem::PointerDown(id, p); },
                          &UiSystem::PointerMove, &UiSystem::PointerUp,
                          &UiSystem::ReleaseAllPointers});
  // In the background the game is paused and so is its sound; progress is saved to the store
  // file, since a phone may end an app it has sent away.
  desktop.SetPauseHook([](bool paused) {
    AudioSystem::SetPaused(paused);
    if (paused) Prefs::Save();
  });

  Runtime& rt = Runtime::Instance();
  int exitCode = 0;
  WorkAhead::Wait();  // the frames draw what it made, and no frame shares the looks in the making
  if (!rt.Boot("Start")) {
    std::cerr << "mech-rescue: the start scene is missing\n";
    exitCode = 1;
  }
  const bool wantShot = !cl.screenshotFile.empty();
  desktop.ResetFrameTime();
  int shownLoad = -1;  // the scene load whose first frame was shown last
  while (exitCode == 0) {
    if (!desktop.PumpEvents() || rt.quitRequested()) break;
    if (desktop.paused()) {
      desktop.WaitForEvents(100);
      continue;
    }
    FitFrame(desktop, *render);
    if (runner) {
      auto status = runner->Advance(Time::unscaledTime());
      if (status == ScriptRunner::Status::Error) {
        std::cerr << "mech-rescue: script error: " << runner->error() << "\n";
        exitCode = 2;
        break;
      }
      if (status == ScriptRunner::Status::Quit) break;
    }
    desktop.SetFrameCap(FrameCap::Get());  // the settings may have changed it
    // Each scene's first frame on screen is logged: start-up is timed up to the menu's.
    const int load = SceneManager::LoadCount();
    const std::string firstOf = load != shownLoad ? SceneManager::ActiveSceneName() : "";
    const double frameTime = desktop.NextFrameTime();
    rt.Tick(cl.fixedStep ? kHeadlessFrameTime : frameTime);
    if (wantShot && Time::unscaledTime() + 1e-9 >= cl.screenshotAt) {
      if (!SaveScreenshot(render->renderer().backend(), cl.screenshotFile, error)) {
        std::cerr << "mech-rescue: the screenshot failed: " << error << "\n";
        exitCode = 1;
      } else {
        Log::Info("Screenshot saved to " + cl.screenshotFile);
      }
      break;
    }
    if (cl.seconds && Time::unscaledTime() + 1e-9 >= *cl.seconds) break;
    desktop.Present();
    if (load != shownLoad) {
      shownLoad = load;
      Log::Info("First frame of \"" + firstOf + "\" shown");
    }
  }
  if (!cl.dumpFile.empty()) WriteDump(cl.dumpFile);
  LogGlMemory(render->renderer().backend().memory());
  rt.Shutdown();
  render->renderer().SetBackend(nullptr);  // GL objects go while the context still exists
  desktop.Close();
  return exitCode;
}

}  // namespace app
