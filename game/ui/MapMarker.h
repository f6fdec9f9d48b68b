#pragma once
// A place the HUD's map shows while this object is active: a mission's beacon (pick-up, drop,
// safe spot, the training's marked points), in the beacon's colour.
#include <vector>

#include "engine/render/EnabledRegistry.h"
#include "game/Prelude.h"

namespace game {

class MapMarker : public Component {
 public:
  Color colour{1, 1, 1, 1};

  static const std::vector<MapMarker*>& Shown() { return EnabledRegistry<MapMarker>::All(); }

  void OnEnable() override { EnabledRegistry<MapMarker>::Add(this); }
  void OnDisable() override { EnabledRegistry<MapMarker>::Remove(this); }
};

}  // namespace game
