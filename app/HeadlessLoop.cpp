/*
 * Plays the game in fixed steps with no window, as fast as the machine allows. Before each tick
 * the script runs its due commands, then the end conditions are checked, so a run can end without
 * another frame. The final dump is written while the scene is still up, before the shutdown, and
 * after a script error too.
 */
#include "app/HeadlessLoop.h"

#include <iostream>
#include <optional>

#include "app/DumpWriter.h"
#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace app {
using namespace engine;

int RunHeadless(const CommandLine& cl) {
  std::optional<ScriptRunner> runner;
  int dumps = 0;
  if (!cl.scriptFile.empty()) {
    std::string error;
    auto script = Script::Load(cl.scriptFile, error);
    if (!script) {
      std::cerr << "mech-rescue: script error: " << error << "\n";
      return 2;
    }
    runner.emplace(std::move(*script), [&] {
      if (!cl.dumpFile.empty()) WriteDump(NumberedDumpPath(cl.dumpFile, ++dumps));
    });
  }

  Runtime& rt = Runtime::Instance();
  if (!rt.Boot("Start")) {
    std::cerr << "mech-rescue: the start scene is missing\n";
    return 1;
  }
  int64_t frames = 0;
  int exitCode = 0;
  bool scriptDone = !runner;
  for (;;) {
    // Multiplied from the frame count, not summed, so rounding does not build up: 120 frames give
    // 2 s.
    const double played = static_cast<double>(frames) * kHeadlessFrameTime;
    if (runner && !scriptDone) {
      auto status = runner->Advance(played);
      if (status == ScriptRunner::Status::Error) {
        std::cerr << "mech-rescue: script error: " << runner->error() << "\n";
        exitCode = 2;
        break;
      }
      if (status == ScriptRunner::Status::Quit) break;
      scriptDone = status == ScriptRunner::Status::Finished;
    }
    // With --seconds the time alone decides, and a finished script lets the game play on; 0.5
    // stops after 30 frames.
    if (cl.seconds) {
      if (played + 1e-9 >= *cl.seconds) break;
    } else if (scriptDone) {
      break;
    }
    if (rt.quitRequested()) break;
    // Frames are planned only for the dump that may follow them.
    if (RenderSystem* render = RenderSystem::Instance(); render && !cl.dumpFile.empty()) {
      const double next = static_cast<double>(frames + 1) * kHeadlessFrameTime;
      if ((runner && !scriptDone && runner->EndsOrDumpsBy(next)) ||
          (cl.seconds && next + 1e-9 >= *cl.seconds) || (!cl.seconds && scriptDone))
        render->PlanNextFrame();
    }
    rt.Tick(kHeadlessFrameTime);
    ++frames;
  }
  if (!cl.dumpFile.empty()) WriteDump(cl.dumpFile);
  rt.Shutdown();
  return exitCode;
}

}  // namespace app
