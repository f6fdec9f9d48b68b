// Kept apart from MissionTestKit.h: the render headers do not mix with the physics ones.
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace missions_test {
using namespace engine;

Component* AddMesh(GameObject& o) {
  return o.AddComponent<MeshRenderer>();
}

}  // namespace missions_test
