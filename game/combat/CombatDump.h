#pragma once
// The "combat" section of the state dump: living soldiers, enemies and rockets in the scene, and
// the mini-gun's lock, fire and report count.
#include <nlohmann/json.hpp>

namespace game {

struct CombatDump {
  static nlohmann::json Collect();
  static void Register();  // replaces an earlier registration
};

}  // namespace game
