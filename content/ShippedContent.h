#pragma once
// The start-up check of the shipped files: the level table, the combat tuning, the robot's data,
// the robots on sale, the service settings, the English texts and the UI font are read now, so a
// missing or broken one stops the game at start with its name instead of leaving a degraded game
// running.
#include <string>
#include <vector>

namespace content {

// One message per problem, each naming its file; empty when every shipped file is usable.
std::vector<std::string> ShippedContentErrors();

}  // namespace content
