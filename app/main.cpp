// mech-rescue: the game's executable. Parses the command line, sets up logging, saved progress
// and the engine systems, then runs the windowed or the headless loop.
#include <cstdio>
#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessLoop.h"
#include "app/StartupContent.h"
#include "app/Systems.h"
#include "app/WindowedLoop.h"
#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WorkAhead.h"
#include "engine/platform/FrameCap.h"
#include "engine/platform/ResidentMemory.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/LaunchRouting.h"
#include "game/state/TextOptions.h"

int main(int argc, char** argv) {
  std::string error, help;
  auto cl = app::ParseCommandLine(argc, argv, error, help);
  // An empty result has two meanings: with help text it is a request for help, printed to stdout
  // with exit code 0; otherwise the error goes to stderr with code 2.
  if (!cl) {
    if (!help.empty()) {
      std::cout << help;
      return 0;
    }
    std::cerr << "mech-rescue: " << error << "\nRun 'mech-rescue --help' for the options.\n";
    return 2;
  }

  // Added before the content is prepared, so messages logged from there on reach stderr. A
  // string_view need not end in a null character, hence the explicit length.
  engine::Log::AddSink([](engine::LogLevel, std::string_view text) {
    std::fprintf(stderr, "[t=%.3f] %.*s\n", engine::Time::unscaledTime(),
                 static_cast<int>(text.size()), text.data());
  });

  if (!app::PrepareShippedContent(std::cerr)) return 1;

  game::LaunchRouting::Request({cl->level, cl->robot.value_or(0)});
  if (cl->seed) engine::Random::InitState(*cl->seed);

  // The saved settings are applied only once the preferences are open, and before the systems are
  // installed.
  engine::Prefs::Open(cl->dataDir);
  engine::FrameCap::Load();
  game::TextOptions::ApplySaved();
  content::RegisterContent();
  app::InstallSystems(*cl);
  // The code is kept rather than returned at once, so both loops go through the same teardown,
  // with the preferences closed last.
  int code = cl->headless ? app::RunHeadless(*cl) : app::RunWindowed(*cl);
  engine::WorkAhead::Wait();  // before the statics its work fills go
  engine::Log::Info("Resident memory at exit: " + engine::ResidentMemory::Now().Describe());
  app::RemoveSystems();
  engine::Prefs::Close();
  return code;
}
