#pragma once
// A bound handler: (target, member function) or a free function. Two delegates are equal when
// they name the same target and the same function, so Add and Remove pair exactly. A delegate
// bound to a Lifetime (a component) knows when its target has been destroyed.
#include <cstring>
#include <memory>
#include <type_traits>

#include "engine/core/Lifetime.h"

namespace engine {

template <typename... Args>
class Delegate {
  struct MethodBytes {
    alignas(void*) unsigned char bytes[2 * sizeof(void*)] = {};
    bool operator==(const MethodBytes& o) const {
      return std::memcmp(bytes, o.bytes, sizeof bytes) == 0;
    }
  };
  using Thunk = void (*)(void*, const MethodBytes&, Args...);

 public:
  Delegate() = default;

  template <typename T>
  Delegate(T* target, void (T::*method)(Args...)) : target_(target), thunk_(&MemberThunk<T>) {
    static_assert(sizeof(method) <= sizeof(MethodBytes::bytes));
    std::memcpy(method_.bytes, &method, sizeof(method));
    if constexpr (std::is_base_of_v<Lifetime, T>) {
      life_ = static_cast<const Lifetime*>(target)->LifeToken();
      hasLife_ = true;
    }
  }

  Delegate(void (*function)(Args...)) : thunk_(&FreeThunk) {  // NOLINT: implicit by design
    std::memcpy(method_.bytes, &function, sizeof(function));
  }

  void operator()(Args... args) const { thunk_(target_, method_, static_cast<Args>(args)...); }

  bool IsBound() const { return thunk_ != nullptr; }
  // The target was a Lifetime that has ended: calling would touch a destroyed object.
  bool IsStale() const { return hasLife_ && life_.expired(); }
  const void* target() const { return target_; }
  // Bound to a member function of T (any object of T).
  template <typename T>
  bool IsBoundTo() const {
    return thunk_ == &MemberThunk<T>;
  }

  bool operator==(const Delegate& o) const {
    return target_ == o.target_ && thunk_ == o.thunk_ && method_ == o.method_;
  }

 private:
  template <typename T>
  static void MemberThunk(void* target, const MethodBytes& m, Args... args) {
    void (T::*method)(Args...);
    std::memcpy(&method, m.bytes, sizeof(method));
    (static_cast<T*>(target)->*method)(static_cast<Args>(args)...);
  }
  static void FreeThunk(void*, const MethodBytes& m, Args... args) {
    void (*function)(Args...);
    std::memcpy(&function, m.bytes, sizeof(function));
    function(static_cast<Args>(args)...);
  }

  void* target_ = nullptr;
  Thunk thunk_ = nullptr;
  MethodBytes method_;
  std::weak_ptr<const void> life_;
  bool hasLife_ = false;
};

}  // namespace engine
