#pragma once
// The robot's data from the shipped robot.json, read once per process: the editor values of
// its components and the six animator controllers (with their clips). A file that cannot be
// read or is malformed is reported in the log and in `error`, and the game does not start.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"

namespace content {

struct RobotData {
  nlohmann::json values;  // "HeroCtrl", "HeroCamera", ... sections; empty on a bad file
  struct Controllers {
    std::shared_ptr<const engine::AnimatorController> baseC, climb, swim, fly,
        baseCWithPersonInHand, flyWithPersonInHand;
  } controllers;
  std::string error;  // why the file cannot be used (file named), empty when it can

  static const RobotData& Get();
  // One section of Get().values, or an empty object.
  static const nlohmann::json& Section(const char* name);
  // Reads a document (tests feed broken ones); never throws.
  static RobotData FromJson(const nlohmann::json& document);
};

// Reads editor values that are present and of the right kind; others keep their initial value.
struct EditorValues {
  const nlohmann::json& j;
  void operator()(const char* key, float& out) const;
  void operator()(const char* key, int& out) const;
  void operator()(const char* key, bool& out) const;
  void Mask(const char* key, int& out) const;  // a layer mask given as the layers left out
  engine::Vector3 Vec(const char* key, engine::Vector3 fallback) const;
};

// The joints of the procedural robot, each with its rest rotation; every clip holds every joint
// (at its rest where the clip leaves it alone), so one clip never inherits another's pose.
const std::vector<std::pair<std::string, engine::Quaternion>>& RobotJoints();

}  // namespace content
