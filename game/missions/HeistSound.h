#pragma once
// The cut-scene sound of the heist and criminal-trio openings. Each level record names its own
// (the handler's `heistSound`): 1 to 4 or 6 to 9, 0 for none.
namespace game {

// Switches cut-scene sound `sound` on (volume and play) or off (pause).
void SwitchHeistSound(int sound, bool check);

}  // namespace game
