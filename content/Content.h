#pragma once
// Registers every scene and template of the game with the engine.
namespace content {

void RegisterContent();

}  // namespace content
