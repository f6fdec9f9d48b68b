#pragma once
// Every mission spot shows its look through the mesh of its second child; a spot that has done
// its work hides that mesh.
#include "game/Prelude.h"

namespace game {

// Switches off the mesh renderer of `spot`'s second child (if the spot has one).
void HideSpotMesh(GameObject& spot);

// The robot is the object tagged "Player"; spots react to nothing else.
bool IsPlayer(const GameObject& entering);

}  // namespace game
