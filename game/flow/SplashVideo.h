#pragma once
// The start scene's hand-over: on start, loads `sceneToLoad` and logs "Loading..." + its name.
// It is also where the command line's level choice enters the run state (LaunchRouting).
#include <string>

#include "game/Prelude.h"

namespace game {

class SplashVideo : public Component {
 public:
  std::string sceneToLoad;
  void Start() override;
};

}  // namespace game
