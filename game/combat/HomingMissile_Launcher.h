#pragma once
// One homing rocket: picks the enemy nearest the launcher when it starts (the distraction target
// when there is none), flies a short first leg, then turns and flies to where that target stood
// when the leg ended. Striking an enemy reports it through RocketFired; every strike explodes.
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace game {

class HomingMissile_Launcher : public Component {
 public:
  using RocketLauncherFired = Delegate<GameObject*, HomingMissile_Launcher*>;  // enemy, rocket
  static inline Event<RocketLauncherFired> RocketFired;

  static constexpr float kFirstLegTime = 0.5f;
  static constexpr float kHomingLegTime = 1;

  GameObject* closestTarget = nullptr;
  GameObject* rocketLauncher = nullptr;  // tagged "Launcher"
  std::string explosion = "Explosion";   // template made where the rocket strikes
  GameObject* noTarget = nullptr;        // tagged "RocketDistraction"
  std::vector<GameObject*> enemiesInScene;
  GameObject* temp = nullptr;
  bool enemyFound = false;
  Vector3 homingDestination{0};  // the target's position when the first leg ended

  void Awake() override;
  void Start() override;
  void OnCollisionEnter(Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

  void onCompletePart1();
  void DestroyGameobject() { Destroy(&gameObject()); }

  // The nearest by squared distance from `from`; the earlier of equals. Null for an empty list.
  static GameObject* Closest(const std::vector<GameObject*>& candidates, const Vector3& from);

 private:
  void Strike(GameObject& other);
};

}  // namespace game
