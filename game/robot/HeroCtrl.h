#pragma once
// The robot's motion controller. The missions only switch it off (the final spot freezes the
// robot); the robot's own branch supplies the full controller under this name.
#include "game/Prelude.h"

namespace game {

class HeroCtrl : public Component {};

}  // namespace game
