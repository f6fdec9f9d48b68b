#pragma once
// The destroyed robot: each time its object is shown it copies the robot's visible parts (whatever
// model the robot wears), charred, and lets them slump to the ground and scatter over
// `slumpTime` seconds. Its emitters (sparks, smoke, flares) are children of its object.
#include <vector>

#include "engine/render/Material.h"
#include "game/Prelude.h"

namespace game {

class RobotWreck : public Component {
 public:
  GameObject* robot = nullptr;  // whose parts the wreck is made of
  float slumpTime = 0.9f;       // seconds from standing to lying
  float char_ = 0.45f;          // colour kept by the charred parts

  void OnEnable() override;
  void Update() override;

  int partCount() const { return static_cast<int>(parts_.size()); }

 private:
  struct Part {
    Transform* transform;
    Vector3 from, to;
    Quaternion fromRotation, toRotation;
  };
  void Rebuild();
  MaterialRef Charred(const MaterialRef& m);

  GameObject* partsRoot_ = nullptr;
  std::vector<Part> parts_;
  std::vector<std::pair<MaterialRef, MaterialRef>> charred_;  // original, charred
  float age_ = 0;
};

}  // namespace game
