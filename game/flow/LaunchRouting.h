#pragma once
// `--level N [--robot R]`: at the first start of the process the run state is set as robot
// selection's Select would set it (currentLevel, currentRobot, PlayLevel), so the flow controller
// opens play of that level. Later calls do nothing.
namespace game {

class LaunchRouting {
 public:
  static void ApplyOnce();
  static void ResetForTests();
};

}  // namespace game
