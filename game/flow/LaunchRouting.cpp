#include "game/flow/LaunchRouting.h"

#include "engine/core/LaunchOptions.h"
#include "engine/core/Log.h"
#include "game/state/GameConstants.h"

namespace game {
namespace {
bool applied = false;
}

void LaunchRouting::ApplyOnce() {
  if (applied) return;
  applied = true;
  const auto& options = engine::LaunchOptions::Current();
  if (!options.level) return;
  GameConstants::currentLevel = *options.level;
  GameConstants::currentRobot = options.robot;
  GameConstants::PlayLevel = true;
  engine::Log::Info("Starting straight into level " + std::to_string(*options.level) +
                    " with robot " + std::to_string(options.robot));
}

void LaunchRouting::ResetForTests() {
  applied = false;
}

}  // namespace game
