#pragma once
// The tutorial level. It teaches in order: walking with the joystick to the first marked point,
// the touch pad, taking off with the fly button, flying to the second marked point and a last
// press of the fly button; the robot is put back at the start behind a fade to black before
// the first two lessons. Four seconds after the last press the tutorial is complete, and a
// second later its object is gone.
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Prelude.h"

namespace game {

class TutorialHandler : public Component {
 public:
  using JoyStickManager = Delegate<>;
  static inline Event<JoyStickManager> DisableJoyStick;  // clear the robot's movement input
  using LevelComplete = Delegate<>;
  static inline Event<LevelComplete> LevelCompleteHandler;

  std::vector<std::string> tutorialTexts;  // at least 7 lessons, by index
  GameObject* joyStickButton = nullptr;    // carries the on-screen joystick
  GameObject* FlyButton = nullptr;
  std::vector<GameObject*> touchDetails;  // touch-pad hints; entry 0 also in the flying lesson
  Text* tutorialTextField = nullptr;
  GameObject* tutorialHeading = nullptr;  // the lesson panel
  Transform* StartPosition = nullptr;
  Image* blackImage = nullptr;  // the fade overlay
  Color temp{0, 0, 0, 0};       // working colour of the overlay
  float fadeDelay = 0.02f;      // s between fade steps
  float fadeAmount = 0.05f;     // opacity per fade step
  Transform* myPlayer = nullptr;
  GameObject* pointerToFly = nullptr;
  GameObject* playerPoint = nullptr;  // first marked point
  GameObject* mapData = nullptr;
  GameObject* secondPosition = nullptr;  // second marked point
  bool isFlying = false;                 // the fly button has been pressed once

  void Start() override;

  // Shows or hides the lesson panel with the joystick and writes lesson 0.
  void JoyStickTutorial(bool check);
  void JoyStickTutorialEnd();  // the first marked point was reached
  void FinalPointReached();    // the second marked point was reached
  void FlyButtonClicked();
  void ResetPosition();  // the robot back at StartPosition

 private:
  Routine StartTutorial();
  Routine FadeInOut();
  Routine Fade();
  Routine TouchPadTutorial();
  Routine PointerToFlyHandler();
  Routine CompleteLevel();
  void ShowText(int index);
  void ReleaseJoystick();
};

}  // namespace game
