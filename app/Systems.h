#pragma once
// Wires the engine systems of a run into the frame loop: the real backends for a windowed run,
// the headless ones (null renderer, no sound device) for --headless.
#include "app/CommandLine.h"

namespace app {

// Reads the run's mode, --autoplay and the data folder from `cl`.
void InstallSystems(const CommandLine& cl);
void RemoveSystems();

}  // namespace app
