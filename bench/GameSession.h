#pragma once
// A benchmark process set up as the binary sets up a headless run: the shipped files found,
// saved progress opened, the content registered and every engine system the binary installs
// (input, UI, navigation, audio on the null device, physics, animation, services, render
// planning on the null backend, and the bot when `autoplay` is set), then booted into a scene.
// Benchmarks share it so that each one times the frame the game really runs.
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/StartupContent.h"
#include "app/Systems.h"
#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/state/GameConstants.h"

namespace bench {

inline constexpr double kFrame = 1.0 / 60;  // the headless loop's frame time

enum class Bot { Off, Plays };

class GameSession {
 public:
  // `scene` is booted into (nullptr boots none); saved progress lives in `dataDir`, or in memory
  // when it is empty.
  explicit GameSession(const char* scene = "GamePlay", const std::string& dataDir = "",
                       Bot bot = Bot::Off) {
    if (!app::PrepareShippedContent(std::cerr)) std::exit(1);
    app::CommandLine cl;
    cl.headless = true;
    cl.autoplay = bot == Bot::Plays;
    cl.dataDir = dataDir;
    engine::Prefs::Open(dataDir);
    content::RegisterContent();
    engine::Runtime::Instance().Reset();
    app::InstallSystems(cl);
    if (scene) {
      engine::Runtime::Instance().Boot(scene);
      engine::Runtime::Instance().Tick(kFrame);
    }
  }
  ~GameSession() {
    engine::Runtime::Instance().Shutdown();
    app::RemoveSystems();
    engine::Runtime::Instance().Reset();
    engine::Prefs::Close();
  }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
};

inline void Play(int frames) {
  for (int i = 0; i < frames; ++i) engine::Runtime::Instance().Tick(kFrame);
}

// Asks for play of `level` (the "GamePlay" reload with that level's handler, HUD and hub) and
// ticks the frame at whose end the reload happens.
inline void EnterPlay(int level) {
  game::GameConstants::currentLevel = level;
  game::GameConstants::PlayLevel = true;
  engine::SceneManager::LoadScene("GamePlay");
  Play(1);
}

}  // namespace bench
