#pragma once
// The HUD's map: the robot at the centre with the camera's heading up, a blip for each place the
// mission marks (MapMarker) and for each living enemy in range. A marked place beyond the range
// sits on the rim in its direction, so the player always sees which way to go; enemies beyond it
// are not shown. Blips come from fixed pools: no allocation while playing.
#include <vector>

#include "game/Prelude.h"

namespace engine {
class Image;
}

namespace game {

class NPCRegistry;

class MiniMap : public Component {
 public:
  Transform* player = nullptr;  // the robot
  Transform* view = nullptr;    // the camera; its heading is the map's up
  float range = 120;            // metres from the centre to the rim
  float radius = 115;           // canvas units from the centre to the rim, for blip centres
  std::vector<Image*> markerBlips;
  std::vector<Image*> enemyBlips;

  void Start() override;
  void LateUpdate() override;

 private:
  // Where `world` lies on the map; false when beyond the range (then on the rim).
  bool ToMap(const Vector3& world, Vector2& at) const;

  NPCRegistry* enemies_ = nullptr;
};

}  // namespace game
