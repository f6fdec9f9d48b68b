#pragma once
// An intermediate loading step: loads "GamePlay" as soon as it starts.
#include "game/Prelude.h"

namespace game {

class dummyLoading : public Component {
 public:
  void Start() override;
};

}  // namespace game
