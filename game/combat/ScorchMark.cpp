/*
 * Lays a blast mark on the ground, limits how many exist and fades each one by its age.
 */
#include "game/combat/ScorchMark.h"

#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void ScorchMark::Start() {
  transform().SetParent(nullptr);
  RaycastHit hit;
  // The ray starts 0.5 m up so that a mark lying on or just under the surface still finds it; the
  // length grows by the same 0.5, which keeps the limit at `reach` below.
  const Vector3 from = transform().position() + Vec3::up * 0.5f;
  if (!mark || !Physics::Raycast(from, -Vec3::up, hit, reach + 0.5f, groundLayers,
                                 QueryTriggerInteraction::Ignore)) {
    Destroy(&gameObject());
    return;
  }
  transform().SetPositionAndRotation(hit.point + hit.normal * lift,
                                     Quat::FromToRotation(Vec3::up, hit.normal));
  strength_ = mark->material->color.a;

  // The oldest marks make way, so a long fight never covers the streets in them.
  std::vector<GameObject*> marks = GameObject::FindGameObjectsWithTag(gameObject().tag());
  // Objects already destroyed may still be listed, and counting them would remove marks too early.
  std::erase_if(marks, [](GameObject* o) { return o->IsDestroyed(); });
  while (static_cast<int>(marks.size()) > maxMarks) {
    auto oldest = marks.begin();
    for (auto it = marks.begin(); it != marks.end(); ++it) {
      auto* m = (*it)->GetComponent<ScorchMark>();
      auto* o = (*oldest)->GetComponent<ScorchMark>();
      if (m && (!o || m->age() > o->age())) oldest = it;
    }
    Destroy(*oldest);
    marks.erase(oldest);
  }
}

void ScorchMark::Update() {
  age_ += Time::deltaTime();
  if (!mark) return;
  // With a hold of 6 and a fade of 4, age 8 gives 0.5, half the starting alpha. Before the hold
  // ends the value is negative and the clamp keeps full strength.
  const float fade = fadeTime > 0 ? (age_ - holdTime) / fadeTime : 1;
  mark->material->color.a = strength_ * Mathf::Clamp01(1 - fade);
  if (age_ >= holdTime + fadeTime) Destroy(&gameObject());
}

}  // namespace game
