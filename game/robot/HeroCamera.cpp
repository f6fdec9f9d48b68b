/*
 * Places the camera once per frame in LateUpdate: keys and the idle check choose a state, then
 * Follow or FirstPersonView turns the yaw and pitch kept in xAngl and yAngl into a position and
 * rotation. Follow first finds how far the shoulder may reach, then how long the boom behind it
 * may be. It leans on HeroCtrl, reading its stick values and look factor and switching its
 * canRotate as the robot stops and starts.
 */
#include "game/robot/HeroCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/robot/HeroCtrl.h"
#include "game/state/PlayerOptions.h"

namespace game {
namespace {

// The last transform named `name` below `root`, depth first.
Transform* LastNamed(Transform& root, std::string_view name) {
  Transform* found = nullptr;
  for (Transform* c : root.children()) {
    if (c->gameObject().name() == name) found = c;
    if (Transform* deeper = LastNamed(*c, name)) found = deeper;
  }
  return found;
}

// Euler angles in (-180, 180]: a camera looking slightly up reads as a small negative pitch.
float Signed(float degrees) {
  return degrees > 180 ? degrees - 360 : degrees;
}

}  // namespace

float HeroCamera::ClampAngle(float angle, float lo, float hi) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Mathf::Clamp(angle, lo, hi);
}

void HeroCamera::OnEnable() {
  PlayerOptions::OnChanged += {this, &HeroCamera::TakeLookOptions};
  TakeLookOptions();
}

void HeroCamera::OnDisable() {
  PlayerOptions::OnChanged -= {this, &HeroCamera::TakeLookOptions};
}

void HeroCamera::TakeLookOptions() {
  invertMouseY = PlayerOptions::InvertLook();
}

void HeroCamera::Start() {
  hero = &transform();
  hCtrl = GetComponent<HeroCtrl>();
  if (cam) {
    const Vector3 e = cam->eulerAngles();
    xAngl = Signed(e.y);
    // Without Signed a pitch of 350 would be clamped to 60 in Follow instead of staying at -10.
    yAngl = Signed(e.x);
  }
  curDist = desDist = finalDist = heroDistance;
  curShoulder = std::fabs(shoulderOffset);
  if (!headBone) headBone = LastNamed(*hero, "head");
}

void HeroCamera::AlignBehindHero() {
  if (!cam) return;
  // Both the field and the transform are set, because orbit continues from xAngl while third
  // person eases from the camera's own yaw.
  xAngl = Signed(transform().eulerAngles().y);
  cam->SetRotation(Quat::Euler(yAngl, xAngl, 0));
}

void HeroCamera::SetFieldOfView(float degrees) {
  if (!cam) return;
  if (auto* c = cam->gameObject().GetComponentInChildren<Camera>(true)) c->fieldOfView = degrees;
}

void HeroCamera::LateUpdate() {
  if (!cam || !hero) return;
  camInput.doFPS = Input::GetKeyDown("1");
  camInput.doOrbit = Input::GetKeyDown("2");
  camInput.do3rdP = Input::GetKeyDown("3");
  camInput.doLShift = Input::GetKey("LeftShift");
  const float look = hCtrl ? hCtrl->lookFactor : 1;
  camInput.mX = Input::GetAxis("Horizontal_Touch") * look;
  camInput.mY = Input::GetAxis("Vertical_Touch") * look;

  if (camInput.doFPS) {
    SetFieldOfView(80);
    camState = CameraState::FirstPerson;
  } else if (camInput.doOrbit) {
    SetFieldOfView(70);
    camState = CameraState::Orbit;
  } else if (camInput.do3rdP) {
    SetFieldOfView(70);
    camState = CameraState::ThirdPerson;
  } else if (useIdleOrbit) {
    IdleCheck();
  }

  switch (camState) {
    case CameraState::FirstPerson:
      FirstPersonView();
      break;
    case CameraState::ThirdPerson:
      Follow(false);
      break;
    case CameraState::Orbit:
      Follow(true);
      break;
  }
}

void HeroCamera::IdleCheck() {
  if (!hCtrl) return;
  // With canRotate off, the drag no longer turns a robot on foot and is free to orbit the camera.
  if (hCtrl->h == 0 && hCtrl->v == 0) {
    hCtrl->canRotate = false;
    camState = CameraState::Orbit;
  } else if (camState == CameraState::Orbit) {
    const Quaternion yawOnly = Quat::Euler(0, cam->eulerAngles().y, 0);
    // A single step as the stick is first pushed, since the state changes right after: at 60
    // frames a second it covers 35/60, about 58 percent, of the turn to the camera's yaw.
    hero->SetRotation(Quat::Slerp(hero->rotation(), yawOnly, Time::deltaTime() * 35));
    hCtrl->canRotate = true;
    camState = CameraState::ThirdPerson;
  }
}

void HeroCamera::PitchByDrag() {
  if (camInput.doLShift) return;
  // A drag of 0.5 at ySpeed 200 gives 2 degrees.
  const float drag = camInput.mY * ySpeed * 0.02f;
  yAngl += invertMouseY ? drag : -drag;
}

void HeroCamera::Follow(bool orbit) {
  const float dt = Time::deltaTime();
  desDist -= camInput.mSW * dt * zoomRate * std::fabs(desDist);
  desDist = Mathf::Clamp(desDist, minDistance, maxDistance);
  finalDist = desDist;

  if (orbit)
    xAngl += camInput.mX * xSpeed * 0.02f;
  else
    xAngl = Mathf::LerpAngle(cam->eulerAngles().y, hero->eulerAngles().y, dt * rotationDampening);
  // StopFlying sets both limits to 5, which pins the pitch there whatever the drag adds.
  yAngl = ClampAngle(yAngl, static_cast<float>(minAngleY), static_cast<float>(maxAngleY));

  const Quaternion rotation = Quat::Euler(yAngl, xAngl, 0);
  const Vector3 lookAt = hero->position() + Vector3{0, heroHeight / 1.2f, 0};
  const Vector3 back = rotation * Vec3::forward;
  RaycastHit hit;

  // The shoulder comes in at once to keep clear of a wall beside the look point, and eases back
  // out; the boom then runs straight back from the shoulder.
  const Vector3 side = rotation * Vec3::right * (shoulderOffset < 0 ? -1.0f : 1.0f);
  // The ray reaches offsetFromWall further than the shoulder: with an offset of 1, a wall 0.6 away
  // leaves room for 0.5.
  const float reach = std::fabs(shoulderOffset);
  float room = reach;
  if (reach > 0 && Physics::Linecast(lookAt, lookAt + side * (reach + offsetFromWall), hit,
                                     collisionLayers, QueryTriggerInteraction::Ignore))
    room = std::max(0.0f, Vec3::Distance(lookAt, hit.point) - offsetFromWall);
  curShoulder = room <= curShoulder ? room : Mathf::Lerp(curShoulder, room, dt * zoomDampening);
  const Vector3 pivot = lookAt + side * curShoulder;
  const Vector3 wanted = pivot - back * desDist;

  const Vector3 from = hero->position() + Vector3{0, heroHeight, 0};
  const Vector3 to = wanted - Vector3{0, 1, 0} + Vector3{0, 0, 1};
  if (Physics::Linecast(from, to, hit, collisionLayers, QueryTriggerInteraction::Ignore)) {
    // A hit at 3.1 gives 3.0: a current distance of 5 drops to it at once, while one of 2 eases
    // out to it.
    finalDist = Vec3::Distance(from, hit.point) - offsetFromWall;
    if (finalDist <= curDist)
      curDist = finalDist;
    else
      curDist = Mathf::Lerp(curDist, finalDist, dt * zoomDampening);
  } else {
    curDist = Mathf::Lerp(curDist, finalDist, dt * zoomDampening);
  }

  Vector3 position = pivot - back * curDist;
  // The line above runs from the head to beside the boom's end, so the distance it finds may
  // reach a little past the wall (or miss a corner): the boom itself must be clear.
  if (Physics::Linecast(pivot, position, hit, collisionLayers, QueryTriggerInteraction::Ignore))
    position = hit.point + Vec3::Normalized(pivot - position) * offsetFromWall;
  // Runs after the rotation is built, so a drag shows in the next frame, once the clamp above has
  // limited it.
  PitchByDrag();
  cam->SetPositionAndRotation(position, rotation);
}

void HeroCamera::FirstPersonView() {
  xAngl = hero->eulerAngles().y;
  // Tighter than in Follow: the limits -50 and 60 become about -33 and 55.
  yAngl = ClampAngle(yAngl, minAngleY / 1.5f, maxAngleY / 1.1f);
  desDist = fpsCamDist;
  const Quaternion rotation = Quat::Euler(yAngl, xAngl, 0);
  const Vector3 head = headBone ? headBone->position() : hero->position();
  // The default fpsCamDist is negative, which puts the eye 0.15 ahead of the head; heroHeight 2
  // then lowers it by 0.5.
  const Vector3 position =
      head - (rotation * Vec3::forward) * desDist - (rotation * Vec3::up) * (heroHeight / 4);
  PitchByDrag();
  cam->SetPositionAndRotation(position, rotation);
}

}  // namespace game
