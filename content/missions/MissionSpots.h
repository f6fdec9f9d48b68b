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

// A body rolling along the ground at `velocity` without gravity or friction (its box, of
// `size`, clears the ground by a few centimetres) until something makes it kinematic.
void AddRollingBox(engine::GameObject* o, const engine::Vector3& size,
                   const engine::Vector3& velocity);

}  // namespace content::missions
