/*
 * Moves a rocket in two tweened legs: Start picks the target and begins the first, whose
 * completion runs onCompletePart1, which aims and begins the second. The link is the operation
 * name, so the string registered in Awake and the one passed to MoveTo must stay the same. Solid
 * collisions and trigger contacts both end in Strike.
 */
#include "game/combat/HomingMissile_Launcher.h"

#include "engine/motion/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

GameObject* HomingMissile_Launcher::Closest(const std::vector<GameObject*>& candidates,
                                            const Vector3& from) {
  GameObject* best = nullptr;
  float bestSqr = 0;
  for (GameObject* c : candidates) {
    if (!c) continue;
    const float d = Vec3::SqrMagnitude(c->transform().position() - from);
    // The !best test lets the first non-null candidate in whatever its distance, as bestSqr is
    // still 0 then; a list of nothing but nulls gives null.
    if (!best || d < bestSqr) best = c, bestSqr = d;
  }
  return best;
}

void HomingMissile_Launcher::Awake() {
  RegisterOperation("onCompletePart1", [this] { onCompletePart1(); });
}

void HomingMissile_Launcher::Start() {
  enemiesInScene = GameObject::FindGameObjectsWithTag("Enemy");
  rocketLauncher = GameObject::FindWithTag("Launcher");
  noTarget = GameObject::FindWithTag("RocketDistraction");

  const Vector3 origin =
      rocketLauncher ? rocketLauncher->transform().position() : transform().position();
  temp =
      !enemiesInScene.empty() && enemiesInScene.front() ? Closest(enemiesInScene, origin) : nullptr;
  enemyFound = temp != nullptr;
  closestTarget = enemyFound ? temp : noTarget;

  // Only x and y are scaled by the frame time: at 0.02 s x moves 0.2, while z moves the whole of
  // m, so the leg runs mostly along world z.
  const float frame = Time::deltaTime();
  const float n = static_cast<float>(Random::Range(10, 13));
  const float m = static_cast<float>(Random::Range(10, 12));
  Tween::MoveTo(gameObject(), origin + Vector3(10 * frame, n * frame, m), kFirstLegTime,
                "onCompletePart1");
}

void HomingMissile_Launcher::onCompletePart1() {
  // The target can be destroyed while the first leg is flying, so it is checked again before its
  // position is read.
  if (!closestTarget || closestTarget->IsDestroyed()) return;  // stays where the leg ended
  homingDestination = closestTarget->transform().position();
  const Vector3 d = homingDestination - transform().position();
  // A direction of nearly zero length gives no heading, so the rocket then keeps its rotation.
  if (Vec3::SqrMagnitude(d) > 1e-8f)
    transform().SetRotation(Quat::LookRotation(Vec3::Normalized(d)));
  Tween::MoveTo(gameObject(), homingDestination, kHomingLegTime);
}

void HomingMissile_Launcher::Strike(GameObject& other) {
  if (other.CompareTag("Enemy")) RocketFired.Raise(&other, this);
  Instantiate(explosion, transform().position(), transform().rotation());
}

void HomingMissile_Launcher::OnCollisionEnter(Collision& collision) {
  if (collision.gameObject) Strike(*collision.gameObject);
}

// A kinematic rocket reports solid geometry through its trigger collider.
void HomingMissile_Launcher::OnTriggerEnter(Collider& other) {
  if (other.isTrigger()) return;  // damage volumes handle the rocket themselves
  Strike(other.gameObject());
}

}  // namespace game
