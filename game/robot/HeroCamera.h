#pragma once
// The follow camera's controller, on the robot. After animation each frame it places `cam`
// behind the robot at a distance, pitched by the vertical drag within [minAngleY, maxAngleY]
// (written by the robot's flight requests), pulled in at once by a wall in the way and eased
// back out. While the robot stands still the horizontal drag orbits the camera instead. The
// camera sits `shoulderOffset` to the right, so the robot stands left of what it heads for; a
// wall beside the robot draws the shoulder in, one behind pulls the camera in, and it never ends
// on the far side of a wall. The drag moves it by the player's look sensitivity (the robot's
// lookFactor).
#include "game/Prelude.h"

namespace game {

class HeroCtrl;

class HeroCamera : public Component {
 public:
  enum class CameraState : int32_t { FirstPerson = 0, ThirdPerson = 1, Orbit = 2 };
  struct CamInput {
    float mX = 0, mY = 0;
    float mSW = 0;  // zoom; never set
    bool doFPS = false, do3rdP = false, doOrbit = false, doLShift = false;
  };

  int collisionLayers = ~0;
  float heroHeight = 2;
  float heroDistance = 5;
  float shoulderOffset = 0;  // metres right of the robot, along the camera's right
  float minDistance = 2;
  float maxDistance = 10;
  int zoomRate = 200;
  float zoomDampening = 5;
  float xSpeed = 200;
  float ySpeed = 200;
  bool invertMouseY = false;  // the player's "invert look"
  float rotationDampening = 3;
  float offsetFromWall = 0.1f;
  float fpsCamDist = -0.15f;
  bool useIdleOrbit = true;
  CameraState camState = CameraState::ThirdPerson;
  Transform* cam = nullptr;
  Transform* hero = nullptr;
  Transform* headBone = nullptr;  // when not set, the last descendant named "head"
  int minAngleY = -50;
  int maxAngleY = 60;
  float xAngl = 0, yAngl = 0;
  float curDist = 0, desDist = 0, finalDist = 0;
  float curShoulder = 0;  // how far out the shoulder reaches now: in from a wall beside it
  HeroCtrl* hCtrl = nullptr;
  CamInput camInput;

  void OnEnable() override;  // takes the invert-look option, and again whenever it changes
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

  // Turns the camera to look the way the robot faces, as after the robot has been placed: the
  // first stick push then walks it straight ahead instead of turning it to the old view.
  void AlignBehindHero();

  // Wraps an angle once into (-360, 360], then clamps it.
  static float ClampAngle(float angle, float lo, float hi);

 private:
  void TakeLookOptions();
  void IdleCheck();
  void Follow(bool orbit);
  void FirstPersonView();
  void SetFieldOfView(float degrees);
  void PitchByDrag();
};

}  // namespace game
