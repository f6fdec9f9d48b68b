// Kept apart from MissionTestKit.h so the mission tests need not all include the render headers.
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace missions_test {
using namespace engine;

Component* AddMesh(GameObject& o) {
  return o.AddComponent<MeshRenderer>();
}

}  // namespace missions_test
