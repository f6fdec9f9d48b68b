/*
 * Holds one launch request in file-level state and copies it into the run state at most once.
 */
#include "game/flow/LaunchRouting.h"

#include "engine/core/Log.h"
#include "game/state/GameConstants.h"

namespace game {
namespace {
StartRequest requested;
bool applied = false;
}  // namespace

void LaunchRouting::Request(StartRequest request) {
  requested = request;
  applied = false;
}

void LaunchRouting::ApplyOnce() {
  if (applied) return;
  // Marked as used even when no level was asked for; later calls leave the run state alone until
  // Request sets a new one.
  applied = true;
  if (!requested.level) return;
  GameConstants::currentLevel = *requested.level;
  GameConstants::currentRobot = requested.robot;
  GameConstants::PlayLevel = true;
  engine::Log::Info("Starting straight into level " + std::to_string(*requested.level) +
                    " with robot " + std::to_string(requested.robot));
}

}  // namespace game
