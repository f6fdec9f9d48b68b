#include "game/robot/RobotWreck.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

// A fixed per-part scatter, so a wreck never draws on the game's random sequence.
float Hash01(uint32_t i, uint32_t salt) {
  uint32_t h = i * 2654435761u ^ salt * 2246822519u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xffff) / 65535.0f;
}

// Visible on the robot: enabled, and every object up to the robot shown (weapons not yet
// mounted and switched-off flashes stay out).
bool ShownOn(const MeshRenderer& r, const Transform& robot) {
  if (!r.enabled() || !r.mesh) return false;
  for (const Transform* t = &r.transform(); t; t = t->parent()) {
    if (!t->gameObject().activeSelf() && t != &robot) return false;
    if (t == &robot) return true;
  }
  return false;
}

}  // namespace

MaterialRef RobotWreck::Charred(const MaterialRef& m) {
  for (const auto& [original, charred] : charred_)
    if (original == m) return charred;
  auto c = std::make_shared<Material>(*m);
  c->color = {m->color.r * char_, m->color.g * char_, m->color.b * char_, m->color.a};
  if (c->emissive) c->color = {0.25f, 0.06f, 0.02f, 1};  // dead lights glow faintly
  charred_.emplace_back(m, c);
  return c;
}

void RobotWreck::OnEnable() {
  Rebuild();
}

void RobotWreck::Rebuild() {
  age_ = 0;
  parts_.clear();
  if (partsRoot_) Destroy(partsRoot_);
  if (!robot) return;
  partsRoot_ = GameObject::Create("Parts", &transform());
  std::vector<MeshRenderer*> renderers;
  robot->GetComponentsInChildren(renderers, true);
  const Vector3 base = transform().position();
  uint32_t i = 0;
  for (MeshRenderer* r : renderers) {
    if (!ShownOn(*r, robot->transform())) continue;
    const Transform& src = r->transform();
    GameObject* o = GameObject::Create(src.gameObject().name(), &partsRoot_->transform());
    o->transform().SetPositionAndRotation(src.position(), src.rotation());
    o->transform().SetLocalScale(src.lossyScale());
    auto* copy = o->AddComponent<MeshRenderer>(
        r->mesh, Charred(r->material ? r->material : std::make_shared<Material>()));
    copy->castShadows = r->castShadows;
    // Everything drops to the ground, keeping a little of its height (the pile), spread outwards
    // from the robot's middle and tipped over.
    Part p{&o->transform(), src.position(), {}, src.rotation(), {}};
    const Vector3 out = src.position() - base;
    const float height = std::max(0.0f, out.y);
    const float spread = 0.35f + 0.5f * Hash01(i, 1);
    p.to = base + Vector3(out.x * spread + (Hash01(i, 2) - 0.5f) * 1.6f, 0.15f + height * 0.18f,
                          out.z * spread + (Hash01(i, 3) - 0.5f) * 1.6f);
    p.toRotation = Quat::Euler((Hash01(i, 4) - 0.5f) * 140, (Hash01(i, 5) - 0.5f) * 90,
                               (Hash01(i, 6) - 0.5f) * 140) *
                   src.rotation();
    parts_.push_back(p);
    ++i;
  }
}

void RobotWreck::Update() {
  if (age_ >= slumpTime) return;
  age_ = std::min(slumpTime, age_ + Time::deltaTime());
  // Falling: slow at first, then faster, as under gravity.
  const float t = age_ / slumpTime, fall = t * t;
  for (const Part& p : parts_)
    p.transform->SetPositionAndRotation(Vec3::Lerp(p.from, p.to, fall),
                                        Quat::Slerp(p.fromRotation, p.toRotation, t));
}

}  // namespace game
