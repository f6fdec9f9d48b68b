#pragma once
// Objects whose end others must be able to notice (components, game objects). A Handle is a
// reference that knows when its object is gone; a Lifetime's token expires when it ends.
#include <memory>

namespace engine {

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() = default;

  std::weak_ptr<const void> LifeToken() const { return token_; }
  bool IsAlive() const { return token_ != nullptr; }

 protected:
  void EndLife() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object) : object_(object) {  // NOLINT: implicit from a live pointer on purpose
    if (object_) token_ = object_->LifeToken();
  }
  T* get() const { return object_ && !token_.expired() ? object_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
