/*
 * Gives a pooled shell a fresh throw each time it is enabled and starts its timed return.
 */
#include "game/combat/ShellRemover_Handler.h"

#include "engine/motion/ObjectPool.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void ShellRemover_Handler::OnEnable() {
  if (auto* body = GetComponent<Rigidbody>()) {
    // A reused body could still carry the motion of its last flight, which would add to the new
    // push.
    body->SetVelocity(Vec3::zero);
    body->SetAngularVelocity(Vec3::zero);
    body->AddForce(transform().forward() * static_cast<float>(Random::Range(40, 70)));
  }
  StartCoroutine(Remove());
}

Routine ShellRemover_Handler::Remove() {
  co_await WaitForSeconds(kLifetime);
  ObjectPool::Despawn(&gameObject());
}

}  // namespace game
