#pragma once
// Installs an engine system (animation, input, ...) in the frame loop for its lifetime, as the
// app's loop has them.
#include "engine/core/Runtime.h"

namespace testing_support {

template <typename System>
class SystemScope {
 public:
  SystemScope() { engine::Runtime::Instance().AddSystem(&system_); }
  ~SystemScope() { engine::Runtime::Instance().RemoveSystem(&system_); }
  SystemScope(const SystemScope&) = delete;
  SystemScope& operator=(const SystemScope&) = delete;

 private:
  System system_;
};

}  // namespace testing_support
