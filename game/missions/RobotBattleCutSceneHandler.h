#pragma once
// Marks the opening scene of a robot battle; it has no behaviour of its own.
#include "game/Prelude.h"

namespace game {

class RobotBattleCutSceneHandler : public Component {};

}  // namespace game
