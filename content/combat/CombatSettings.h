#pragma once
// The tuning of the enemies (hit points, senses, speeds, bursts, damage, size), read once from
// the shipped combat.json, the only source of these values. Every value must be there with
// its type; each problem is reported in the log and in `errors` (the game does not start).
#include <string>
#include <vector>

namespace content {

struct FighterSettings {
  float hitPoints = 250, BodyDestroyTime = 5, timeForTransition = 0.2f;
  float runSpeed = 4.5f, walkSpeed = 1.5f, eyeHeight = 1.55f, targetEyeHeight = 1.5f;
  float attackRange = 40, shootRange = 28, listenRange = 14;
  bool huntPlayer = false;
  float delayShootTime = 0.35f, shotDuration = 0.5f, randShotDelay = 0.8f;
  float inaccuracy = 0.6f, fireRate = 0.15f;
  int burstShots = 3, randomShots = 3;
  float damage = 0.15f, force = 2, scale = 1, agentRadius = 0.4f;
};

struct CombatSettings {
  FighterSettings soldier;
  FighterSettings enemyRobot;
  std::vector<std::string> errors;  // file and key named; empty when read in full

  static CombatSettings Load(const std::string& path);
  static const CombatSettings& Shipped();  // the shipped combat.json, read once
};

}  // namespace content
