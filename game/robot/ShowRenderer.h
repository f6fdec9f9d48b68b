#pragma once
// Shows or hides the mesh of a weapon object (the first renderer on it or below it); a null
// object is left alone. Kept apart so motion code need not see the renderer's headers.
#include "game/Prelude.h"

namespace game {

void ShowRenderer(GameObject* object, bool show);

}  // namespace game
