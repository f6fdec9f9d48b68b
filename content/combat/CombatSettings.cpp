/*
 * Loads fighter tuning from a JSON object into plain structs. Load opens and parses the file,
 * ReadFighter fills one fighter from its named section, and Read checks and converts a single
 * value. All three add to one error list and carry on, so a single run shows every bad key in both
 * sections. A field that fails keeps the default from its struct, which is why callers must look
 * at `errors` before relying on the values.
 */
#include "content/combat/CombatSettings.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/ContentFinder.h"
#include "engine/core/Log.h"

namespace content {
namespace {

using nlohmann::json;

// Picks its checks by the field's type at compile time. Each success or range error returns early,
// so reaching the end means the JSON type did not match.
template <typename T>
void Read(const json& obj, const char* key, T& out, const std::string& where,
          std::vector<std::string>& errors) {
  auto it = obj.find(key);
  if (it == obj.end()) return errors.push_back(where + ": \"" + key + "\" is missing");
  // Numbers outside the field's type are refused rather than converted: the conversion would
  // wrap or be undefined.
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) return void(out = it->get<bool>());
  } else if constexpr (std::is_integral_v<T>) {
    // Tested before the signed read, because a huge unsigned value would wrap there:
    // 18446744073709551615 would arrive as -1 and pass the range check.
    if (it->is_number_unsigned() &&
        it->get<unsigned long long>() >
            static_cast<unsigned long long>(std::numeric_limits<T>::max()))
      return errors.push_back(where + ": \"" + key + "\" is out of range");
    // A value written as 3.0 is a floating-point number in JSON terms and is refused for an
    // integer field.
    if (it->is_number_integer()) {
      const long long n = it->get<long long>();
      if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
        return errors.push_back(where + ": \"" + key + "\" is out of range");
      return void(out = static_cast<T>(n));
    }
  } else {
    // Whole numbers are accepted here too, so 5 is fine for a float field.
    if (it->is_number()) {
      const double d = it->get<double>();
      // Compared as a double before narrowing: 1e39 exceeds the float maximum of about 3.4e38 and
      // is refused. The negated form also refuses NaN.
      if (!(std::fabs(d) <= std::numeric_limits<T>::max()))
        return errors.push_back(where + ": \"" + key + "\" is out of range");
      return void(out = static_cast<T>(d));
    }
  }
  errors.push_back(where + ": \"" + key + "\" has the wrong type");
}

FighterSettings ReadFighter(const json& doc, const char* name, const std::string& path,
                            std::vector<std::string>& errors) {
  FighterSettings s;
  const std::string where = path + ": " + name;
  auto it = doc.find(name);
  if (it == doc.end() || !it->is_object()) {
    errors.push_back(where + " must be an object of fighter settings");
    return s;
  }
  const json& o = *it;
  // Pairs each key with a pointer to its field in `s`. A new float setting needs a row here, or it
  // silently keeps its default.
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
    Read(o, key, *field, where, errors);
  // These are int and bool fields, so they cannot share the table of float pointers above.
  Read(o, "burstShots", s.burstShots, where, errors);
  Read(o, "randomShots", s.randomShots, where, errors);
  Read(o, "huntPlayer", s.huntPlayer, where, errors);
  // Values that would stop the machinery or divide by zero.
  if (s.hitPoints <= 0 || s.fireRate <= 0 || s.scale <= 0 || s.burstShots < 0 || s.randomShots < 0)
    errors.push_back(where +
                     ": hit points, fire rate and scale must be positive and shot counts not "
                     "negative");
  // Returned even after errors, with defaults in the fields that could not be read.
  return s;
}

}  // namespace

CombatSettings CombatSettings::Load(const std::string& path) {
  CombatSettings settings;
  std::ifstream in(path);
  // Parsing does not throw; an unopened file leaves a null value that the first branch below
  // passes over.
  json doc = in ? json::parse(in, nullptr, false) : json();
  if (!in) {
    settings.errors.push_back(path + ": cannot be read");
  } else if (doc.is_discarded() || !doc.is_object()) {
    settings.errors.push_back(path + ": is not a JSON object");
  } else {
    settings.soldier = ReadFighter(doc, "soldier", path, settings.errors);
    settings.enemyRobot = ReadFighter(doc, "enemyRobot", path, settings.errors);
  }
  for (const std::string& e : settings.errors) engine::Log::Error(e);
  return settings;
}

const CombatSettings& CombatSettings::Shipped() {
  // The file is read on the first call only; later edits need a restart to take effect.
  static const CombatSettings settings =
      Load(engine::ContentLocation::DataFile("combat.json").string());
  return settings;
}

}  // namespace content
