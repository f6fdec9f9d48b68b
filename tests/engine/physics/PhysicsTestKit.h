#pragma once
// Small builders and a probe for the physics tests: objects with one collider, and a component
// that records the physics callbacks its object receives.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {
using namespace engine;

inline constexpr double kStep = 0.02;  // one fixed step per test frame

inline BoxCollider* Box(const std::string& name, const Vector3& pos, const Vector3& size,
                        bool trigger = false, Transform* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetPosition(pos);
  auto* b = o->AddComponent<BoxCollider>();
  b->SetSize(size);
  b->SetIsTrigger(trigger);
  return b;
}

inline SphereCollider* Ball(const std::string& name, const Vector3& pos, float radius,
                            Transform* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetPosition(pos);
  auto* s = o->AddComponent<SphereCollider>();
  s->SetRadius(radius);
  return s;
}

inline Rigidbody* Body(GameObject& o, bool kinematic, float drag = 0) {
  auto* rb = o.AddComponent<Rigidbody>();
  rb->SetIsKinematic(kinematic);
  rb->SetDrag(drag);
  return rb;
}

// Records "Enter:Other", "Stay:Other", "Exit:Other" and "Hit:Other" in order.
class Probe : public Component {
 public:
  std::vector<std::string> events;
  std::vector<Collision> hits;
  void OnTriggerEnter(Collider& c) override { events.push_back("Enter:" + c.gameObject().name()); }
  void OnTriggerStay(Collider& c) override { events.push_back("Stay:" + c.gameObject().name()); }
  void OnTriggerExit(Collider& c) override { events.push_back("Exit:" + c.gameObject().name()); }
  void OnCollisionEnter(Collision& c) override {
    events.push_back("Hit:" + c.gameObject->name());
    hits.push_back(c);
  }
  int Count(const std::string& e) const {
    int n = 0;
    for (auto& x : events) n += x == e;
    return n;
  }
  // The events with runs of the same one collapsed: "Enter:A Stay:A Exit:A".
  std::string Shape() const {
    std::string out;
    for (size_t i = 0; i < events.size(); ++i)
      if (i == 0 || events[i] != events[i - 1]) out += (out.empty() ? "" : " ") + events[i];
    return out;
  }
};

// Moves its object by `velocity` every fixed step, as a path mover or script would.
class Mover : public Component {
 public:
  Vector3 velocity{0};
  void FixedUpdate() override {
    transform().SetPosition(transform().position() + velocity * static_cast<float>(kStep));
  }
};

}  // namespace physics_test
