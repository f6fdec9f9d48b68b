#pragma once
// The robot battles' arenas, each dressed in its own way over the city's walled square: a
// stadium (a striped pitch, stands full of spectators, floodlights), a prison yard (high walls
// under wire, watch towers with searchlights, court lines), a market (tiled ground, stalls under
// striped awnings, crates, lanterns) and a laboratory (a white floor with a glowing ring,
// tanks, pipes, consoles and hazard stripes). Built with the battle's level, so each shows in
// its own battle only; the dressing keeps to the walls and corners, clear of the spawn ring.
#include "content/missions/MissionBuild.h"

namespace content::missions {

// Dresses the arena of `b`'s site ("arena_stadium", "arena_prison", "arena_market" or
// "arena_lab") under a "Dressing" object of the level's group; other sites are left alone.
GameObject* DressArena(LevelBuild& b);

}  // namespace content::missions
