#pragma once
// The robots on sale in the robot selection, read once from the shipped robots.json: each one's
// name, price in coins and four stats in [0, 1] for the selection's bars. Robot 0 is the starter
// and always owned; its price is shown but never charged. Every robot must be there with every
// value; each problem is reported in the log and in `errors` (the game does not start).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {

struct RobotOffer {
  std::string name;
  int price = 0;
  float stamina = 0, health = 0, energy = 0, power = 0;
};

struct RobotRoster {
  // In selection order, which is the order of the paints (RobotLooks): blue, red, olive, white
  // and black. Empty when the file is unusable.
  std::vector<RobotOffer> robots;
  std::vector<std::string> errors;  // file, robot and key named; empty when read in full

  // `count` robots, no more and no fewer: the selection has a picture for each.
  static RobotRoster FromJson(const nlohmann::json& document, size_t count,
                              const std::string& where);
  static RobotRoster Load(const std::string& path, size_t count);
  static const RobotRoster& Shipped();  // the shipped robots.json, read once
};

}  // namespace content
