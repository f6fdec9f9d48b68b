#pragma once
// Starting straight into play (`--level N [--robot R]`): at the first start after a request the
// run state is set as robot selection's Select would set it (currentLevel, currentRobot,
// PlayLevel), so the flow controller opens play of that level. Later starts go to the menus.
#include <optional>

namespace game {

struct StartRequest {
  std::optional<int> level;  // none: the ordinary start through the menus
  int robot = 0;
};

class LaunchRouting {
 public:
  static void Request(StartRequest request);  // for the next ApplyOnce
  static void ApplyOnce();
};

}  // namespace game
