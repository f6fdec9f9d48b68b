#pragma once
// Fades a loading layer out: every 0.05 s of game time it removes alphaDecreaseAmount from the
// layer's opacity while the opacity is above 0 (the last step may leave it below 0).
#include "engine/ui/Image.h"
#include "game/Prelude.h"

namespace game {

class LoadingHandler : public Component {
 public:
  Image* LoadingLayer = nullptr;
  float alphaDecreaseAmount = 0.05f;

  void Start() override;

 private:
  Routine Fade();
};

}  // namespace game
