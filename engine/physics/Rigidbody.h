#pragma once
// A simulated body. Its colliders are those on its object and on child objects (a compound).
// Dynamic bodies are moved by the simulation, which writes their pose back to the transform
// after each step; kinematic bodies follow their transform and push dynamic ones. Setting the
// transform of a dynamic body teleports it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace detail {
struct BodyRecord;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bits of Rigidbody::constraints.
enum RigidbodyConstraints : int {
  FreezeNone = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float kg);               // values <= 0 are taken as a small positive mass
  float drag() const { return drag_; }  // linear damping per second, >= 0
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  int constraints() const { return constraints_; }
  void SetConstraints(int bits);  // RigidbodyConstraints

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  void SetAngularVelocity(const Vector3& w);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position,
                          ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct detail::BodyRecord;
  friend class PhysicsWorld;
  void Changed();  // settings that need the body rebuilt

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = FreezeNone;
  // Kept while the body is out of the world, handed to it when it joins.
  Vector3 velocity_{0};
  Vector3 angularVelocity_{0};
  detail::BodyRecord* record_ = nullptr;
};

}  // namespace engine
