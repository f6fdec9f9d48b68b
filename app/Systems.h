#pragma once
// Wires the engine systems of a run into the frame loop: the real backends for a windowed run,
// the headless ones (null renderer, no sound device) for --headless.
namespace app {

void InstallSystems(bool headless);
void RemoveSystems();

}  // namespace app
