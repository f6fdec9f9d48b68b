#pragma once
// Runs the platform services in the frame loop: at the start of every frame it delivers
// finished web requests, lets the ad service raise its events and collects exited URL
// handlers; at quit it aborts the web requests still running.
#include "engine/core/EngineSystem.h"

namespace engine {

class PlatformSystem : public EngineSystem {
 public:
  PlatformSystem();  // adds the "services" section to the state dump
  ~PlatformSystem() override;
  void BeginFrame() override;
  void Quit() override;
};

// The running platform's name, as reported in feedback mails.
const char* PlatformName();

}  // namespace engine
