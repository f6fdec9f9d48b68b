#pragma once
// Templates (prefabs) and object removal. A template is a builder that makes a fresh object tree
// in the current scene and returns its root; Instantiate places it and then runs its hooks.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

using Template = std::function<GameObject*(Transform* parent)>;

class Templates {
 public:
  static void Register(std::string name, Template builder);
  static const Template* Get(std::string_view name);  // null when unknown
};

GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Null, with a log line, when no template has that name.
GameObject* Instantiate(std::string_view templateName, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

// Removes the object (and children) at the end of the frame, or after `delay` s of game time.
void Destroy(GameObject* object, float delay = 0);

}  // namespace engine
