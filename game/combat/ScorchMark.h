#pragma once
// The dark mark a blast burns into the ground under it. On starting it leaves the blast (which is
// gone in a few seconds), drops onto the ground within `reach` below (or goes at once when there
// is none: a blast in the air marks nothing), lies there `holdTime` and fades out over
// `fadeTime`. At most `maxMarks` lie about at once: a new one clears the oldest.
#include "game/Prelude.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class ScorchMark : public Component {
 public:
  int groundLayers = ~0;
  float reach = 4;  // m below the blast
  // m above the ground's collider: over the paint drawn on it (the arenas' floors stand 6 cm
  // proud), so the mark neither hides under it nor flickers into it.
  float lift = 0.1f;
  float holdTime = 6;  // s at full strength
  float fadeTime = 4;  // s
  int maxMarks = 6;
  MeshRenderer* mark = nullptr;  // flat, facing up, with a material of its own

  void Start() override;
  void Update() override;
  float age() const { return age_; }

 private:
  float age_ = 0;
  float strength_ = 1;  // the material's alpha when laid
};

}  // namespace game
