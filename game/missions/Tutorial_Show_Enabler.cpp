/*
 * The tag is read from the root of whatever enters, so a collider on a child of the car counts
 * too. The body made kinematic is that of the `car` field, not one looked up from the collider.
 */
#include "game/missions/Tutorial_Show_Enabler.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"

namespace game {

void Tutorial_Show_Enabler::Start() {
  if (Prefs::GetInt("Tutorial_Done", 0) == 1) gameObject().SetActive(false);
}

void Tutorial_Show_Enabler::OnTriggerEnter(Collider& other) {
  if (!other.transform().root()->gameObject().CompareTag("PlayerCar")) return;
  car->GetComponent<Rigidbody>()->SetIsKinematic(true);
  transformButton->GetComponent<Animator>()->SetEnabled(true);
}

}  // namespace game
