#pragma once
// The physics side of the mission scenes: trigger volumes for the spots and marked points, and
// bodies for the cars that collide. Kept free of render headers (see MissionProps.h).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace content::missions {

// A box trigger of `size` whose bottom sits at the object's origin.
void AddTrigger(engine::GameObject* o, const engine::Vector3& size);

// A kinematic body with a box collider, so a car moved by its path pushes what it meets.
void AddKinematicBox(engine::GameObject* o, const engine::Vector3& size);

}  // namespace content::missions
