#include "content/combat/CombatSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace content {
namespace {

using nlohmann::json;

template <typename T>
void Read(const json& obj, const char* key, T& out, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) return void(out = it->get<bool>());
  } else {
    if (it->is_number()) return void(out = it->get<T>());
  }
  engine::Log::Error(where + ": \"" + key + "\" has the wrong type; using the built-in value");
}

FighterSettings ReadFighter(const json& doc, const char* name, FighterSettings s,
                            const std::string& path) {
  auto it = doc.find(name);
  if (it == doc.end() || !it->is_object()) return s;
  const json& o = *it;
  const std::string where = path + ": " + name;
  for (auto [key, field] : {std::pair{"hitPoints", &s.hitPoints},
                            {"BodyDestroyTime", &s.BodyDestroyTime},
                            {"timeForTransition", &s.timeForTransition},
                            {"runSpeed", &s.runSpeed},
                            {"walkSpeed", &s.walkSpeed},
                            {"eyeHeight", &s.eyeHeight},
                            {"targetEyeHeight", &s.targetEyeHeight},
                            {"attackRange", &s.attackRange},
                            {"shootRange", &s.shootRange},
                            {"listenRange", &s.listenRange},
                            {"delayShootTime", &s.delayShootTime},
                            {"shotDuration", &s.shotDuration},
                            {"randShotDelay", &s.randShotDelay},
                            {"inaccuracy", &s.inaccuracy},
                            {"fireRate", &s.fireRate},
                            {"damage", &s.damage},
                            {"force", &s.force},
                            {"scale", &s.scale},
                            {"agentRadius", &s.agentRadius}})
    Read(o, key, *field, where);
  Read(o, "burstShots", s.burstShots, where);
  Read(o, "randomShots", s.randomShots, where);
  Read(o, "huntPlayer", s.huntPlayer, where);
  // Values that would stop the machinery or divide by zero fall back as well.
  const FighterSettings fallback;
  if (s.hitPoints <= 0 || s.fireRate <= 0 || s.scale <= 0 || s.burstShots < 0 ||
      s.randomShots < 0) {
    engine::Log::Error(where +
                       ": hit points, fire rate and scale must be positive and shot "
                       "counts not negative; using the built-in values");
    s.hitPoints = s.hitPoints > 0 ? s.hitPoints : fallback.hitPoints;
    s.fireRate = s.fireRate > 0 ? s.fireRate : fallback.fireRate;
    s.scale = s.scale > 0 ? s.scale : fallback.scale;
    s.burstShots = std::max(s.burstShots, 0);
    s.randomShots = std::max(s.randomShots, 0);
  }
  return s;
}

// Bigger, tougher and heavier-hitting than a soldier, and hunting from the start.
FighterSettings BuiltInEnemyRobot() {
  FighterSettings r;
  r.hitPoints = 900;
  r.BodyDestroyTime = 6;
  r.timeForTransition = 0.3f;
  r.runSpeed = 5;
  r.walkSpeed = 2;
  r.eyeHeight = 3.6f;
  r.attackRange = 60;
  r.shootRange = 40;
  r.listenRange = 60;
  r.huntPlayer = true;
  r.delayShootTime = 0.4f;
  r.shotDuration = 0.6f;
  r.inaccuracy = 1.1f;
  r.fireRate = 0.12f;
  r.burstShots = 5;
  r.randomShots = 4;
  r.damage = 0.5f;
  r.force = 6;
  r.scale = 2.4f;
  r.agentRadius = 0.5f;
  return r;
}

}  // namespace

CombatSettings CombatSettings::Load(const std::string& path) {
  CombatSettings settings;
  settings.enemyRobot = BuiltInEnemyRobot();
  std::ifstream in(path);
  if (!in) {
    engine::Log::Error(path + ": cannot be read; using the built-in enemy settings");
    return settings;
  }
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Error(path + ": is not a JSON object; using the built-in enemy settings");
    return settings;
  }
  settings.soldier = ReadFighter(doc, "soldier", settings.soldier, path);
  settings.enemyRobot = ReadFighter(doc, "enemyRobot", settings.enemyRobot, path);
  return settings;
}

const CombatSettings& CombatSettings::Shipped() {
  static const CombatSettings settings = Load(std::string(MR_CONTENT_DATA_DIR) + "/combat.json");
  return settings;
}

}  // namespace content
