#include "game/missions/TrafficController.h"

#include "engine/physics/Collider.h"

namespace game {

bool TrafficController::Halts(const Collider& other) {
  const GameObject& o = other.gameObject();
  return o.CompareTag("Player") || o.CompareTag("Enemy");
}

void TrafficController::Halt() {
  car->Pause(0);
  for (Animation* wheels : wheelAnims) wheels->Stop();
}

void TrafficController::OnTriggerEnter(Collider& other) {
  if (Halts(other)) Halt();
}

// Called every physics step while a body is inside; pausing a paused mover and stopping stopped
// wheels cost nothing.
void TrafficController::OnTriggerStay(Collider& other) {
  if (Halts(other)) Halt();
}

void TrafficController::OnTriggerExit(Collider& other) {
  if (!Halts(other)) return;
  car->Resume();
  for (Animation* wheels : wheelAnims) wheels->Play();
}

}  // namespace game
