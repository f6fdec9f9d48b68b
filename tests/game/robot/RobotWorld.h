#pragma once
// A small physics scene around the real robot template: a ground plane, the follow camera
// (tagged "MainCamera") and the robot at the origin facing +Z, run with physics and animation
// at one fixed step per frame. Records the robot's static events while it lives.
#include <functional>
#include <vector>

#include "content/robot/RobotHeroTemplate.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/robot/HeroCamera.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/robot/HeroCtrl.h"
#include "game/state/GameConstants.h"
#include "tests/support/SystemScope.h"
#include "tests/support/TestWorld.h"

namespace robottest {
using namespace engine;
using game::HeroCamera;
using game::HeroControllerExtension;
using game::HeroCtrl;

inline constexpr double kStep = 0.02;  // one physics step per frame

using testing_support::SystemScope;

// Counts of every static event the robot raises.
struct Raised {
  static inline int flyingStopped = 0, pickedUp = 0, switched = 0, landing = 0, setPosition = 0;
  static inline std::vector<float> health;
  static void FlyingStopped() { ++flyingStopped; }
  static void PickedUp() { ++pickedUp; }
  static void Switched() { ++switched; }
  static void Landing() { ++landing; }
  static void SetPosition() { ++setPosition; }
  static void Health(float f) { health.push_back(f); }
  static void Reset() {
    flyingStopped = pickedUp = switched = landing = setPosition = 0;
    health.clear();
  }
};

inline GameObject* Solid(const char* name, Vector3 centre, Vector3 size) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(centre);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

struct RobotWorld {
  // Set by the scene build, so declared (and initialised) before the world.
  GameObject* robot = nullptr;
  GameObject* camera = nullptr;
  HeroCtrl* ctrl = nullptr;
  HeroControllerExtension* ext = nullptr;
  HeroCamera* heroCam = nullptr;
  Rigidbody* body = nullptr;
  SystemScope<InputSystem> input;
  ScopedPhysics physics;
  SystemScope<AnimationSystem> animation;
  testing_support::TestWorld world;

  // `extra` adds objects to the scene (walls, water) before the robot is built.
  explicit RobotWorld(std::function<void()> extra = {})
      : world([this, extra](Scene&) {
          Raised::Reset();
          game::GameConstants::ResetToInitial();
          Solid("Ground", {0, -0.5f, 0}, {400, 1, 400});
          camera = GameObject::Create("MainCamera");
          camera->SetTag("MainCamera");
          camera->transform().SetPosition({0, 4, -9});
          if (extra) extra();
          robot = content::BuildRobotHeroObject();
          ctrl = robot->GetComponent<HeroCtrl>();
          ext = robot->GetComponent<HeroControllerExtension>();
          heroCam = robot->GetComponent<HeroCamera>();
          body = robot->GetComponent<Rigidbody>();
        }) {
    HeroCtrl::RobotFlyingStopped += &Raised::FlyingStopped;
    HeroControllerExtension::HasPickedUpPerson += &Raised::PickedUp;
    HeroControllerExtension::SwitchPersons += &Raised::Switched;
    HeroControllerExtension::OnLandingEffect += &Raised::Landing;
    HeroControllerExtension::OnSetPosition += &Raised::SetPosition;
    HeroControllerExtension::NormalizedHealthLeft += &Raised::Health;
    Steps(10);  // starts and settles on the ground
  }
  ~RobotWorld() {
    HeroCtrl::RobotFlyingStopped -= &Raised::FlyingStopped;
    HeroControllerExtension::HasPickedUpPerson -= &Raised::PickedUp;
    HeroControllerExtension::SwitchPersons -= &Raised::Switched;
    HeroControllerExtension::OnLandingEffect -= &Raised::Landing;
    HeroControllerExtension::OnSetPosition -= &Raised::SetPosition;
    HeroControllerExtension::NormalizedHealthLeft -= &Raised::Health;
    Input::Reset();
    game::GameConstants::ResetToInitial();
  }

  void Steps(int n) { world.Frames(n, kStep); }
  void Seconds(double s) { world.Seconds(s, kStep); }
  // Takes off and climbs clear of the ground.
  void Fly() {
    ctrl->StartFlying();
    Seconds(0.5);
  }
  Animator& animator() const { return *robot->GetComponent<Animator>(); }
  bool Controller(const HeroCtrl::Controller& c) const {
    return animator().runtimeAnimatorController() == c;
  }
  float Yaw() const { return robot->transform().eulerAngles().y; }
};

}  // namespace robottest
