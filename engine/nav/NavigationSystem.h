#pragma once
// Steps the agents of the active navmesh once a frame, at the start of the frame (before the
// fixed steps), with the frame's scaled time: positions are written before physics and Update
// see them, and a destination set in Update is walked from the next frame on. Agents and the
// active mesh are dropped when the scene unloads; built meshes stay cached.
#include "engine/core/EngineSystem.h"

namespace engine {

class NavigationSystem : public EngineSystem {
 public:
  void BeginFrame() override;
  void SceneUnloaded() override;

  static void Step(float dt);
};

}  // namespace engine
