#pragma once
// The services' part of the screen: the consent panel, the stand-in ad service's video overlay,
// and the native utility's toast and exit dialog. Each builder adds its tree under `canvas`;
// BuildServicesCanvas puts all three on a canvas of their own above every other one.
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"

namespace content {

void BuildConsentPanel(engine::Transform* canvas);
void BuildRewardedVideoOverlay(engine::Transform* canvas);
void BuildToastAndExitDialog(engine::Transform* canvas);
engine::GameObject* BuildServicesCanvas();

// Reads the service settings (built-in file, then the player's copy in `dataDir`) and configures
// the stand-ins with them, analytics writing to `dataDir`; returns the system that runs them in
// the frame loop. Headless runs check and log addresses instead of opening them.
std::unique_ptr<engine::EngineSystem> MakeServicesSystem(bool headless, const std::string& dataDir);

}  // namespace content
