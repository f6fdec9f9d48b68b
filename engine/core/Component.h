#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the hooks below with the
// semantics of the frame loop (see Runtime.h); all are optional.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <map>

#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Per-frame hooks a component type overrides; the scene only visits those.
enum ComponentHook : uint8_t { kHookFixedUpdate = 1, kHookUpdate = 2, kHookLateUpdate = 4 };

class Component : public Lifetime {
 public:
  Component() = default;
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  // Enabling runs OnEnable at once when the object is active in hierarchy; disabling, OnDisable.
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnAnimatorMove() {}
  virtual void OnAnimatorIK(int /*layer*/) {}

  // Routines. A routine needs its object active in hierarchy; started otherwise it does nothing.
  RoutineId StartCoroutine(Routine routine);
  RoutineId StartCoroutine(std::string_view registeredName);
  void StopCoroutine(std::string_view registeredName);
  void StopAllCoroutines();

  // Delayed calls of registered operations, in scaled time.
  void Invoke(std::string_view operation, float delay);
  void InvokeRepeating(std::string_view operation, float delay, float rate);
  void CancelInvoke(std::string_view operation = {});
  bool IsInvoking(std::string_view operation = {}) const;

  // Named entry points: routines for StartCoroutine(name), operations for Invoke, animation
  // events, tween completions and SendMessage.
  void RegisterRoutine(std::string name, std::function<Routine()> factory);
  void RegisterOperation(std::string name, std::function<void()> operation);
  bool CallOperation(std::string_view name);  // false when no such operation

  template <typename T>
  T* GetComponent() const;

  // The hooks T overrides: &T::Update names Component's own member unless T (or a base between
  // them) declares it.
  template <typename T>
  static constexpr uint8_t HookMaskOf() {
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    return m;
  }

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
  bool startQueued_ = false;
  uint8_t hookMask_ = 0;    // which per-frame hooks the concrete type overrides
  uint64_t attachOrder_ = 0;
  // Allocated on first registration: most components register nothing.
  std::map<std::string, std::function<Routine()>, std::less<>>* routines_ = nullptr;
  std::map<std::string, std::function<void()>, std::less<>>* operations_ = nullptr;
};

}  // namespace engine

// GameObject completes this header: GetComponent is defined there.
#include "engine/core/GameObject.h"
