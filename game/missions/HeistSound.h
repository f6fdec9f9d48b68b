#pragma once
// The cut-scene sound of the heist and criminal-trio openings, chosen by the current level.
namespace game {

// 6 for levels 3 and 11, 7 for levels 4 and 7, 9 for every other level.
int HeistSoundFor(int level);

// Switches that level's sound on (volume and play) or off (pause) for the run state's level.
void SwitchHeistSound(bool check);

}  // namespace game
