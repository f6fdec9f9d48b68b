#pragma once
// The scene's sun: shines along its transform's +Z. The first enabled one on an active object
// lights the scene; it casts shadows over `shadowDistance` metres around the camera's view.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/EnabledRegistry.h"

namespace engine {

class DirectionalLight : public Component {
 public:
  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1.1f;
  bool shadows = true;
  float shadowStrength = 0.7f;  // 0: no darkening, 1: black shadows
  float shadowDistance = 120;

  static DirectionalLight* Current() { return EnabledRegistry<DirectionalLight>::First(); }

  void OnEnable() override { EnabledRegistry<DirectionalLight>::Add(this); }
  void OnDisable() override { EnabledRegistry<DirectionalLight>::Remove(this); }
};

}  // namespace engine
