/*
 * Keeps a process-wide table of named builders and runs one to put a new object tree into the
 * current scene. The build is bracketed by the scene's BeginBuild and EndBuild, so the tree is
 * linked and placed before its components get Awake or OnEnable. Removal is handed on to the
 * object's own scene.
 */
#include "engine/core/Object.h"

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
std::map<std::string, Template, std::less<>>& Registry() {
  static std::map<std::string, Template, std::less<>> r;
  return r;
}
}  // namespace

void Templates::Register(std::string name, Template builder) {
  // Registering a name again replaces the builder inside the same map entry, so a pointer from an
  // earlier Get sees the new one.
  Registry()[std::move(name)] = std::move(builder);
}

const Template* Templates::Get(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  Scene* scene = Scene::Current();
  if (!scene || !t) return nullptr;
  scene->BeginBuild();
  GameObject* root = t(parent);
  if (root) {
    if (parent && root->transform().parent() != parent) root->transform().SetParent(parent, false);
    root->transform().SetPositionAndRotation(position, rotation);
  }
  // Runs even when the builder returned null, because the build depth must come back to where it
  // was.
  scene->EndBuild();
  return root;
}

GameObject* Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  const Template* t = Templates::Get(name);
  if (!t) {
    Log::Error("No template named '" + std::string(name) + "'");
    return nullptr;
  }
  return Instantiate(*t, position, rotation, parent);
}

void Destroy(GameObject* object, float delay) {
  if (object) object->scene().Destroy(*object, delay);
}

}  // namespace engine
