#pragma once
// Puts the city's static renderers (one per city material, see CityGeometry) under its object the
// first time it is switched on, so the menus never pay for the city's meshes and textures: they
// are made on the first entry into play and shared by every later one.
#include "content/city/CityPlan.h"
#include "engine/core/Component.h"

namespace content {

class CityLook : public engine::Component {
 public:
  const CityPlan* plan = nullptr;
  void OnEnable() override;

 private:
  bool placed_ = false;
};

}  // namespace content
