#pragma once
// The props of the mission scenes, built from the renderer's procedural shapes: people, cars,
// blocks, fire and smoke, blasts and the cut-scene cameras. Kept free of render headers so the
// scene files can also include the physics ones.
#include <string>
#include <vector>

#include "content/city/Shapes.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animation;
}

namespace content::missions {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

engine::Quaternion Yaw(float degrees);

// An object at a pose (yaw about Y), empty.
GameObject* Place(Transform* parent, const std::string& name, const Pose& pose, bool active = true);

// A coloured box standing on the ground at `position`.
GameObject* Block(Transform* parent, const std::string& name, const Vector3& position,
                  const Vector3& size, Color colour, float yaw = 0);

// A person (1.8 m) standing, or lying on the ground with the head along the pose's yaw.
GameObject* Person(Transform* parent, const std::string& name, const Pose& pose, Color shirt,
                   bool lying = false);

// A 4.4 m car with four wheels; each wheel carries an Animation playing "spin" (its players are
// appended to `wheels` when given).
GameObject* Car(Transform* parent, const std::string& name, const Pose& pose, Color body,
                std::vector<engine::Animation*>* wheels = nullptr);

// A burnt-out car: black body, no wheels turning.
GameObject* Wreck(Transform* parent, const std::string& name, const Pose& pose);

// Fire with rising smoke, about `scale` metres across.
GameObject* Fire(Transform* parent, const std::string& name, const Vector3& position,
                 float scale = 3);

// An explosion, fired when the object is switched on: a flash, a fire ball, a shock ring, debris
// and a smoke cloud; then the fire burns on.
GameObject* Blast(Transform* parent, const std::string& name, const Vector3& position);

// A light bar on `vehicle`'s roof, `roof` metres up, flashing `first` and `second` in turn
// (ambulances, fire engines, patrol cars).
GameObject* EmergencyLights(GameObject& vehicle, float roof, Color first, Color second);

// The look of a place to reach, at its parent's origin: a translucent glowing beam standing on a
// ring on the ground, one mesh on the object itself (a spot that is done switches it off), faded
// while it is in the way of the robot.
GameObject* Beacon(Transform* parent, const std::string& name, Color colour);

// A place's marker on the HUD's map, at its parent's origin: shown while the object is active.
GameObject* MapPoint(Transform* parent, const std::string& name, Color colour);

// A lamp post whose lamp pulses while the post's Animator is on (it starts switched off).
GameObject* SignalLamp(Transform* parent, const std::string& name, const Vector3& position,
                       Color light);

// A camera of depth 10 at `eye` looking at `target`: while it is on it films instead of the
// follow camera.
GameObject* CutSceneCamera(Transform* parent, const std::string& name, const Vector3& eye,
                           const Vector3& target);

}  // namespace content::missions
