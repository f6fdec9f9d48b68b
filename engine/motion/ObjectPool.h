#pragma once
// Named pools of template instances for short-lived objects (shell casings): Spawn reuses an
// instance that was despawned (deactivated) or makes a new one from the template registered
// under the pool's name. A reused instance keeps its components' state and gets OnEnable again.
// Pools hold instances of the current scene only; a scene load empties them.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class ObjectPool {
 public:
  // Null, with a log line, when no template has that name.
  static GameObject* Spawn(std::string_view templateName, const Vector3& position,
                           const Quaternion& rotation);
  // Deactivates a spawned instance for later reuse; an object no pool made is left alone.
  static void Despawn(GameObject* instance);
  // Makes instances up front so that the first spawns cost no building.
  static void Prewarm(std::string_view templateName, int count);

  static int Size(std::string_view templateName);       // live instances, in use or not
  static int Available(std::string_view templateName);  // despawned, ready for reuse
};

}  // namespace engine
