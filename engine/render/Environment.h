#pragma once
// The look of the world around the geometry: the sky gradient, ambient light and distance fog.
// The first enabled Environment on an active object applies; without one the defaults below do.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/EnabledRegistry.h"

namespace engine {

struct EnvironmentSettings {
  Color skyTop{0.25f, 0.45f, 0.78f, 1};
  Color skyHorizon{0.72f, 0.82f, 0.92f, 1};
  Color ground{0.36f, 0.36f, 0.38f, 1};
  Color ambientSky{0.52f, 0.58f, 0.68f, 1};    // ambient from above
  Color ambientGround{0.3f, 0.28f, 0.26f, 1};  // ambient from below
  bool fog = true;
  Color fogColor{0.72f, 0.8f, 0.9f, 1};
  float fogStart = 80;
  float fogEnd = 600;
};

class Environment : public Component {
 public:
  EnvironmentSettings settings;
  static EnvironmentSettings CurrentSettings() {
    Environment* e = EnabledRegistry<Environment>::First();
    return e ? e->settings : EnvironmentSettings{};
  }

  void OnEnable() override { EnabledRegistry<Environment>::Add(this); }
  void OnDisable() override { EnabledRegistry<Environment>::Remove(this); }
};

}  // namespace engine
