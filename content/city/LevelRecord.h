#pragma once
// One level of the level table: the fields the level handler's record carries, resolved to
// places in the city, and the per-level content the mission scenes are built from.
#include <optional>
#include <string>
#include <vector>

#include "content/city/Shapes.h"

namespace content {

struct LevelRecord {
  static constexpr float kPersonAhead = 2.5f;

  int level = 0;
  bool isShootingLevel = false;
  bool isRescueLevel = false;
  bool isDualLevel = false;   // a fight stage, then a rescue stage
  std::string objectiveText;  // the key of the mission's briefing in the strings files
  Pose startPosition;
  // Rescue and fight-then-rescue levels: where the robot stands to pick up; the person lies
  // 2.5 m ahead of it along its yaw (kPersonAhead).
  std::optional<Pose> pickingPosition;
  int criminalCount = 0;  // kills to win, 0 when waves or no fight

  std::string site;                // landmark where the mission happens
  std::string openingHandler;      // component that plays the opening scene
  std::string handlerName;         // object name the hub addresses the handler by, or empty
  int heistSound = 0;              // cut-scene sound of a heist or trio opening, 0 for none
  bool heistWithOfficers = false;  // the heist scene has officers (dummies and real)
  int personSlot = -1;             // person-switching slot, -1 for none
  bool snapAfterPickUp = true;     // the robot is snapped back after the pick-up animation
  std::optional<Pose> finalSpot;   // safe place of the (last) rescue
  std::optional<Pose> dropSpot;    // trio levels: where the first civilian is handed over
  std::optional<Pose> secondPickingPosition;  // trio levels: the second rescue
  std::string spawnGroup;                     // where criminals or enemy robots appear, or empty
  std::vector<int> carsRemoved;               // traffic car numbers taken out 5 s into the level
  bool pedestriansRemoved = false;
  float timeDecreaseAmount = 0;   // timer fill drained per second before the HUD's factors
  int minimumEnemiesToSpawn = 0;  // robot battles: wave size from min up to max - 1
  int maximumEnemiesToSpawn = 0;
};

}  // namespace content
